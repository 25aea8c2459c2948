// The profile index: first start, selection by name, new profiles and copies with their ids and
// names, removal and renaming, hand-edited and unreadable index files.

#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

// Checks how the manager keeps three views of the profile list in step: its profile objects, its
// XML document and the index file on disk. A typical test plants an index in a temporary folder,
// builds a manager on it, acts, and then looks at the disk directly or through a second manager
// that rereads it. Failed writes are forced by putting a directory where a file belongs. The
// parameterised suites share the same fixture, and one of them kills a child process in the middle
// of a write to see what the next start finds.
std::vector<std::string> Names(const ProfileManager& manager) {
  std::vector<std::string> names;
  for (const auto& p : manager.profiles()) names.push_back(p->Name());
  return names;
}

// Parses the file again instead of asking a manager, so it shows what was saved. pugixml hands out
// null nodes and attributes, so a file that is not there gives an empty string, not a crash.
std::string CurrentAttribute(const fs::path& index) {
  pugi::xml_document document;
  document.load_file(index.c_str());
  return document.document_element().attribute("current").value();
}

class ProfileManagerTest : public ::testing::Test {
 protected:
  fs::path Index() const { return folder_ / ProfileIndexFileName; }

  // An index with entries of these ids, named "P<id>", the first one current.
  void WriteIndexOfIds(const std::vector<int>& ids) {
    // The list must not be empty, since front() is read without a check. The current profile is
    // recorded by name, not by id, so ids {4, 4} give two entries called P4. Only the index is
    // written: the Quillet files it names do not exist unless a test adds them.
    std::string text = "<Config current=\"P" + std::to_string(ids.front()) + "\">";
    for (int id : ids) {
      text += "<ProfileEntry name=\"P" + std::to_string(id) + "\" file=\"Quillet" +
              std::to_string(id) + ".xml\" profileId=\"" + std::to_string(id) + "\"/>";
    }
    WriteText(Index(), text + "</Config>");
  }

  TempFolder folder_;
};

TEST_F(ProfileManagerTest, FirstStartWritesANewIndexAndSelectingWritesTheDefaultProfile) {
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_EQ(manager.loadError(), "");
  ASSERT_EQ(manager.profiles().size(), 1u);
  Profile& profile = manager.Current();
  EXPECT_EQ(profile.Name(), DefaultProfileName);
  EXPECT_EQ(profile.Id(), 0);
  EXPECT_EQ(profile.filePath(), folder_ / DefaultProfileFileName);
  ExpectGolden(Index(), "new_index.xml");
  // Building the manager saves the index only. The profile file appears with the first Select,
  // which is why this check comes before that call.
  EXPECT_FALSE(fs::exists(profile.filePath()));

  EXPECT_EQ(manager.Select(profile), "");
  EXPECT_TRUE(fs::exists(profile.filePath()));
  EXPECT_EQ(CurrentAttribute(Index()), DefaultProfileName);
}

TEST_F(ProfileManagerTest, MissingDataFolderIsCreated) {
  fs::path nested = folder_ / "a" / "b";
  ProfileManager manager(nested, LinkServices{});
  EXPECT_EQ(manager.loadError(), "");
  EXPECT_TRUE(fs::exists(nested / ProfileIndexFileName));
}

TEST_F(ProfileManagerTest, DuplicateNamesMakeTheLastOfThemCurrent) {
  CopyFixture("index_duplicate_names.xml", Index());
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Boat", "Car", "Boat"}));
  EXPECT_EQ(manager.Current().Id(), 2);
  EXPECT_EQ(manager.FindByName("Boat"), manager.profiles()[2].get());
  EXPECT_EQ(manager.FindByName("Car"), manager.profiles()[1].get());
  EXPECT_EQ(manager.FindByName("Ship"), nullptr);
}

TEST_F(ProfileManagerTest, UnknownCurrentNameMakesTheFirstProfileCurrent) {
  WriteText(Index(), R"(<Config current="Gone"><ProfileEntry name="A" profileId="4"/>
      <ProfileEntry name="B" profileId="5"/></Config>)");
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_EQ(&manager.Current(), manager.profiles()[0].get());
  EXPECT_EQ(manager.Current().Id(), 4);
}

TEST_F(ProfileManagerTest, EntryIdThatIsNoNumberReadsAsZero) {
  // The text starts with a digit: a parser that stops at the first bad character would give 7,
  // while here the whole value has to be a number.
  WriteText(Index(), R"(<Config><ProfileEntry name="A" profileId="7x"/></Config>)");
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_EQ(manager.Current().Id(), 0);
}

TEST_F(ProfileManagerTest, FileOfAHandEditedIndexNeverLeadsOutOfTheDataFolder) {
  CopyFixture("index_bad_file.xml", Index());
  ProfileManager manager(folder_.path(), LinkServices{});
  std::vector<fs::path> paths;
  for (const auto& p : manager.profiles()) paths.push_back(p->filePath());
  std::vector<fs::path> expected = {folder_ / "Mine.xml"};
  for (int id = 1; id <= 8; ++id)
    expected.push_back(folder_ / ("Quillet" + std::to_string(id) + ".xml"));
  EXPECT_EQ(paths, expected);
}

TEST_F(ProfileManagerTest, RemovingNeverDeletesAFileOutsideTheDataFolder) {
  // The data folder sits one level down so that ../outside.xml still lands inside the temporary
  // folder. Remove returns true all the same, since the entry itself may go.
  fs::path data = folder_ / "data";
  fs::create_directory(data);
  WriteText(folder_ / "outside.xml", "keep");
  WriteText(data / ProfileIndexFileName, R"(<Config current="A">
      <ProfileEntry name="A" file="Quillet0.xml" profileId="0"/>
      <ProfileEntry name="B" file="../outside.xml" profileId="1"/></Config>)");
  ProfileManager manager(data, LinkServices{});
  ASSERT_EQ(manager.profiles().size(), 2u);
  EXPECT_TRUE(manager.Remove(*manager.profiles()[1]));
  EXPECT_EQ(ReadText(folder_ / "outside.xml"), "keep");
}

TEST_F(ProfileManagerTest, RemovingAProfileKeepsAFileThatAnotherEntryNames) {
  WriteText(Index(), R"(<Config current="A">
      <ProfileEntry name="A" file="Shared.xml" profileId="0"/>
      <ProfileEntry name="B" file="Shared.xml" profileId="1"/></Config>)");
  WriteText(folder_ / "Shared.xml", "<Config/>");
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_TRUE(manager.Remove(*manager.profiles()[1]));
  EXPECT_TRUE(fs::exists(folder_ / "Shared.xml"));
}

TEST_F(ProfileManagerTest, AddNewNamesAndFilesTheProfileAndMakesItCurrent) {
  WriteIndexOfIds({0, 1, 2});
  ProfileManager manager(folder_.path(), LinkServices{});
  std::string error = "stale";
  Profile* added = manager.AddNew(error);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ(added->Name(), std::string(ProfileEntryTag) + "3");
  EXPECT_EQ(added->Id(), 3);
  EXPECT_EQ(added->filePath(), folder_ / "Quillet3.xml");
  EXPECT_EQ(&manager.Current(), added);
  ExpectGolden(added->filePath(), "default_profile.xml");
  // The index names it but keeps its current name until the profile is selected.
  ProfileManager reread(folder_.path(), LinkServices{});
  EXPECT_EQ(reread.profiles().size(), 4u);
  EXPECT_EQ(reread.profiles()[3]->filePath(), folder_ / "Quillet3.xml");
  EXPECT_EQ(CurrentAttribute(Index()), "P0");
}

struct NewIdCase {
  std::vector<int> ids;
  int expected;
};

class ProfileNewIdTest : public ProfileManagerTest,
                         public ::testing::WithParamInterface<NewIdCase> {};

// The new id comes from the last entry in list order, not from the greatest id. For {0, 5, 2} that
// is 2 + 1 = 3, although 5 is in use. For {0, 2, 1} the sum 2 is taken, so the id becomes 3.
// Duplicates and negative ids follow the same rule: {4, 4} gives 5 and {-3} gives -2.
TEST_P(ProfileNewIdTest, TakesTheLastIdPlusOneUnlessItIsTaken) {
  WriteIndexOfIds(GetParam().ids);
  ProfileManager manager(folder_.path(), LinkServices{});
  std::string error;
  Profile* added = manager.AddNew(error);
  ASSERT_NE(added, nullptr) << error;
  EXPECT_EQ(added->Id(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ids, ProfileNewIdTest,
                         ::testing::Values(NewIdCase{{0}, 1}, NewIdCase{{0, 5, 2}, 3},
                                           NewIdCase{{0, 2, 1}, 3}, NewIdCase{{4, 4}, 5},
                                           NewIdCase{{-3}, -2}));

TEST_F(ProfileManagerTest, NoIdLeftIsAnErrorNotAnOverflow) {
  // INT_MAX + 1 would overflow a signed int, which is undefined in C++. The manager has to give up
  // before adding, and it does so even though id 1 is free: it does not search from the low end.
  WriteIndexOfIds({0, INT_MAX});
  ProfileManager manager(folder_.path(), LinkServices{});
  std::string error;
  EXPECT_EQ(manager.AddNew(error), nullptr);
  EXPECT_EQ(error, NoFreeProfileIdText);
  EXPECT_EQ(manager.profiles().size(), 2u);
}

TEST_F(ProfileManagerTest, AddNewThatCannotWriteTheProfileRollsTheIndexBack) {
  WriteIndexOfIds({0});
  // The next id after 0 is 1, so this directory occupies the path AddNew has to write. A directory
  // blocks the write whatever rights the test runs with, which a read-only file would not do for
  // root.
  fs::create_directory(folder_ / "Quillet1.xml");
  ProfileManager manager(folder_.path(), LinkServices{});
  Profile* current = &manager.Current();
  std::string error;
  EXPECT_EQ(manager.AddNew(error), nullptr);
  EXPECT_NE(error, "");
  EXPECT_EQ(manager.profiles().size(), 1u);
  EXPECT_EQ(&manager.Current(), current);
  EXPECT_EQ(Names(ProfileManager(folder_.path(), LinkServices{})),
            (std::vector<std::string>{"P0"}));
  // The document in memory must lose the entry too, otherwise the next successful save would list
  // a profile that was not added.
  EXPECT_EQ(std::distance(manager.document().document_element().begin(),
                          manager.document().document_element().end()),
            1);
}

TEST_F(ProfileManagerTest, AddNewThatCannotWriteTheIndexChangesNothing) {
  ProfileManager manager(folder_.path(), LinkServices{});
  // The swap comes after the constructor, so loading succeeds and only the next save of the index
  // fails.
  fs::remove(Index());
  fs::create_directory(Index());
  std::string error;
  EXPECT_EQ(manager.AddNew(error), nullptr);
  EXPECT_NE(error, "");
  EXPECT_EQ(manager.profiles().size(), 1u);
  EXPECT_FALSE(fs::exists(folder_ / "Quillet1.xml"));
  EXPECT_EQ(std::distance(manager.document().document_element().begin(),
                          manager.document().document_element().end()),
            1);
}

TEST_F(ProfileManagerTest, CopyIsNamedAfterItsSourceAndDoesNotBecomeCurrent) {
  ProfileManager manager(folder_.path(), LinkServices{});
  manager.Select(manager.Current());
  std::string error;
  Profile* copy = manager.AddCopy(manager.Current(), false, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(copy->Name(), std::string(DefaultProfileName) + CopySuffix);
  EXPECT_EQ(manager.Current().Id(), 0);
  EXPECT_EQ(manager.Select(*copy), "");
  EXPECT_EQ(&manager.Current(), copy);
  EXPECT_EQ(CurrentAttribute(Index()), copy->Name());
}

TEST_F(ProfileManagerTest, NewAndCopyChooseANameNoProfileHas) {
  ProfileManager manager(folder_.path(), LinkServices{});
  ASSERT_EQ(manager.Select(manager.Current()), "");
  // The reference stays usable through the additions and the removal below because the list holds
  // pointers to the profiles, so growing it does not move them.
  Profile& original = manager.Current();
  std::string error;
  for (int i = 0; i < 3; ++i) ASSERT_NE(manager.AddCopy(original, false, error), nullptr) << error;
  ASSERT_NE(manager.AddNew(error), nullptr) << error;
  // With "Default copy" gone there are four profiles again, and "ProfileEntry4" is taken.
  ASSERT_TRUE(manager.Remove(*manager.profiles()[1]));
  ASSERT_NE(manager.AddNew(error), nullptr) << error;
  const std::string copy = std::string(DefaultProfileName) + CopySuffix;
  const std::string entry = ProfileEntryTag;
  const std::vector<std::string> expected = {DefaultProfileName, copy + " 2", copy + " 3",
                                             entry + "4", entry + "5"};
  EXPECT_EQ(Names(manager), expected);
  EXPECT_EQ(Names(ProfileManager(folder_.path(), LinkServices{})), expected);
  // The name without a number was freed by the removal, so it is chosen again before any number is
  // tried; a count of earlier copies would give 4.
  ASSERT_NE(manager.AddCopy(original, false, error), nullptr) << error;
  EXPECT_EQ(manager.profiles().back()->Name(), copy);
}

TEST_F(ProfileManagerTest, RemovingTheOnlyProfileIsRefused) {
  ProfileManager manager(folder_.path(), LinkServices{});
  manager.Select(manager.Current());
  EXPECT_FALSE(manager.Remove(manager.Current()));
  EXPECT_EQ(manager.profiles().size(), 1u);
  EXPECT_TRUE(fs::exists(manager.Current().filePath()));
}

TEST_F(ProfileManagerTest, RemovingTheLastProfileLetsTheNextOneReuseItsIdAndFile) {
  ProfileManager manager(folder_.path(), LinkServices{});
  std::string error;
  Profile* added = manager.AddNew(error);
  ASSERT_NE(added, nullptr);
  manager.Select(*manager.profiles()[0]);
  ASSERT_TRUE(fs::exists(folder_ / "Quillet1.xml"));
  EXPECT_TRUE(manager.Remove(*added));
  EXPECT_FALSE(fs::exists(folder_ / "Quillet1.xml"));
  EXPECT_EQ(manager.profiles().size(), 1u);

  Profile* again = manager.AddNew(error);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Id(), 1);
  EXPECT_EQ(again->filePath(), folder_ / "Quillet1.xml");
}

TEST_F(ProfileManagerTest, RemovedProfileIsNeverLeftCurrent) {
  WriteIndexOfIds({0, 1, 2});
  ProfileManager manager(folder_.path(), LinkServices{});
  Profile* first = manager.profiles()[0].get();
  Profile* second = manager.profiles()[1].get();
  ASSERT_EQ(&manager.Current(), first);
  EXPECT_TRUE(manager.Remove(*first));
  EXPECT_EQ(&manager.Current(), second);
  EXPECT_EQ(CurrentAttribute(Index()), "P1");
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"P1", "P2"}));
}

TEST_F(ProfileManagerTest, RemoveThatCannotWriteTheIndexThrowsAndChangesNothing) {
  WriteIndexOfIds({0, 1});
  ProfileManager manager(folder_.path(), LinkServices{});
  Profile* second = manager.profiles()[1].get();
  // WriteIndexOfIds makes no profile files, so selecting the second one is what creates its file.
  // The returned message about the missing file is ignored. The first is then made current again,
  // so the removal is not that of the current profile.
  manager.Select(*second);
  manager.Select(*manager.profiles()[0]);
  fs::remove(Index());
  fs::create_directory(Index());
  // A failed save is thrown, while false is kept for refusals such as that of the only profile.
  // The second profile's file must still exist afterwards, so deleting it has to wait until the
  // index is saved.
  EXPECT_ANY_THROW(manager.Remove(*second));
  EXPECT_EQ(manager.profiles().size(), 2u);
  EXPECT_TRUE(fs::exists(second->filePath()));
  EXPECT_EQ(std::distance(manager.document().document_element().begin(),
                          manager.document().document_element().end()),
            2);
}

TEST_F(ProfileManagerTest, RemovingAProfileNotInTheListIsRefused) {
  ProfileManager manager(folder_.path(), LinkServices{});
  TempFolder other;
  ProfileManager stranger(other.path(), LinkServices{});
  std::string error;
  manager.AddNew(error);
  // The stranger has the same name and id as the manager's first profile, so the list must be
  // searched by object. The extra AddNew rules out a refusal for the other reason, that only one
  // profile is left.
  EXPECT_FALSE(manager.Remove(stranger.Current()));
  EXPECT_EQ(manager.profiles().size(), 2u);
}

TEST_F(ProfileManagerTest, RenamingTheCurrentProfileRewritesItsEntryAndTheCurrentName) {
  ProfileManager manager(folder_.path(), LinkServices{});
  Profile& profile = manager.Current();
  manager.Select(profile);
  const std::string profileFile = ReadText(profile.filePath());
  profile.SetName("Harbour");
  EXPECT_EQ(profile.Name(), "Harbour");
  EXPECT_EQ(CurrentAttribute(Index()), "Harbour");
  EXPECT_EQ(ReadText(profile.filePath()), profileFile);
  ProfileManager reread(folder_.path(), LinkServices{});
  EXPECT_EQ(reread.Current().Name(), "Harbour");
}

TEST_F(ProfileManagerTest, RenamingAnotherProfileLeavesTheCurrentName) {
  WriteIndexOfIds({0, 1});
  ProfileManager manager(folder_.path(), LinkServices{});
  manager.Rename(*manager.profiles()[1], "Other");
  EXPECT_EQ(CurrentAttribute(Index()), "P0");
  EXPECT_EQ(Names(ProfileManager(folder_.path(), LinkServices{})),
            (std::vector<std::string>{"P0", "Other"}));
}

TEST_F(ProfileManagerTest, RenameThatCannotBeWrittenThrowsAndKeepsTheOldNames) {
  ProfileManager manager(folder_.path(), LinkServices{});
  fs::remove(Index());
  fs::create_directory(Index());
  EXPECT_ANY_THROW(manager.Current().SetName("New"));
  EXPECT_EQ(manager.Current().Name(), DefaultProfileName);
  // The index path is a directory now, so the check goes to the document in memory. The name
  // stands in two places, the entry and the current attribute, and both have to keep the old one.
  pugi::xml_node root = manager.document().document_element();
  EXPECT_STREQ(root.attribute("current").value(), DefaultProfileName);
  EXPECT_STREQ(root.first_child().attribute("name").value(), DefaultProfileName);
}

TEST_F(ProfileManagerTest, SelectRecordsTheCurrentProfileAndReportsWhatFailed) {
  WriteIndexOfIds({0, 1});
  WriteText(folder_ / "Quillet1.xml", "<Config currentScreen=\"x\"/>");
  ProfileManager manager(folder_.path(), LinkServices{});
  Profile& second = *manager.profiles()[1];
  std::string message = manager.Select(second);
  // A message from Select is not always a refusal. An unreadable profile file is reported, yet the
  // profile becomes current and is recorded. A profile of another manager is refused, and the
  // current one stays.
  EXPECT_NE(message.find(ProfileUnreadableText), std::string::npos);
  EXPECT_EQ(&manager.Current(), &second);
  EXPECT_EQ(CurrentAttribute(Index()), "P1");

  TempFolder other;
  ProfileManager stranger(other.path(), LinkServices{});
  EXPECT_EQ(manager.Select(stranger.Current()), ProfileNotListedText);
  EXPECT_EQ(&manager.Current(), &second);
}

TEST_F(ProfileManagerTest, UnreadableIndexThatCannotBeSetAsideIsNeverOverwritten) {
  std::string backup = std::string(ProfileIndexFileName) + UnreadableFileSuffix;
  WriteText(folder_ / backup, "");
  // Together with the plain backup name this takes the ones numbered 2 to 1000, a thousand in all,
  // so the manager finds no free name for the unreadable index. It then works on one default
  // profile in memory, and the calls below that would save the index have to fail, because saving
  // would destroy the only copy of the old text.
  for (int n = 2; n <= 1000; ++n) WriteText(folder_ / (backup + std::to_string(n)), "");
  WriteText(Index(), "<Config");
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_NE(manager.loadError().find(UnreadableNotMovedText), std::string::npos);
  ASSERT_EQ(manager.profiles().size(), 1u);

  EXPECT_NE(manager.Select(manager.Current()).find(IndexNotSavedText), std::string::npos);
  std::string error;
  EXPECT_EQ(manager.AddNew(error), nullptr);
  EXPECT_EQ(error, IndexNotSavedText);
  EXPECT_ANY_THROW(manager.Current().SetName("Other"));
  EXPECT_EQ(ReadText(Index()), "<Config");
}

// An entry whose file went missing stays listed; choosing it says so before a default takes its
// place. Only the entry of an index made new at this start has no file yet, and says nothing.
TEST_F(ProfileManagerTest, AnEntryWhoseFileIsMissingIsKeptAndReportedWhenChosen) {
  WriteIndexOfIds({0, 1});
  WriteText(folder_ / "Quillet0.xml", "<Config><Sources/><Screens/></Config>");
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_EQ(manager.loadError(), "");
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"P0", "P1"}));
  EXPECT_EQ(manager.Select(*manager.profiles()[0]), "");
  EXPECT_EQ(manager.Select(*manager.profiles()[1]),
            std::string(ProfileFileMissingText) + "Quillet1.xml. " + DefaultInItsPlaceText);
  EXPECT_EQ(Names(ProfileManager(folder_.path(), LinkServices{})),
            (std::vector<std::string>{"P0", "P1"}));

  TempFolder first;
  ProfileManager fresh(first.path(), LinkServices{});
  // An index made at this start is the one case where a missing file is expected. This Select
  // writes the file, so removing it afterwards makes the next Select report it like any other.
  EXPECT_EQ(fresh.Select(fresh.Current()), "");
  fs::remove(fresh.Current().filePath());
  EXPECT_NE(fresh.Select(fresh.Current()).find(ProfileFileMissingText), std::string::npos);
}

struct AddCase {
  const char* label;
  Profile* (*add)(ProfileManager&, std::string& error);
  friend void PrintTo(const AddCase& c, std::ostream* out) { *out << c.label; }
};

// Adds a profile with room for the index with one more entry, not for a profile file: a write
// past that size kills the process, as a kill from outside would.
void AddUntilKilled(const fs::path& folder, Profile* (*add)(ProfileManager&, std::string&)) {
  ProfileManager manager(folder, LinkServices{});
  manager.Select(manager.Current());
  // RLIMIT_FSIZE caps the size of each file, not the sum. An index of 500 bytes would give a cap
  // of 700: one more entry fits, the larger profile file does not. Select runs before the cap is
  // set, so the current profile's file is complete.
  const rlim_t size = static_cast<rlim_t>(fs::file_size(manager.indexPath())) + 200;
  // SIGXFSZ is set back to its default action, which ends the process. If it were ignored, the
  // write would merely return an error and the manager could roll back, which is a different case.
  const rlimit limit{size, size};
  ::signal(SIGXFSZ, SIG_DFL);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::string error;
  add(manager, error);
  // Reached only if no write was stopped. A normal exit does not match KilledBySignal, so the test
  // then fails. _Exit skips destructors, so nothing in the child tidies the folder that the parent
  // goes on to read.
  std::_Exit(0);
}

class ProfileKilledAddTest : public ProfileManagerTest,
                             public ::testing::WithParamInterface<AddCase> {};

// The process is killed while New or Copy writes the profile file: the next start finds every
// listed profile's file.
TEST_P(ProfileKilledAddTest, LeavesNoEntryWithoutItsFile) {
  {
    ProfileManager manager(folder_.path(), LinkServices{});
    ASSERT_EQ(manager.Select(manager.Current()), "");
  }
  // EXPECT_EXIT runs the call in a child process, so the file size limit and the signal do not
  // reach the test program itself.
  EXPECT_EXIT(AddUntilKilled(folder_.path(), GetParam().add), ::testing::KilledBySignal(SIGXFSZ),
              "");
  ProfileManager restarted(folder_.path(), LinkServices{});
  for (const auto& p : restarted.profiles()) {
    EXPECT_TRUE(fs::exists(p->filePath())) << p->Name();
    EXPECT_EQ(restarted.Select(*p), "") << p->Name();
  }
  // The next addition takes the id whose file the killed one left unfinished.
  std::string error;
  Profile* added = GetParam().add(restarted, error);
  ASSERT_NE(added, nullptr) << error;
  EXPECT_EQ(added->Id(), 1);
  EXPECT_EQ(restarted.Select(*added), "");
}

// The lambdas capture nothing, so they convert to the plain function pointers of AddCase. The
// labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Adds, ProfileKilledAddTest,
    ::testing::Values(AddCase{"New", [](ProfileManager& m, std::string& e) { return m.AddNew(e); }},
                      AddCase{"Copy",
                              [](ProfileManager& m, std::string& e) {
                                return m.AddCopy(m.Current(), false, e);
                              }}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadIndexCase {
  const char* label;
  const char* text;
};

class ProfileBadIndexTest : public ProfileManagerTest,
                            public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(ProfileBadIndexTest, IsKeptAsideAndReplacedByANewIndex) {
  WriteText(Index(), GetParam().text);
  ProfileManager manager(folder_.path(), LinkServices{});
  EXPECT_NE(manager.loadError().find(ProfileIndexUnreadableText), std::string::npos);
  std::string backup = std::string(ProfileIndexFileName) + UnreadableFileSuffix;
  EXPECT_NE(manager.loadError().find(backup), std::string::npos) << manager.loadError();
  EXPECT_EQ(ReadText(folder_ / backup), GetParam().text);
  ASSERT_EQ(manager.profiles().size(), 1u);
  EXPECT_EQ(manager.Current().Name(), DefaultProfileName);
  ExpectGolden(Index(), "new_index.xml");
}

// Three ways to be unusable: XML that breaks off, no text at all, and well-formed XML without an
// entry. The last counts as unreadable as well, because a manager needs at least one profile to be
// current.
INSTANTIATE_TEST_SUITE_P(Files, ProfileBadIndexTest,
                         ::testing::Values(BadIndexCase{"NotWellFormed",
                                                        "<Config><ProfileEntry name=\"A\">"},
                                           BadIndexCase{"Empty", ""},
                                           BadIndexCase{"NoEntries", "<Config current=\"A\"/>"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
