// Writing profile files: whole-document saves, the settings that save at once, screen sections,
// name checks before anything changes, and atomic replacement when a write fails.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileError.h"
#include "link/ProfileManager.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

// Drives a profile through its manager in a temporary folder and compares the source objects, the
// XML document in memory and the file on disk. The base fixture selects the current profile first,
// which loads it and, in an empty folder, also writes its file. Source edits stay in the source
// objects until Save checks the names and carries them into the document, while the root setters
// and screen-section calls write the file at once. Selecting the profile again reads the file
// back, which is how tests see the stored state. Serialized turns a node into text so that
// subtrees can be compared.
std::string Serialized(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

// Starts each test with a loaded profile in a folder of its own.
class ProfileSaveTest : public ::testing::Test {
 protected:
  // Without this Select there is no document, and calls that write throw ProfileError, as
  // ProfileNotLoadedTest shows.
  void SetUp() override { ASSERT_EQ(manager_.Select(profile()), ""); }

  fs::path ProfileFile() const { return folder_ / DefaultProfileFileName; }
  Profile& profile() { return manager_.Current(); }
  pugi::xml_node Root() { return profile().document().document_element(); }

  // Declared before manager_, which is built from its path; destruction runs the other way round,
  // so the folder outlives the manager.
  TempFolder folder_;
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

TEST_F(ProfileSaveTest, SaveRewritesSourcesAndWritesTheWholeDocument) {
  ProtocolSource& first = *profile().Sources()[0];
  first.SetName("Engine");
  first.SetPort(6100);
  first.SetEnabled(false);
  first.SetMaxRetries(7);
  // AddSource hands back a source that is not yet in the list. Pushing it is what makes Save write
  // an element for it.
  profile().Sources().push_back(profile().AddSource(0, 6200, "Wind"));
  // This edit goes straight into the document, so it shows that Save writes the screens along with
  // the rewritten sources.
  profile().GetScreenSection(0).attribute("name").set_value("Edited");
  profile().Save();
  ExpectGolden(ProfileFile(), "saved_profile.xml");
}

TEST_F(ProfileSaveTest, SavedFileLoadsBackToTheSameSources) {
  profile().Sources()[0]->SetDeviceId("77");
  profile().Sources().push_back(profile().AddSource(0, 6200, "Wind"));
  profile().Save();
  // Selecting the profile already selected reads its file again and rebuilds the source list, so
  // earlier pointers into that list must not be used afterwards.
  manager_.Select(profile());
  ASSERT_EQ(profile().Sources().size(), 2u);
  EXPECT_EQ(profile().Sources()[0]->DeviceId(), "77");
  EXPECT_EQ(profile().Sources()[1]->Name(), "Wind");
  // The default source holds id 0, so the added one got 1, and that id has to survive the round
  // trip.
  EXPECT_EQ(profile().Sources()[1]->Id(), 1);
  EXPECT_EQ(profile().Sources()[1]->Port(), 6200);
}

class ProfileInvalidNameTest : public ProfileSaveTest,
                               public ::testing::WithParamInterface<const char*> {};

// Two valid sources are saved first, to have a file and a section to compare with after the
// refused save.
TEST_P(ProfileInvalidNameTest, SaveRefusesBeforeChangingAnything) {
  profile().Sources().push_back(profile().AddSource(0, 6200, "Second"));
  profile().Save();
  const std::string fileBefore = ReadText(ProfileFile());
  const std::string sectionBefore = Serialized(profile().sourcesSection());

  // The bad name sits on the second source and a valid change on the first. A save that checked
  // names while rewriting would have put port 9999 into the section before it reached the bad
  // name.
  profile().Sources()[1]->SetName(GetParam());
  profile().Sources()[0]->SetPort(9999);
  EXPECT_THROW(profile().Save(), ProfileError);
  EXPECT_EQ(ReadText(ProfileFile()), fileBefore);
  EXPECT_EQ(Serialized(profile().sourcesSection()), sectionBefore);
}

// A source name becomes an element name, so it must be a valid XML name: not empty, no digit or
// hyphen at the start, no white space or markup characters. The last value is a byte that occurs
// in no UTF-8 text.
INSTANTIATE_TEST_SUITE_P(Names, ProfileInvalidNameTest,
                         ::testing::Values("", "1st", "-x", "two words", "a<b", "a/b", "a&b",
                                           "q\"uote", "tab\tname", "\xC3\x97times", "\xFF"));

class ProfileValidNameTest : public ProfileSaveTest,
                             public ::testing::WithParamInterface<const char*> {};

// Reloading proves more than the absence of an exception: the name is read back from the element's
// tag, so the written file must also parse.
TEST_P(ProfileValidNameTest, NameSurvivesSaveAndLoad) {
  profile().Sources()[0]->SetName(GetParam());
  ASSERT_NO_THROW(profile().Save());
  manager_.Select(profile());
  EXPECT_EQ(profile().loadError(), "");
  ASSERT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().Sources()[0]->Name(), GetParam());
}

// Digits, hyphens and dots are accepted after the first character: "x1" passes where "1st" is
// refused. The literal before "ber" is split because b and e are hex digits and would otherwise be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Names, ProfileValidNameTest,
                         ::testing::Values("Engine", "_x", "a-b.c", "ns:name", "x1",
                                           "\xC3\x9C"
                                           "ber",
                                           "\xE6\xB8\xA9\xE5\xBA\xA6"));

// AddSource accepts the bad name without complaint; the check comes when the element is about to
// be appended, and the section stays as it was.
TEST_F(ProfileSaveTest, AppendSourceElementRefusesAnInvalidName) {
  auto source = profile().AddSource(0, 7000, "bad name");
  const std::string before = Serialized(profile().sourcesSection());
  EXPECT_THROW(profile().AppendSourceElement(*source), ProfileError);
  EXPECT_EQ(Serialized(profile().sourcesSection()), before);
}

TEST_F(ProfileSaveTest, WriteThatFailsHalfwayLeavesThePreviousFileAndNoTemporaryFile) {
  const std::string before = ReadText(ProfileFile());
  const auto entriesBefore = FolderEntries(folder_.path());
  // Twenty more sources make the new document longer than the file on disk, which the limit below
  // depends on.
  for (int i = 0; i < 20; ++i) profile().Sources().push_back(profile().AddSource(0, 7000 + i, "S"));
  {
    // The limit equals the old file's size, so the longer document runs into it partway through
    // the write. It binds the whole process, hence the inner block that ends it before the checks.
    FileSizeLimit limit(before.size());
    EXPECT_THROW(profile().Save(), std::system_error);
    // A setter writes the file too, so it must fail in the same way and clean up just as Save
    // does.
    EXPECT_THROW(profile().SetLocked(true), std::system_error);
  }
  EXPECT_EQ(ReadText(ProfileFile()), before);
  EXPECT_EQ(FolderEntries(folder_.path()), entriesBefore);
}

// A plain file cannot replace a folder, even for root, so this failure does not depend on
// permissions or on the size of the document.
TEST_F(ProfileSaveTest, WriteOntoAFolderFailsAndLeavesNoTemporaryFile) {
  fs::remove(ProfileFile());
  fs::create_directory(ProfileFile());
  const auto entriesBefore = FolderEntries(folder_.path());
  EXPECT_THROW(profile().Save(), std::system_error);
  EXPECT_TRUE(fs::is_directory(ProfileFile()));
  EXPECT_EQ(FolderEntries(folder_.path()), entriesBefore);
}

TEST_F(ProfileSaveTest, ReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
  // Root may create files in a folder whatever its mode, so the save would succeed and the test
  // would fail for no good reason.
  if (RunningAsRoot())
    GTEST_SKIP() << "folder permissions do not bind root; see the two tests above";
  const std::string before = ReadText(ProfileFile());
  profile().Sources()[0]->SetPort(1234);
  // Existing files can still be opened, but no entry can be created. The file itself stays
  // writable, so the expected failure shows that a save needs a new entry in the folder.
  fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(profile().Save(), std::system_error);
  // Reached even if the expectation above fails, because EXPECT_THROW does not end the test.
  fs::permissions(folder_.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadText(ProfileFile()), before);
}

// Uses lstat, so for a symbolic link the result is the link's own inode and not that of its
// target. If the call fails the test is marked failed and 0 comes back.
ino_t Inode(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::lstat(file.c_str(), &status), 0);
  return status.st_ino;
}

// An atomic write always puts a new file in place; a save of exactly what the file holds does not.
TEST_F(ProfileSaveTest, ASaveOfWhatTheFileHoldsLeavesTheFileInPlace) {
  // Brings the file to exactly what Save produces, so that the second save has nothing to change.
  profile().Save();
  const ino_t written = Inode(ProfileFile());
  profile().Save();
  EXPECT_EQ(Inode(ProfileFile()), written);
  profile().Sources()[0]->SetPort(1234);
  profile().Save();
  // The old file still exists while its replacement is being written, so the two cannot share an
  // inode number and a replacement shows as a different one.
  EXPECT_NE(Inode(ProfileFile()), written);
  EXPECT_NE(ReadText(ProfileFile()).find("port=\"1234\""), std::string::npos);
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type that
// st_mode also carries.
mode_t Mode(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0);
  return status.st_mode & 07777;
}

// Sets the process's umask while it lives.
class Umask {
 public:
  // The system call sets the new mask and returns the old one, so one call does both.
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  // Put back by the destructor, since the umask belongs to the whole process and would leak into
  // later tests.
  mode_t previous_;
};

// A save changes the file's contents, never who may read it: the profile and the index keep the
// permissions the user gave them, whatever the umask.
TEST_F(ProfileSaveTest, ASaveKeepsTheModeOfTheProfileAndTheIndex) {
  // With this mask a newly created file cannot keep mode 0664: 0664 & ~022 is 0644. That case
  // fails unless the save sets the mode itself.
  const Umask mask(022);
  for (mode_t mode : {0600, 0640, 0664, 0604}) {
    fs::permissions(ProfileFile(), static_cast<fs::perms>(mode));
    fs::permissions(manager_.indexPath(), static_cast<fs::perms>(mode));
    // Gives the document a new value on each pass, for example port 384 for mode 0600. An
    // unchanged document would leave the file in place and the mode check would prove nothing.
    profile().Sources()[0]->SetPort(static_cast<int>(mode));
    profile().Save();
    // Renaming changes the index in the same way, to "P384" on the first pass.
    manager_.Rename(profile(), "P" + std::to_string(mode));
    EXPECT_NE(ReadText(ProfileFile()).find("port=\"" + std::to_string(mode) + "\""),
              std::string::npos);
    EXPECT_EQ(Mode(ProfileFile()), mode) << std::oct << mode;
    EXPECT_EQ(Mode(manager_.indexPath()), mode) << std::oct << mode;
  }
}

// A file written for the first time gets what a plain create gives under the umask.
TEST(ProfileNewFileModeTest, FollowsTheUmask) {
  // The expected modes are 0644, 0600 and 0640, from 0666 with the mask's bits removed.
  for (mode_t mask : {022, 077, 027}) {
    // Set before the folder and the manager exist, so that both files are created under it.
    const Umask set(mask);
    TempFolder folder;
    ProfileManager manager(folder.path(), LinkServices{});
    ASSERT_EQ(manager.Select(manager.Current()), "");
    EXPECT_EQ(Mode(manager.indexPath()), 0666 & ~mask) << std::oct << mask;
    EXPECT_EQ(Mode(manager.Current().filePath()), 0666 & ~mask) << std::oct << mask;
  }
}

// What happened to the saved file outside the program; the next save writes it again all the same.
struct OutsideChange {
  const char* label;
  // Gets the file's path and the text last saved. A plain function pointer is enough because the
  // lambdas below capture nothing.
  void (*change)(const fs::path& file, const std::string& saved);
};

class ProfileOutsideChangeTest : public ProfileSaveTest,
                                 public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(ProfileOutsideChangeTest, TheNextSaveWritesThePlainFileAgain) {
  profile().Save();
  const std::string saved = ReadText(ProfileFile());
  GetParam().change(ProfileFile(), saved);
  // The document has not changed since the first save, so a save that merely remembered its last
  // output would skip the write. It has to look at the file on disk.
  profile().Save();
  // symlink_status does not follow links, so a link left in place would show up here even though
  // its target reads the same.
  EXPECT_EQ(fs::symlink_status(ProfileFile()).type(), fs::file_type::regular);
  EXPECT_EQ(ReadText(ProfileFile()), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ProfileOutsideChangeTest,
    ::testing::Values(OutsideChange{"OneByteAtTheSameSize",
                                    [](const fs::path& file, const std::string& saved) {
                                      std::string changed = saved;
                                      // Flips one bit in the middle byte: the size stays equal, so
                                      // comparing sizes would miss the change.
                                      changed[changed.size() / 2] ^= 1;
                                      WriteText(file, changed);
                                    }},
                      OutsideChange{"MoreBehindTheSavedText",
                                    [](const fs::path& file, const std::string& saved) {
                                      WriteText(file, saved + "<!-- more -->");
                                    }},
                      OutsideChange{"ALinkToAnIdenticalCopy",
                                    [](const fs::path& file, const std::string& saved) {
                                      // The copy holds the same text, so reading through the link
                                      // finds no difference; what gives the change away is the
                                      // type of the entry.
                                      const fs::path copy = file.parent_path() / "copy.xml";
                                      WriteText(copy, saved);
                                      fs::remove(file);
                                      fs::create_symlink(copy, file);
                                    }},
                      OutsideChange{"Removed", [](const fs::path& file,
                                                  const std::string&) { fs::remove(file); }}),
    [](const auto& info) { return std::string(info.param.label); });

// One setter call, with the root attribute it must write and that attribute's expected text in the
// file.
struct SetterCase {
  const char* label;
  void (*set)(Profile&);
  const char* attribute;
  const char* text;
};

class ProfileSetterTest : public ProfileSaveTest,
                          public ::testing::WithParamInterface<SetterCase> {};

TEST_P(ProfileSetterTest, WritesTheRootAttributeAndTheFileAtOnce) {
  const SetterCase& c = GetParam();
  // A change to a source stays out of the file: these setters do not rewrite the sources.
  profile().Sources()[0]->SetPort(4321);
  c.set(profile());

  TempFolder copy;
  // Taken right after the setter with no Save between, so whatever it holds was written by the
  // setter itself.
  fs::copy_file(ProfileFile(), copy / DefaultProfileFileName);
  pugi::xml_document written;
  ASSERT_TRUE(written.load_file((copy / DefaultProfileFileName).c_str()));
  EXPECT_STREQ(written.document_element().attribute(c.attribute).value(), c.text);
  // Port 4321 is still waiting in the source object, so the file must show the default.
  EXPECT_EQ(written.document_element().child(SourcesTag).first_child().attribute("port").as_int(),
            DefaultSourcePort);
  EXPECT_STREQ(Root().attribute(c.attribute).value(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ProfileSetterTest,
    ::testing::Values(SetterCase{"CurrentScreen", [](Profile& p) { p.SetCurrentScreen(3); },
                                 "currentScreen", "3"},
                      SetterCase{"AutoStartOn", [](Profile& p) { p.SetAutoStart(true); },
                                 "autoStart", "1"},
                      SetterCase{"LockedOn", [](Profile& p) { p.SetLocked(true); }, "locked", "1"},
                      SetterCase{"LockedOff",
                                 [](Profile& p) {
                                   // Locks first so that unlocking is a real change; setting the
                                   // value already held would write nothing.
                                   p.SetLocked(true);
                                   p.SetLocked(false);
                                 },
                                 "locked", "0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProfileSaveTest, SettingTheValueHeldLeavesAFileLaidOutByHandAsItIs) {
  profile().Save();
  // A blank line before the root, which no write of the program keeps.
  std::string text = ReadText(ProfileFile());
  text.insert(text.find("<Config"), "\n");
  WriteText(ProfileFile(), text);
  // Loads the hand-edited text, so document and file agree and the setters below have no reason to
  // write.
  ASSERT_EQ(manager_.Select(profile()), "");
  profile().SetCurrentScreen(profile().CurrentScreen());
  profile().SetAutoStart(profile().AutoStart());
  profile().SetLocked(profile().Locked());
  EXPECT_EQ(ReadText(ProfileFile()), text);
  // A real change does write, and the program's own layout then replaces the one made by hand.
  profile().SetLocked(!profile().Locked());
  EXPECT_NE(ReadText(ProfileFile()), text);
}

TEST_F(ProfileSaveTest, SettersKeepTheAttributeOrder) {
  profile().SetCurrentScreen(2);
  profile().SetAutoStart(true);
  std::vector<std::string> names;
  for (pugi::xml_attribute a : Root().attributes()) names.push_back(a.name());
  // The setters change attributes in place. Removing and appending them again would have given
  // locked, currentScreen, autoStart after the two calls above.
  EXPECT_EQ(names, (std::vector<std::string>{"autoStart", "locked", "currentScreen"}));
  EXPECT_EQ(profile().CurrentScreen(), 2);
  EXPECT_TRUE(profile().AutoStart());
}

TEST_F(ProfileSaveTest, AddScreenSectionAppendsAndSaves) {
  pugi::xml_node section = profile().AddScreenSection(ScreenTag + std::to_string(1));
  EXPECT_EQ(profile().ScreenCount(), 2);
  EXPECT_EQ(profile().GetScreenSection(1), section);
  EXPECT_STREQ(section.attribute("kind").value(), "0");
  // Reloading replaces the document, so the handle in section is not used past this point.
  manager_.Select(profile());
  EXPECT_EQ(profile().ScreenCount(), 2);
  EXPECT_STREQ(profile().GetScreenSection(1).name(), "ScreenTag1");
}

// Section tags follow the XML name rules too; a refused tag leaves no half-made section behind.
TEST_F(ProfileSaveTest, AddScreenSectionRefusesAnInvalidTag) {
  EXPECT_THROW(profile().AddScreenSection("my screen"), ProfileError);
  EXPECT_THROW(profile().AddScreenSection(""), ProfileError);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

TEST_F(ProfileSaveTest, AddScreenSectionThatCannotBeWrittenIsTakenBack) {
  // With the folder gone the write fails for root as well. The new section must then leave the
  // document again, or memory would hold a screen that the file lacks.
  fs::remove_all(folder_.path());
  EXPECT_THROW(profile().AddScreenSection("ScreenTag1"), std::system_error);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

TEST_F(ProfileSaveTest, RemoveScreenSectionRemovesAndSaves) {
  pugi::xml_node added = profile().AddScreenSection("ScreenTag1");
  profile().RemoveScreenSection(profile().GetScreenSection(0));
  EXPECT_EQ(profile().ScreenCount(), 1);
  // The second section moves up to index 0, and the handle obtained before the removal still
  // refers to it.
  EXPECT_EQ(profile().GetScreenSection(0), added);
  manager_.Select(profile());
  EXPECT_EQ(profile().ScreenCount(), 1);
  EXPECT_STREQ(profile().GetScreenSection(0).name(), "ScreenTag1");
}

TEST_F(ProfileSaveTest, AppendScreenSectionCopiesAScratchSectionIn) {
  pugi::xml_document scratch;
  // The clone lives in its own document, so editing it and removing the original do not affect
  // each other.
  pugi::xml_node edited = Profile::CloneElement(profile().GetScreenSection(0), scratch);
  edited.attribute("name").set_value("Edited");
  profile().RemoveScreenSection(profile().GetScreenSection(0));

  pugi::xml_node placed = profile().AppendScreenSection(edited);
  // The placed node belongs to the profile's document, not to the scratch one: a node cannot be
  // shared between documents, so its content is copied.
  EXPECT_EQ(placed.root(), profile().document().root());
  EXPECT_EQ(profile().GetScreenSection(0), placed);
  EXPECT_EQ(Serialized(placed), Serialized(edited));
  manager_.Select(profile());
  EXPECT_STREQ(profile().GetScreenSection(0).attribute("name").value(), "Edited");
}

// Appending a section that the profile already holds must not duplicate it: the count stays 2 and
// the other section moves up to index 0.
TEST_F(ProfileSaveTest, AppendScreenSectionMovesASectionOfTheProfileToTheEnd) {
  pugi::xml_node first = profile().GetScreenSection(0);
  profile().AddScreenSection("ScreenTag1");
  pugi::xml_node placed = profile().AppendScreenSection(first);
  EXPECT_EQ(profile().ScreenCount(), 2);
  EXPECT_EQ(profile().GetScreenSection(1), placed);
  EXPECT_STREQ(profile().GetScreenSection(0).name(), "ScreenTag1");
  EXPECT_STREQ(placed.name(), ScreenTag);
}

// Valid indexes run from 0 to ScreenCount() - 1. Outside them an empty node comes back, which
// tests as false, and nothing is thrown.
TEST_F(ProfileSaveTest, GetScreenSectionOutsideTheListIsNull) {
  EXPECT_FALSE(profile().GetScreenSection(-1));
  EXPECT_FALSE(profile().GetScreenSection(1));
  EXPECT_TRUE(profile().GetScreenSection(0));
}

TEST_F(ProfileSaveTest, CloneElementCopiesElementsCommentsAndAttributesInOrder) {
  pugi::xml_document source;
  // Comments have to be asked for, because pugixml's default parsing drops them and the clone
  // would have nothing to keep.
  source.load_string(R"(<A z="1" a="2"><B y="3">text<C/></B><!--c--><D/></A>)",
                     pugi::parse_default | pugi::parse_comments);
  pugi::xml_document target;
  pugi::xml_node copy = Profile::CloneElement(source.document_element(), target);
  pugi::xml_document expected;
  // Text is no part of the format; comments of a hand-edited file are kept.
  expected.load_string(R"(<A z="1" a="2"><B y="3"><C/></B><!--c--><D/></A>)",
                       pugi::parse_default | pugi::parse_comments);
  EXPECT_EQ(copy, target.document_element());
  EXPECT_EQ(Serialized(copy), Serialized(expected.document_element()));
}

TEST_F(ProfileSaveTest, CloneElementCopesWithDeepNesting) {
  // Deep enough that a clone calling itself once per level would be likely to exhaust the stack.
  constexpr int kDepth = 200000;
  pugi::xml_document source;
  pugi::xml_node node = source.append_child("A");
  for (int i = 0; i < kDepth; ++i) node = node.append_child("A");
  pugi::xml_document target;
  Profile::CloneElement(source.document_element(), target);
  int depth = 0;
  for (pugi::xml_node n = target.document_element(); n; n = n.first_child()) ++depth;
  // The root element counts as well, so 200000 nested children give 200001 levels.
  EXPECT_EQ(depth, kDepth + 1);
}

TEST_F(ProfileSaveTest, RemoveSourceTakesOutTheElementAtItsPosition) {
  profile().Sources().push_back(profile().AddSource(0, 1, "B"));
  profile().Sources().push_back(profile().AddSource(0, 2, "C"));
  // Creates the elements for B and C, so that the removal has a matching element to take out of
  // the section.
  profile().Save();
  ProtocolSource* middle = profile().Sources()[1].get();
  // Ownership passes to the caller. The object must stay alive in removed, because *middle is used
  // again below.
  std::unique_ptr<ProtocolSource> removed = profile().RemoveSource(*middle);
  EXPECT_EQ(removed.get(), middle);
  ASSERT_EQ(profile().Sources().size(), 2u);
  std::vector<std::string> tags;
  for (pugi::xml_node e : profile().sourcesSection().children()) tags.push_back(e.name());
  EXPECT_EQ(tags, (std::vector<std::string>{DefaultSourceName, "C"}));
  // The source has left the list, so a second removal finds nothing and returns null.
  EXPECT_EQ(profile().RemoveSource(*middle), nullptr);
}

// The manager is built but nothing is selected, so the profile exists without a document. Writing
// calls must throw, and must not create a file as a side effect.
TEST(ProfileNotLoadedTest, OperationsThatWriteRefuseWithoutADocument) {
  TempFolder folder;
  ProfileManager manager(folder.path(), LinkServices{});
  Profile& profile = manager.Current();
  EXPECT_THROW(profile.Save(), ProfileError);
  EXPECT_THROW(profile.SetLocked(true), ProfileError);
  EXPECT_THROW(profile.AddScreenSection("ScreenTag1"), ProfileError);
  EXPECT_EQ(profile.ScreenCount(), 0);
  EXPECT_FALSE(fs::exists(folder / DefaultProfileFileName));
}

}  // namespace
