// A blank profile name (empty, or white space only) is refused by every path of the profile store
// that names a profile, before anything is written.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileError.h"
#include "link/ProfileManager.h"
#include "link/ProfileName.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

// Every file of the folder with its bytes: what "nothing was written" compares.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadText(entry.path());
  }
  return contents;
}

struct NameCase {
  const char* name;
  bool blank;
};

TEST(ProfileNameTest, BlankIsEmptyOrOnlyWhiteSpaceOfAnyWidth) {
  const NameCase cases[] = {
      {"", true},
      {" ", true},
      {"    ", true},
      {" \t\r\n", true},
      {"\xC2\xA0", true},       // no-break space
      {"\xE2\x80\x83 ", true},  // em space
      {"\xE3\x80\x80", true},   // ideographic space
      {"a", false},
      {" a ", false},
      {"_", false},
      {"\xE2\x80\x8B", false},  // zero width space: not white space
      {"\xFF", false},          // a byte that starts no sequence
      {" \xC2", false},         // a cut sequence
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsBlankProfileName(c.name), c.blank) << c.name;
}

const char* const kBlankNames[] = {"", " ", "   ", "\t", "\xC2\xA0 "};

TEST(ProfileNameTest, RenamingToABlankNameThrowsAndWritesNothing) {
  for (const char* blank : kBlankNames) {
    TempFolder folder;
    ProfileManager manager(folder.path(), LinkServices{});
    ASSERT_EQ(manager.Select(manager.Current()), "");
    const auto before = FolderContents(folder.path());
    EXPECT_THROW(manager.Current().SetName(blank), ProfileError) << '"' << blank << '"';
    EXPECT_EQ(manager.Current().Name(), DefaultProfileName);
    EXPECT_STREQ(manager.document().document_element().attribute("current").value(),
                 DefaultProfileName);
    EXPECT_EQ(FolderContents(folder.path()), before) << '"' << blank << '"';
  }
}

// A blank name can only come from an older file: its copy would be named by the suffix alone.
TEST(ProfileNameTest, CopyingAProfileWithABlankNameIsRefusedAndWritesNothing) {
  for (const char* blank : kBlankNames) {
    TempFolder folder;
    WriteText(folder / ProfileIndexFileName,
              std::string("<Config current=\"") + blank + "\"><ProfileEntry name=\"" + blank +
                  "\" file=\"Quillet0.xml\" profileId=\"0\"/></Config>");
    ProfileManager manager(folder.path(), LinkServices{});
    // The missing file is reported and a default takes its place.
    manager.Select(manager.Current());
    const auto before = FolderContents(folder.path());
    std::string error;
    EXPECT_EQ(manager.AddCopy(manager.Current(), false, error), nullptr) << '"' << blank << '"';
    EXPECT_EQ(error, BlankProfileNameText);
    EXPECT_EQ(manager.profiles().size(), 1u);
    EXPECT_EQ(FolderContents(folder.path()), before) << '"' << blank << '"';
  }
}

}  // namespace
