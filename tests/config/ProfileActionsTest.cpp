// The four profile actions of the source list page over real index and profile files.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/ConfigTexts.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "link/LinkState.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "link/ProtocolSource.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

using ConfigTestKit::ProfileFixture;

namespace {

// Dialogs stay pending until the test answers them, so each test clicks an action, reads the
// dialog, and answers it before going on.
class ProfileActionsTest : public ConfigPageTest {
 protected:
  // Builds a profile whose sources are named after its first letter: Named("A", 0, 2) has Asrc0
  // and Asrc1. Auto start is off, and each source gets its own call for a free port pair.
  ProfileFixture Named(const std::string& name, int id, int sources = 1) {
    ProfileFixture fixture{.name = name, .id = id, .autoStart = false, .sources = {}};
    for (int i = 0; i < sources; ++i) {
      fixture.sources.push_back(
          {name.substr(0, 1) + "src" + std::to_string(i), AppTestKit::FreePortPair(), i});
    }
    return fixture;
  }
  // Asks the manager at each call, because the current profile changes during a test.
  Profile& Current() const { return page_->profileManager().Current(); }
  // The text in the entry field, not the profile's stored name, so a test can tell whether the
  // page was refreshed.
  std::string ShownName() const { return List().nameEntry().text().toStdString(); }
  // Chooses `name` in the pending sheet, then answers the confirmation with `confirm`.
  void Choose(const std::string& name, const std::string& confirm = AcceptButtonText) {
    Answer(name);
    // The confirmation is answered only if a dialog is open after the choice. An empty `confirm`
    // leaves it open for the test to read.
    if (platform_.dialogs.HasPending() && !confirm.empty()) Answer(confirm);
  }
};

TEST_F(ProfileActionsTest, WithOneProfileSwitchAndDeleteAreRefused) {
  Start({Named("A", 0)});
  List().OnSwitchProfileClicked();
  EXPECT_EQ(DialogTitle(), NoOtherProfileTitle);
  EXPECT_EQ(DialogMessage(), NoOtherProfileText);
  // The first refusal has to be closed before the next action, so that the next title read belongs
  // to the deletion.
  Answer(AlertButtonText);
  List().OnDeleteProfileClicked();
  EXPECT_EQ(DialogTitle(), DeleteRefusalTitle);
  EXPECT_EQ(DialogMessage(), NoOtherProfileText);
  Answer(AlertButtonText);
  // Neither refusal is followed by a sheet of profiles to choose from.
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"A"});
}

TEST_F(ProfileActionsTest, NewMakesADefaultProfileCurrentAndShowsIt) {
  Start({Named("A", 0)});
  List().OnNewProfileClicked();
  EXPECT_EQ(DialogTitle(), ProfileChangeTitle);
  Answer(AcceptButtonText);
  // The number in the new name follows on from A, whose id is 0.
  EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"A", std::string(ProfileEntryTag) + "1"}));
  // Compares addresses, not names: the current profile must be the very object at the end of the
  // manager's list, and the page must show that same object.
  EXPECT_EQ(&Current(), page_->profileManager().profiles().back().get());
  EXPECT_EQ(&page_->profile(), &Current());
  EXPECT_EQ(ShownName(), std::string(ProfileEntryTag) + "1");
  EXPECT_EQ(ListedNames(), std::vector<std::string>{DefaultSourceName});
  // The default source is listed and selected but not started.
  EXPECT_EQ(List().sources().Items()[0]->state(), LinkState::Off);
  EXPECT_EQ(List().sourceList().SelectedIndex(), 0);
  EXPECT_TRUE(std::filesystem::exists(File(1)));
}

TEST_F(ProfileActionsTest, CopyTakesTheProfilesSourcesAndScreensUnderANewName) {
  Start({Named("A", 0, 2)});
  // Changed on the page only, with no Save before the copy. The fixture has auto start off, so
  // finding it on in the copy shows that the page's value was taken.
  UiActions::SetChecked(List().autoStartSwitch(), true);
  List().OnCopyProfileClicked();
  Answer(AcceptButtonText);
  EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"A", std::string("A") + CopySuffix}));
  EXPECT_EQ(Current().Name(), std::string("A") + CopySuffix);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Asrc0", "Asrc1"}));
  EXPECT_TRUE(Current().AutoStart());
  EXPECT_EQ(page_->ScreenCount(), 1);
}

TEST_F(ProfileActionsTest, SwitchShowsTheChosenProfileWithItsSourcesStopped) {
  Start({Named("A", 0), Named("B", 1, 2)});
  // Read only before the switch. The test does not touch this reference afterwards, since the
  // source belongs to the profile being left.
  ProtocolSource& oldSource = ProfileSource(0);
  EXPECT_TRUE(oldSource.IsRunning());
  List().OnSwitchProfileClicked();
  EXPECT_EQ(DialogTitle(), SwitchSheetTitle);
  // The buttons follow the order of the profiles, with the cancel button last.
  EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"A", "B", CancelButtonText}));
  Choose("B");
  EXPECT_EQ(Current().Name(), "B");
  EXPECT_EQ(ShownName(), "B");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Bsrc0", "Bsrc1"}));
  for (const ProtocolSource* source : List().sources().Items()) EXPECT_FALSE(source->IsRunning());
  // The index file names the new profile already here, before the page is saved or closed.
  EXPECT_TRUE(IndexText().find("current=\"B\"") != std::string::npos);
  // The display runs the new profile once the page closes.
  List().OnCancelClicked();
  EXPECT_TRUE(page_->running());
  EXPECT_TRUE(ProfileSource(0).IsRunning());
}

TEST_F(ProfileActionsTest, SwitchingToAProfileWhoseFileIsMissingSaysSo) {
  Start({Named("A", 0), Named("B", 1, 2)});
  // Removed after Start, so the index still lists B and only its profile file is gone.
  std::filesystem::remove(File(1));
  List().OnSwitchProfileClicked();
  Choose("B");
  EXPECT_EQ(DialogTitle(), ErrorAlertTitle);
  EXPECT_EQ(DialogMessage(), std::string(ProfileFileMissingText) + File(1).filename().string() +
                                 ". " + DefaultInItsPlaceText);
  Answer(AcknowledgeButtonText);
  // The error does not undo the switch: B stays in the list and is the current profile.
  EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Current().Name(), "B");
}

// The sheets act on the chosen position: equal names are told apart, and a profile named like the
// cancel button is chosen like any other. Only the sheet's own cancel (its last button) cancels.
TEST_F(ProfileActionsTest, TheSheetsChooseByPositionWhateverTheNames) {
  // Two profiles share a name and one is named like the cancel button, so the text of a button
  // cannot say which one is meant. Ids equal positions here, which keeps the cases easy to read.
  const std::vector<ProfileFixture> profiles = {Named("A", 0), Named("B", 1), Named("B", 2),
                                                Named(CancelButtonText, 3)};
  // The button after the last profile: with four profiles at 0 to 3, cancel is at 4.
  const int cancel = static_cast<int>(profiles.size());
  // Choosing position 2 switches to id 2, or deletes it and leaves 0, 1 and 3. Cancel keeps
  // profile 0 current and all four in place. Position 0 is left out because it is the current
  // profile, whose deletion is refused.
  const struct {
    int position;
    int switchedTo;                // the current profile's id after the switch
    std::vector<int> afterDelete;  // the ids left after deleting that position
  } cases[] = {{1, 1, {0, 2, 3}}, {2, 2, {0, 1, 3}}, {3, 3, {0, 1, 2}}, {cancel, 0, {0, 1, 2, 3}}};
  // Lists ids because names would not tell the two Bs apart. The page is looked up at each call,
  // so the lambda stays usable after Start has made a new one.
  auto ids = [&] {
    std::vector<int> left;
    for (const auto& p : page_->profileManager().profiles()) left.push_back(p->Id());
    return left;
  };
  for (const auto& c : cases) {
    Start(profiles);
    List().OnSwitchProfileClicked();
    // Answers by index, since Choose goes by the button's text.
    ASSERT_TRUE(platform_.dialogs.AnswerIndex(c.position)) << c.position;
    // Cancelling asks no further question, so the confirmation is answered only when there is one.
    if (platform_.dialogs.HasPending()) Answer(AcceptButtonText);
    EXPECT_FALSE(platform_.dialogs.HasPending()) << c.position;
    EXPECT_EQ(Current().Id(), c.switchedTo) << c.position;
    // The switch changed the current profile. The page is dropped and the profiles are set up
    // again so that the deletion starts with profile 0 current.
    page_.reset();

    Start(profiles);
    List().OnDeleteProfileClicked();
    ASSERT_TRUE(platform_.dialogs.AnswerIndex(c.position)) << c.position;
    if (platform_.dialogs.HasPending()) Answer(AcceptButtonText);
    EXPECT_FALSE(platform_.dialogs.HasPending()) << c.position;
    EXPECT_EQ(ids(), c.afterDelete) << c.position;
    page_.reset();
  }
}

TEST_F(ProfileActionsTest, DeleteRefusesTheCurrentProfileAndRemovesAnother) {
  Start({Named("A", 0), Named("B", 1)});
  // Kept to show at the end that deleting another profile leaves the list of sources on the page
  // as it was.
  const std::vector<std::string> listed = ListedNames();
  List().OnDeleteProfileClicked();
  // The current profile is offered in the sheet like the others. The refusal comes once it is
  // chosen, in place of the confirmation.
  Answer("A");
  EXPECT_EQ(DialogTitle(), DeleteRefusalTitle);
  EXPECT_EQ(DialogMessage(), CurrentProfileText);
  Answer(AlertButtonText);

  List().OnDeleteProfileClicked();
  Answer("B");
  EXPECT_EQ(DialogTitle(), ConfirmTitleText);
  EXPECT_EQ(DialogMessage(), DeleteProfilePrefix + std::string("B") + DeleteQuestionSuffix);
  Answer(AcceptButtonText);
  // A deletion has to show in three places: the manager's list, the profile's own file and the
  // index file.
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"A"});
  EXPECT_FALSE(std::filesystem::exists(File(1)));
  EXPECT_EQ(IndexText().find("\"B\""), std::string::npos);
  EXPECT_EQ(ListedNames(), listed);
  EXPECT_TRUE(List().IsOpen());
}

TEST_F(ProfileActionsTest, ADeletionThatCannotWriteTheIndexSaysSo) {
  Start({Named("A", 0), Named("B", 1)});
  // Blocked after Start, so the profiles load normally and only the later write of the index
  // fails.
  ConfigTestKit::BlockWrites(Folder() / ProfileIndexFileName);
  List().OnDeleteProfileClicked();
  Choose("B");
  EXPECT_EQ(DialogTitle(), ErrorAlertTitle);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the message and leaves the rest open.
  EXPECT_EQ(DialogMessage().rfind(DeleteFailedText, 0), 0u);
  // A failed deletion changes nothing: B is still listed and its file is still on disk.
  EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(std::filesystem::exists(File(1)));
}

TEST_F(ProfileActionsTest, AFailedNewOrCopyShowsTheErrorAndSaveKeepsTheSources) {
  // New and Copy must fail alike, so both run through the same steps by pointer to member.
  for (void (SourceListPage::*action)() :
       {&SourceListPage::OnNewProfileClicked, &SourceListPage::OnCopyProfileClicked}) {
    Start({Named("A", 0, 2)});
    const std::filesystem::path index = Folder() / ProfileIndexFileName;
    // BlockWrites returns a text that is written back below to restore the index.
    const std::string indexText = ConfigTestKit::BlockWrites(index);
    (List().*action)();
    Answer(AcceptButtonText);
    EXPECT_EQ(DialogTitle(), ProfileFailedTitle);
    EXPECT_FALSE(DialogMessage().empty());
    Answer(ConfirmButtonText);
    // No half-made profile remains, and the page still lists the sources of A.
    EXPECT_EQ(ProfileNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Asrc0", "Asrc1"}));

    // Clears whatever stands at the path, even a directory, so that a plain file can be created
    // there again.
    std::filesystem::remove_all(index);
    // The temporary stream closes at the end of this statement, so the index is complete on disk
    // before Save runs.
    std::ofstream(index) << indexText;
    List().OnSaveClicked();
    EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
    // Save must still write both sources after the failed action, to the profile in memory and to
    // its file.
    EXPECT_EQ(page_->profile().Sources().size(), 2u);
    EXPECT_NE(FileText().find("<Asrc1 "), std::string::npos);
    page_.reset();
  }
}

TEST_F(ProfileActionsTest, SaveRefusesAnotherProfilesNameAndAcceptsItsOwn) {
  Start({Named("A", 0), Named("B", 1)});
  const std::string index = IndexText();
  UiActions::TypeText(List().nameEntry(), "B");
  List().OnSaveClicked();
  EXPECT_EQ(DialogTitle(), NameTakenTitle);
  EXPECT_EQ(DialogMessage(), NameTakenText);
  Answer(AlertButtonText);
  EXPECT_TRUE(List().IsOpen());
  EXPECT_EQ(IndexText(), index);

  // The profile's own name is in the list too, so the check for taken names must not count the
  // profile being saved.
  UiActions::TypeText(List().nameEntry(), "A");
  List().OnSaveClicked();
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_FALSE(List().IsOpen());
}

// A blank name names nothing: Save refuses it as it refuses a taken one, and writes nothing.
TEST_F(ProfileActionsTest, SaveRefusesABlankNameAsATakenOneAndWritesNothing) {
  // The last entry is a no-break space in UTF-8, so blank covers more than ASCII spaces and tabs.
  for (const char* blank : {"", " ", "    ", "\t ", "\xC2\xA0"}) {
    SCOPED_TRACE(std::string("\"") + blank + "\"");
    Start({Named("A", 0), Named("B", 1)});
    // Both files are read before the name is typed and compared after the refusal. The name in
    // memory must stay A as well.
    const std::string index = IndexText();
    const std::string file = FileText(0);
    UiActions::TypeText(List().nameEntry(), blank);
    List().OnSaveClicked();
    EXPECT_EQ(DialogTitle(), NameTakenTitle);
    EXPECT_EQ(DialogMessage(), NameBlankText);
    Answer(AlertButtonText);
    EXPECT_TRUE(List().IsOpen());
    EXPECT_EQ(Current().Name(), "A");
    EXPECT_EQ(IndexText(), index);
    EXPECT_EQ(FileText(0), file);
    page_.reset();
  }
}

// A profile named blank by an older file is not copied under the suffix alone: the copy is refused
// before the question, and nothing is written.
TEST_F(ProfileActionsTest, CopyOfAProfileWithABlankNameIsRefusedAndWritesNothing) {
  for (const char* blank : {"", "  "}) {
    SCOPED_TRACE(std::string("\"") + blank + "\"");
    // The name is blanked after Named has run, so the source is still called Asrc0.
    ProfileFixture nameless = Named("A", 0);
    nameless.name = blank;
    Start({nameless});
    const std::string index = IndexText();
    List().OnCopyProfileClicked();
    EXPECT_EQ(DialogTitle(), NameTakenTitle);
    EXPECT_EQ(DialogMessage(), CopyNamelessText);
    Answer(AlertButtonText);
    // Nothing follows the refusal: the question whether to copy is not asked.
    EXPECT_FALSE(platform_.dialogs.HasPending());
    EXPECT_EQ(ProfileNames(), std::vector<std::string>{blank});
    EXPECT_EQ(IndexText(), index);
    EXPECT_FALSE(std::filesystem::exists(File(1)));
    EXPECT_TRUE(List().IsOpen());
    page_.reset();
  }
}

// After Yes the Profile field and the list change while the focus stays on the page's menu: the
// profile now shown is heard with its number of sources, once per action, even a profile shown
// before; No changes nothing and tells nothing.
TEST_F(ProfileActionsTest, EachProfileChangeIsHeardWithTheProfileAndItsSources) {
  // Two sources in A and one in B, so that both the plural and the singular wording are heard.
  Start({Named("A", 0, 2), Named("B", 1)});
  // Created after Start, so the expected list begins with the first action below.
  AccessibleEvents events;
  List().OnNewProfileClicked();
  Answer(RejectButtonText);
  // Answering No to the new profile must leave the record empty.
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});
  List().OnSwitchProfileClicked();
  Choose("B");
  List().OnCopyProfileClicked();
  Answer(AcceptButtonText);
  List().OnNewProfileClicked();
  Answer(AcceptButtonText);
  List().OnSwitchProfileClicked();
  Choose("A");
  // Switching to the profile already shown is announced again, although the text is the same as
  // before.
  List().OnSwitchProfileClicked();
  Choose("A");
  // Ids 0 and 1 are in use at the start and the copy of B comes next, so the new profile is number
  // 3.
  const std::string entry = std::string(ProfileEntryTag) + "3";
  // The record builds up over the whole test: one entry for each of the five confirmed actions, in
  // order.
  EXPECT_EQ(events.Notifications(),
            (std::vector<QString>{"Profile B, 1 source", "Profile B copy, 1 source",
                                  QString::fromStdString("Profile " + entry + ", 1 source"),
                                  "Profile A, 2 sources", "Profile A, 2 sources"}));
  EXPECT_EQ(ShownName(), "A");
}

}  // namespace
