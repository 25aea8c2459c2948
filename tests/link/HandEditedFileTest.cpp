// Files edited by hand or copied from elsewhere: nesting beyond the format, other encodings,
// comments, huge values in messages, index entries whose files collide or cannot be saved, and
// temporary files left by a write that was cut short.

#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "link/AtomicFile.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileError.h"
#include "link/ProfileManager.h"
#include "link/SettingsText.h"
#include "link/XmlFile.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

// A profile whose one element sits `depth` levels below the document (the root is level 1).
std::string NestedProfile(int depth) {
  std::string open = "<Config><Sources/><Screens><S kind=\"0\"><P>";
  std::string close = "</P></S></Screens></Config>";
  // Config, Screens, S and P are levels 1 to 4, so the loop starts at 5: depth 5 adds one N, and a
  // depth below 5 still gives four levels.
  for (int level = 5; level <= depth; ++level) {
    open += "<N>";
    close = "</N>" + close;
  }
  return open + close;
}

// The first name an unreadable profile file is set aside under.
std::string Backup() {
  return std::string(DefaultProfileFileName) + UnreadableFileSuffix;
}

class HandEditedFileTest : public ::testing::Test {
 protected:
  fs::path ProfileFile() const { return folder_ / DefaultProfileFileName; }
  Profile& profile() { return manager_.Current(); }
  // Loads the profile from its file again at each call. An empty result means that there was
  // nothing to report.
  std::string Select() { return manager_.Select(profile()); }

  // Must stay above manager_: members are built in the order they are declared, and the manager
  // takes this folder's path.
  TempFolder folder_;
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

struct NestingCase {
  const char* label;
  int depth;
  bool readable;
};

class NestingTest : public HandEditedFileTest, public ::testing::WithParamInterface<NestingCase> {};

// After a refused load the folder holds two files: the exact old bytes under the backup name and a
// fresh default profile under the usual one.
TEST_P(NestingTest, FileNestedBeyondTheLimitIsKeptAsUnreadable) {
  const NestingCase& c = GetParam();
  const std::string text = NestedProfile(c.depth);
  WriteText(ProfileFile(), text);
  const std::string message = Select();
  if (c.readable) {
    EXPECT_EQ(message, "");
    EXPECT_FALSE(fs::exists(folder_ / Backup()));
    return;
  }
  // The failure output is cut to 200 characters in case the message is long.
  EXPECT_NE(message.find(TooDeepText), std::string::npos) << message.substr(0, 200);
  EXPECT_EQ(ReadText(folder_ / Backup()), text);
  ExpectGolden(ProfileFile(), "default_profile.xml");
}

// The two middle cases sit on either side of MaxXmlDepth, so a limit that is off by one fails
// here. The last is deep enough to strain code that recurses once per level.
INSTANTIATE_TEST_SUITE_P(Depths, NestingTest,
                         ::testing::Values(NestingCase{"Format", 5, true},
                                           NestingCase{"AtTheLimit", MaxXmlDepth, true},
                                           NestingCase{"OneBeyond", MaxXmlDepth + 1, false},
                                           NestingCase{"TenThousand", 10000, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(XmlFileTest, DocumentNestedBeyondTheLimitIsWrittenUnindented) {
  TempFolder folder;
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("Config");
  constexpr int kDepth = 10000;
  // Config is level 1, so 9999 N elements follow. Unindented, each takes the 7 bytes of its two
  // tags, about 70,000 in all and below the 100,000 allowed further down.
  for (int level = 1; level < kDepth; ++level) node = node.append_child("N");
  EXPECT_EQ(XmlDepth(document), kDepth);
  WriteXmlFile(document, folder / "deep.xml");
  // Indented, the file would hold about depth² spaces.
  EXPECT_LT(fs::file_size(folder / "deep.xml"), 10u * kDepth);
  // The size limit passed here is 1,048,576 bytes, far above the file's size, so it is the depth
  // that makes the read throw.
  EXPECT_THROW(ReadXmlFile(folder / "deep.xml", 1u << 20), ProfileError);
}

// The degree sign is the single byte B0 in Latin-1 and the two bytes C2 B0 in UTF-8. If a saved
// file were taken for Latin-1 again, each start would turn those two bytes into four and the
// caption would grow.
TEST_F(HandEditedFileTest, Latin1FileIsReadAsWrittenAndSavedAsUtf8WithoutGrowing) {
  CopyFixture("latin1_commented_profile.xml", ProfileFile());
  ASSERT_EQ(Select(), "");
  pugi::xml_node element =
      profile().GetScreenSection(0).first_element_by_path("PaneTag0/ElementTag0");
  EXPECT_STREQ(element.attribute("caption").value(), "Temp \u00b0C");
  profile().Save();
  const std::string saved = ReadText(ProfileFile());
  EXPECT_NE(saved.find("encoding=\"utf-8\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Temp \u00b0C"), std::string::npos) << saved;

  // Every later start reads the same text and writes the same bytes.
  for (int start = 0; start < 3; ++start) {
    ASSERT_EQ(Select(), "");
    profile().Save();
    EXPECT_EQ(ReadText(ProfileFile()), saved);
  }
}

TEST_F(HandEditedFileTest, CommentsSurviveLoadSaveAndCopy) {
  CopyFixture("latin1_commented_profile.xml", ProfileFile());
  ASSERT_EQ(Select(), "");
  profile().Save();
  profile().SetCurrentScreen(0);
  std::string error;
  Profile* copy = manager_.AddCopy(profile(), false, error);
  ASSERT_NE(copy, nullptr) << error;
  // These two are looked for in the original's file alone, while the comment inside a screen must
  // also reach the copy.
  for (const std::string comment : {"hand-edited: the boat profile", "the mast instrument"}) {
    EXPECT_NE(ReadText(ProfileFile()).find("<!-- " + comment + " -->"), std::string::npos)
        << comment;
  }
  // Screens are copied whole, their comments with them.
  EXPECT_NE(ReadText(copy->filePath()).find("<!-- water first -->"), std::string::npos);
  EXPECT_NE(ReadText(ProfileFile()).find("<!-- water first -->"), std::string::npos);
  // Loading once more shows that comment nodes between the elements aren't counted as sources or
  // screens.
  ASSERT_EQ(Select(), "");
  EXPECT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

TEST_F(HandEditedFileTest, MessageQuotesOnlyTheStartOfAHugeValue) {
  // One mebibyte of x is no number, so currentScreen fails to read and the message has to quote
  // the value.
  const std::string huge(1 << 20, 'x');
  const std::string message = [&] {
    WriteText(ProfileFile(), "<Config currentScreen=\"" + huge + "\"><Sources/></Config>");
    return Select();
  }();
  EXPECT_LT(message.size(), 1000u);
  EXPECT_NE(message.find("\"xxxxxxxx"), std::string::npos) << message;
}

TEST(SettingsTextTest, ExcerptCutsBetweenCharacters) {
  EXPECT_EQ(QuotedExcerpt("short"), "\"short\"");
  // 39 ASCII bytes, then a two-byte character across the cut: it goes whole.
  const std::string text = std::string(39, 'a') + "\u00b0" + std::string(10, 'b');
  // Bytes 40 and 41 hold the degree sign. Keeping just the first of them would leave invalid
  // UTF-8, so the excerpt ends after the 39 letters and the ellipsis follows.
  EXPECT_EQ(QuotedExcerpt(text), "\"" + std::string(39, 'a') + "\u2026\"");
}

TEST(XmlFileTest, OverlongBackupNameReportsTheFileSystemsReason) {
  TempFolder folder;
  // 250 bytes fit the 255 that common Linux file systems allow for a name, so this file can be
  // written. The backup suffix adds 11 and goes past that.
  const fs::path file = folder / std::string(250, 'n');
  WriteText(file, "<");
  try {
    SetAsideUnreadable(file);
    FAIL() << "a backup name of 261 bytes cannot exist";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::filename_too_long) << e.what();
  }
  // The failed move must leave the original where it was, with its content.
  EXPECT_EQ(ReadText(file), "<");
}

// An index entry's `file` and the file it gets.
struct IndexFileCase {
  std::string file;
  int id;
  std::string expected;
};

TEST(IndexFileTest, EveryEntryGetsASaveableFileOfItsOwn) {
  TempFolder folder;
  const std::string longest(240, 'l');
  // A refused name is replaced by "Quillet", the id and ".xml": entry 4 repeats Shared.xml and
  // gets Quillet4.xml. Entry 1 would get Quillet1.xml, but entry 2 names that file, so it gets
  // Quillet0.xml. 240 bytes are accepted and 241 refused; 240 plus an 11-byte backup suffix and a
  // four-digit number make exactly 255. Entry 7 has the form of a temporary file, which the
  // manager deletes at start.
  const std::vector<IndexFileCase> cases = {
      {"my..profile.xml", 1, "Quillet0.xml"},  // its standard name is taken by the next entry
      {"Quillet1.xml", 2, "Quillet1.xml"},
      {"Shared.xml", 3, "Shared.xml"},
      {"Shared.xml", 4, "Quillet4.xml"},
      {std::string(241, 's'), 5, "Quillet5.xml"},
      {std::string(300, 'o'), 6, "Quillet6.xml"},
      {".Quillet7.xml.tmp-abc123", 7, "Quillet7.xml"},
      {longest, 8, longest},
  };
  std::string index = "<Config current=\"P1\">";
  for (const IndexFileCase& c : cases) {
    index += "<ProfileEntry name=\"P" + std::to_string(c.id) + "\" file=\"" + c.file +
             "\" profileId=\"" + std::to_string(c.id) + "\"/>";
  }
  WriteText(folder / ProfileIndexFileName, index + "</Config>");

  ProfileManager manager(folder.path(), LinkServices{});
  ASSERT_EQ(manager.profiles().size(), cases.size());
  // Select's message must begin with the missing-file text: rfind from position 0 tries no later
  // place.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Profile& p = *manager.profiles()[i];
    EXPECT_EQ(p.filePath(), folder / cases[i].expected) << i;
    // The index names files that were never written.
    EXPECT_EQ(manager.Select(p).rfind(ProfileFileMissingText, 0), 0u) << i;
    EXPECT_NO_THROW(p.Save()) << i;
    EXPECT_TRUE(fs::exists(p.filePath())) << i;
  }
  // The files given are recorded, so the next start finds the same ones.
  ProfileManager again(folder.path(), LinkServices{});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(again.profiles()[i]->filePath(), folder / cases[i].expected) << i;
  }
  // A saved profile keeps its own file when another is removed.
  ASSERT_TRUE(again.Remove(*again.profiles()[3]));
  // The removed profile, index 3 with id 4, had asked for Shared.xml too but was given
  // Quillet4.xml, so the file of id 3 has to remain.
  EXPECT_TRUE(fs::exists(folder / "Shared.xml"));
}

TEST(AtomicFileTest, StaleTemporaryFilesOfOurNamingGoAtStart) {
  TempFolder folder;
  const std::vector<std::string> stale = {".Quillet0.xml.tmp-a1B2c3", ".profiles.xml.tmp-ZZZZZZ"};
  // Each of these misses one part of the pattern: the first has no leading dot, the second has
  // three characters after "tmp-" instead of six, the third has a "!" among its six, and the last
  // is an ordinary profile name.
  const std::vector<std::string> kept = {"keep.tmp-abcdef", ".short.tmp-abc", ".x.tmp-abc12!",
                                         "Quillet0.xml"};
  for (const std::string& name : stale) WriteText(folder / name, "<Config/>");
  for (const std::string& name : kept) WriteText(folder / name, "<Config/>");
  // The name fits the pattern, but it is a folder, and the cleanup must leave folders alone.
  fs::create_directory(folder / ".dir.tmp-abcdef");

  // Constructing the manager is enough to run the cleanup; no profile has to be selected.
  ProfileManager manager(folder.path(), LinkServices{});
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / ".dir.tmp-abcdef"));
}

TEST(AtomicFileTest, TargetWithTheLongestNameIsWritten) {
  TempFolder folder;
  // The name already fills the 255 bytes allowed, so a temporary name made by adding to it could
  // not be created.
  const fs::path target = folder / std::string(255, 't');
  WriteFileAtomically(target, "whole");
  EXPECT_EQ(ReadText(target), "whole");
  // The target is the folder's sole entry, so no temporary file stayed behind.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{std::string(255, 't')});
}

}  // namespace
