// The screen layout editor page over a real main display page and real profile files: new and
// existing screens through Save and Cancel, names, kinds, orientation previews, stored numbers
// outside the pickers, and a Save whose profile cannot be written.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QChildEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "config/ColumnsLayoutEditor.h"
#include "config/ConfigTexts.h"
#include "config/DivisionPicker.h"
#include "config/RowsLayoutEditor.h"
#include "config/ScreenLayoutEditorPage.h"
#include "config/SourceListPage.h"
#include "config/UniformLayoutEditor.h"
#include "display/ColumnsPaneContainer.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ScreenEditedResult.h"
#include "display/StatusLine.h"
#include "link/DataSource.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/CanvasView.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/UiActions.h"
#include "tests/config/ConfigTestKit.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

using AppTestKit::ScreenXml;

// A fixture that drives the layout editor through the real main page and records what the page
// tells the rest of the application. The hub callbacks are in place before a test calls Start, so
// each message from then on lands in one of three lists: result codes, orientation previews, and
// the turns that follow from the previews. Tests open the editor from the main page, act through
// Save or Cancel, and then compare the lists, the screens in memory and the text of the profile
// file. Messages sent while a page starts are recorded too, so a test that compares whole turn or
// preview lists clears them at the point it measures from.
class ScreenLayoutEditorPageTest : public ScreenLayoutFixture {
 protected:
  ScreenLayoutEditorPageTest() {
    subscriptions_.push_back(platform_.hub.Subscribe(
        ScreenEditedMessage,
        [this](Page&, const ScreenEditedResult& result) { codes_.push_back(result.code); }));
    subscriptions_.push_back(platform_.hub.Subscribe(
        OrientationOptionChangedMessage,
        [this](Page&, const std::string& option) { previews_.push_back(option); }));
    for (const auto* message :
         {&ForceLandscapeMessage, &ForcePortraitMessage, &ReleaseOrientationMessage}) {
      // The pointer is captured by value because the loop variable is gone when the callback runs;
      // the message object it points to outlives it. One callback body serves the three messages,
      // and the name stored tells them apart.
      subscriptions_.push_back(platform_.hub.Subscribe(
          *message, [this, message](MainDisplayPage&) { turns_.push_back(message->name); }));
    }
  }

  // Looked up through the page on each call rather than kept, since a test may start a second
  // page. It needs a started page: page_ is dereferenced without a check.
  ScreenLayoutEditorPage& Editor() const { return PageWiring::Of(*page_).layoutEditorPage(); }
  bool EditorOpen() const {
    // The stack must equal exactly this one page, so an editor pushed twice, or another modal page
    // above or below it, counts as not open.
    return platform_.navigation.ModalStack() == std::vector<Page*>{&Editor()};
  }
  // The assertion is about the click being delivered, not about the outcome. A failed ASSERT in a
  // helper returns from the helper only, so the test goes on and its later expectations fail as
  // well.
  void Save() { ASSERT_TRUE(UiActions::ClickToolbarItem(Editor(), SaveItemObjectName)); }
  void Cancel() { ASSERT_TRUE(UiActions::ClickToolbarItem(Editor(), CancelItemObjectName)); }
  void ClearRecords() {
    codes_.clear();
    previews_.clear();
    turns_.clear();
  }
  int Count(const std::string& text) const {
    const std::string file = File();
    int count = 0;
    // The search restarts one character after each match, so overlapping matches count too. The
    // file text is taken once above, which keeps the positions valid for the whole loop.
    for (auto at = file.find(text); at != std::string::npos; at = file.find(text, at + 1)) ++count;
    return count;
  }

  std::vector<int> codes_;
  std::vector<std::string> previews_;
  std::vector<std::string> turns_;
  // Declared after the lists the callbacks write to, so it is destroyed before them. Keep it last
  // when adding another recorded list.
  std::vector<Subscription> subscriptions_;
};

// ---- New and existing screens through Save and Cancel ----

struct Outcome {
  const char* name;
  bool isNew;
  bool save;
  // The code expected both in the hub message and in the page's own resultCode after closing.
  int code;
  // The screen names in order afterwards. Saving an existing screen moves it to the end, so the
  // order shows whether a save took place even where the codes are equal.
  std::vector<std::string> screens;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it a struct is dumped as raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << outcome.name;
}

class Outcomes : public ScreenLayoutEditorPageTest,
                 public ::testing::WithParamInterface<Outcome> {};

// One path for four outcomes: open by the route that fits the case, close by the toolbar, then
// check the message, the page state, the screens and the file. The checks common to all come
// first; those after them depend on whether the screen was new and whether it was saved.
TEST_P(Outcomes, ReachTheMainPageAndTheFileAndLeaveThePageEmpty) {
  const Outcome& outcome = GetParam();
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "2"));
  // The file as the application writes it, which is how the editor's own writes leave it.
  page.profile().Save();
  const std::string before = File();
  if (outcome.isNew) {
    // Through the screen menu, as the user goes.
    ASSERT_TRUE(UiActions::ClickToolbarItem(page, ScreensItemObjectName));
    ASSERT_TRUE(platform_.dialogs.Answer(NewScreenText));
  } else {
    page.EditScreen();
  }
  ASSERT_TRUE(EditorOpen());
  EXPECT_FALSE(platform_.dialogs.HasPending());
  // While the page is open there is no result yet. The -1 also shows that a code from an earlier
  // use would not be read as this one's.
  EXPECT_EQ(Editor().resultCode(), -1);
  EXPECT_EQ(Editor().isNew(), outcome.isNew);
  EXPECT_EQ(Editor().Title(),
            outcome.isNew ? std::string(NewScreenTitle) : std::string(EditScreenTitlePrefix) + "A");

  if (outcome.save) {
    Save();
  } else {
    Cancel();
  }
  EXPECT_EQ(codes_, std::vector<int>{outcome.code});
  EXPECT_EQ(Editor().resultCode(), outcome.code);
  EXPECT_EQ(ScreenNames(), outcome.screens);
  EXPECT_TRUE(platform_.navigation.ModalStack().empty());
  // Nothing of this use is kept for the next.
  EXPECT_EQ(Editor().screen(), nullptr);
  EXPECT_EQ(Editor().workingCopy(), nullptr);
  EXPECT_EQ(Editor().editor(), nullptr);
  // Closing controls act once per opening.
  Save();
  Cancel();
  // The two extra clicks reach a closed page. They must add no second code, or the main page would
  // handle one edit twice.
  EXPECT_EQ(codes_.size(), 1u);

  if (!outcome.save) {
    EXPECT_EQ(File(), before);
  }
  if (outcome.isNew && outcome.save) {
    // The new screen is shown, last, and stored under its element name.
    EXPECT_EQ(page.currentScreen(), 2);
    EXPECT_FALSE(page.Screen(2)->isHidden());
    EXPECT_EQ(Count("<" + std::string(ScreenTag) + "2 "), 1);
  }
  if (!outcome.isNew && outcome.save) {
    // Saving A puts its element behind B's but keeps the element name S0, so S1 now comes first in
    // the file. A missing S1 would give npos, the largest position, and fail here.
    EXPECT_LT(File().find("<S1"), File().find("<S0"));
  }
}

// A new screen gives 0 when saved and 2 when cancelled. An existing one gives 1 either way, so for
// those two cases only the order and the file tell the outcomes apart.
INSTANTIATE_TEST_SUITE_P(
    ScreenLayout, Outcomes,
    ::testing::Values(Outcome{"NewSaved", true, true, 0, {"A", "B", UnnamedScreenText}},
                      Outcome{"NewCancelled", true, false, 2, {"A", "B"}},
                      Outcome{"ExistingSaved", false, true, 1, {"B", "A"}},
                      Outcome{"ExistingCancelled", false, false, 1, {"A", "B"}}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// ---- Names ----

TEST_F(ScreenLayoutEditorPageTest, SavedNamesHaveUnderscoresForSpacesAndAnEmptyNameIsUnnamed) {
  struct Case {
    std::string typed;
    std::string saved;
  };
  // Blanks are not trimmed: two spaces become two underscores, and only a truly empty entry gets
  // the unnamed text. Hyphen and dot pass unchanged.
  const std::vector<Case> cases = {
      {"", UnnamedScreenText}, {"  ", "__"}, {"Two words", "Two_words"}, {"a-b.c", "a-b.c"}};
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "0"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    page.EditScreen();
    UiActions::TypeText(Editor().nameEntry(), c.typed);
    Save();
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{c.saved});
    // The same screen is edited in each round, so exactly one match also shows that the element of
    // the previous round did not stay in the file beside the new one.
    EXPECT_EQ(Count("name=\"" + c.saved + "\""), 1);
  }
}

TEST_F(ScreenLayoutEditorPageTest, EscapeCancelsAndReturnSaves) {
  struct Case {
    Qt::Key key;
    std::string name;
  };
  // The order matters, since both rounds use one page: Escape must still find the original "A",
  // and only then does Return store "Renamed".
  const Case cases[] = {{Qt::Key_Escape, "A"}, {Qt::Key_Return, "Renamed"}};
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "0"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.EditScreen();
    UiActions::TypeText(Editor().nameEntry(), "Renamed");
    UiActions::PressKey(Editor().nameEntry(), c.key);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{c.name});
    // The status line names the shown screen as it is now.
    EXPECT_EQ(page.statusLine().titleText().rfind(c.name + StatusNameSeparator, 0), 0u)
        << page.statusLine().titleText();
  }
}

// ---- Kinds and editors ----

TEST_F(ScreenLayoutEditorPageTest, SaveRebuildsTheScreenOfTheChosenKindLastAndShown) {
  // Screen B is edited because it sits in the middle: a rebuilt screen placed last then gives A,
  // C, B, which differs from both the old order and a move to the front.
  MainDisplayPage& page = Start(
      ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "0", "", 2, 2) + ScreenXml("S2", "C", "0"),
      1);
  page.EditScreen();
  UiActions::SelectIndex(Editor().kindPicker(), 2);
  UiActions::SelectIndex(Editor().orientationPicker(), 2);
  // Fetched after the kind is chosen, because choosing a kind replaces the editor and an earlier
  // pointer would name the old one.
  auto* editor = dynamic_cast<ColumnsLayoutEditor*>(Editor().editor());
  ASSERT_NE(editor, nullptr);
  editor->AddButton().click();
  // B starts with two panes and the button adds a third, so index 2 is the new pane. Its weight of
  // 3 has to come back as PaneTag2 in the file.
  editor->PaneWeightPicker(2).SetValue(3);
  Save();

  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "C", "B"}));
  PaneContainer& rebuilt = *page.Screen(2);
  EXPECT_NE(dynamic_cast<ColumnsPaneContainer*>(&rebuilt), nullptr);
  EXPECT_FALSE(rebuilt.isHidden());
  EXPECT_EQ(rebuilt.panes().size(), 3u);
  // The rebuilt screen must live on a section inside the profile's own tree. If it still used the
  // editor's working copy, later changes to it would never reach the file.
  EXPECT_EQ(rebuilt.section().parent(), page.profile().screensSection());
  EXPECT_EQ(page.currentScreen(), 2);
  const std::string file = File();
  // Position in the file gives the screen order, not the number in the element name: B stays S1
  // although it now follows S2.
  EXPECT_LT(file.find("<S2"), file.find("<S1"));
  EXPECT_NE(file.find("<S1 name=\"B\" kind=\"2\" orientation=\"2\""), std::string::npos);
  EXPECT_NE(file.find("<PaneTag2 weight=\"3\""), std::string::npos);
}

TEST_F(ScreenLayoutEditorPageTest, TheStoredScreenFollowsTheEditedShownScreenThroughTheSources) {
  struct Case {
    int shown;
    bool save;
    std::vector<std::string> screens;  // in order afterwards
    int current;
  };
  // A saved screen goes last, so of three screens it ends at index 2 wherever it began: editing A
  // gives B, C, A with 2 current. A cancelled edit of index 1 leaves the order and the index as
  // they were.
  const Case cases[] = {{0, true, {"B", "C", "A"}, 2},
                        {1, true, {"A", "C", "B"}, 2},
                        {2, true, {"A", "B", "C"}, 2},
                        {1, false, {"A", "B", "C"}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown) + (c.save ? " saved" : " cancelled"));
    MainDisplayPage& page = Start(
        ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "0") + ScreenXml("S2", "C", "0"), c.shown);
    // Kept by name, since after a save the index c.shown may belong to another screen.
    const std::string edited = page.ScreenName(c.shown);
    ASSERT_TRUE(UiActions::ClickToolbarItem(page, ScreensItemObjectName));
    ASSERT_TRUE(platform_.dialogs.Answer(EditScreenText));
    ASSERT_TRUE(EditorOpen());
    if (c.save) {
      Save();
    } else {
      Cancel();
    }
    EXPECT_EQ(ScreenNames(), c.screens);
    EXPECT_EQ(page.currentScreen(), c.current);
    // The page, the profile in memory and the file each hold a current index. All three are
    // checked, as a stale one would bring up a different screen when the display is next built
    // from the profile.
    EXPECT_EQ(page.profile().CurrentScreen(), c.current);
    EXPECT_EQ(Count("currentScreen=\"" + std::to_string(c.current) + "\""), 1);

    // The display runs again after the source list's OK, on the screen the user was looking at.
    ASSERT_TRUE(UiActions::ClickToolbarItem(page, SourcesItemObjectName));
    ASSERT_TRUE(
        UiActions::ClickToolbarItem(PageWiring::Of(page).sourceListPage(), SaveItemObjectName));
    ASSERT_TRUE(page.running());
    std::vector<std::string> shown;
    // Collects every screen that is not hidden instead of asking only the current one, so a second
    // screen left showing also fails.
    for (const PaneContainer* screen : page.screens()) {
      if (!screen->isHidden()) shown.push_back(screen->name());
    }
    EXPECT_EQ(shown, std::vector<std::string>{edited});
    // The page goes before the next round's Start builds another one, so two main pages never
    // share the fixture at once.
    page_.reset();
  }
}

TEST_F(ScreenLayoutEditorPageTest, SwitchingKindsStartsEachEditorFromTheStoredDivisions) {
  // Each pane is given as its weight and then the weights of its elements: here a pane of weight 1
  // with one element, and one of weight 2 with two.
  Start(ScreenSection("S0", "A", "2", {{"1", {"1"}}, {"2", {"1", "1"}}}));
  page_->EditScreen();
  auto* columns = dynamic_cast<ColumnsLayoutEditor*>(Editor().editor());
  ASSERT_NE(columns, nullptr);
  columns->AddButton().click();
  ASSERT_EQ(columns->PaneRowCount(), 3);

  UiActions::SelectIndex(Editor().kindPicker(), 0);
  EXPECT_NE(dynamic_cast<UniformLayoutEditor*>(Editor().editor()), nullptr);
  UiActions::SelectIndex(Editor().kindPicker(), 2);
  columns = dynamic_cast<ColumnsLayoutEditor*>(Editor().editor());
  ASSERT_NE(columns, nullptr);
  // The editor had grown to 3 rows before the switch. Back on columns it shows the 2 stored panes
  // again: an unsaved change in one editor is dropped on a switch, not carried over.
  EXPECT_EQ(columns->PaneRowCount(), 2);
  EXPECT_EQ(Editor().editorHost().count(), 1);
  // The layout count above sees only what the layout holds. This search goes through all
  // descendants, so it also finds an old editor that left the layout but is still a child of the
  // page.
  EXPECT_EQ(Editor().findChildren<LayoutEditorView*>().size(), 1);
}

TEST_F(ScreenLayoutEditorPageTest, OpeningOnAScreenOfAnotherKindLeavesExactlyOneEditor) {
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "2") + ScreenXml("S1", "B", "1"));
  page.EditScreen();
  Cancel();
  // The kind picker still holds 2 from A, so opening B must change it to 1, and that change must
  // not add a second editor beside the one opening builds.
  page.NextScreen();
  page.EditScreen();
  EXPECT_NE(dynamic_cast<RowsLayoutEditor*>(Editor().editor()), nullptr);
  EXPECT_EQ(Editor().kindPicker().SelectedIndex(), 1);
  EXPECT_EQ(Editor().editorHost().count(), 1);
  EXPECT_EQ(Editor().findChildren<LayoutEditorView*>().size(), 1);
}

// Counts the editors put into the page's editor host: each one built makes all its controls, and a
// listening reader is told of every one.
class EditorBuilds : public QObject {
 public:
  // Qt drops the filter by itself when this object is destroyed, so the counter may be gone before
  // the host.
  explicit EditorBuilds(QWidget& host) { host.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Qt sends ChildAdded to the parent. The cast sees the type the child has at that moment, so
    // an editor is recognised when it is added after its construction, while one still inside its
    // base constructor would not be. Other children fail the cast and are not counted.
    if (event->type() == QEvent::ChildAdded &&
        qobject_cast<LayoutEditorView*>(static_cast<QChildEvent*>(event)->child())) {
      ++count;
    }
    // The event is only watched; returning true would keep it from the host.
    return false;
  }
};

TEST_F(ScreenLayoutEditorPageTest, OpeningBuildsOneEditorWhetherOrNotTheKindChanges) {
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "1") + ScreenXml("S1", "B", "1") +
                                ScreenXml("S2", "C", "2") + ScreenXml("S3", "D", "7"));
  // ChildAdded goes to a widget, and the editor host is a layout, so the filter is set on the
  // layout's parent widget.
  EditorBuilds builds(*Editor().editorHost().parentWidget());
  // Rows first (the picker had none), rows again, then columns, then a kind outside the items.
  for (const char* name : {"A", "B", "C", "D"}) {
    SCOPED_TRACE(name);
    page.ShowScreen(page.IndexOfScreen(name));
    // Reset after the screen is shown, so the count covers the opening alone. The Cancel at the
    // end of a round is wiped by the next reset.
    builds.count = 0;
    page.EditScreen();
    EXPECT_EQ(builds.count, 1);
    EXPECT_EQ(Editor().findChildren<LayoutEditorView*>().size(), 1);
    Cancel();
  }
}

// The page is closed (disabled) between uses, and enabling a page tells a listening reader of
// every control inside: the editor, with a picker for every element, is built in an enabled page.
TEST_F(ScreenLayoutEditorPageTest, OpeningTellsAReaderOfNoStateOfTheEditorsControls) {
  MainDisplayPage& page =
      Start(ScreenSection("S0", "A", "1", {{"1", {"1", "2", "1"}}, {"2", {"1", "1"}}}));
  // The second round matters most: by then Cancel has closed the page, so opening has to enable it
  // again.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    AccessibleEvents events;
    page.EditScreen();
    ASSERT_NE(Editor().editor(), nullptr);
    int inside = 0;
    for (const auto& event : events.Of(QAccessible::StateChanged)) {
      QAccessibleInterface* node = QAccessible::accessibleInterface(event.id);
      auto* widget = node ? qobject_cast<QWidget*>(node->object()) : nullptr;
      // An event can name an object that no longer exists or that is no widget, hence the null
      // checks. isAncestorOf is false for the editor itself, so only the controls inside it are
      // counted.
      if (widget && Editor().editor()->isAncestorOf(widget)) ++inside;
    }
    EXPECT_EQ(inside, 0);
    Cancel();
  }
}

TEST_F(ScreenLayoutEditorPageTest, AnUnchangedSaveOfAGridKeepsEveryPanesElements) {
  // An uneven grid: the first pane has one element of weight 2, the second has three of weights 1,
  // 3 and 1. A save that rebuilt the panes from a single rows and columns choice would even this
  // out.
  MainDisplayPage& page =
      Start(ScreenSection("S0", "A", "0", {{"1", {"2"}}, {"1", {"1", "3", "1"}}}));
  page.EditScreen();
  Save();
  std::vector<std::vector<std::string>> captions;
  for (const auto& pane : page.Screen(0)->panes()) {
    captions.emplace_back();
    for (const DisplayElement* element : pane->elements()) {
      captions.back().push_back(element->caption());
    }
  }
  // One element in the first pane and three in the second make four captions, numbered on across
  // the panes. An element lost or moved would shift the grouping.
  EXPECT_EQ(captions, (std::vector<std::vector<std::string>>{
                          {"Caption1"}, {"Caption2", "Caption3", "Caption4"}}));
  EXPECT_EQ(Count("weight=\"3\""), 1);
}

// ---- Orientation ----

TEST_F(ScreenLayoutEditorPageTest, ChoosingAnOrientationTurnsAtOnceAndCancelTurnsBack) {
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "0", "1"));
  ClearRecords();
  page.EditScreen();
  // The picker had no selection: opening selects the screen's option and sends it.
  EXPECT_EQ(previews_, std::vector<std::string>{"1"});
  for (int option : {2, 0}) UiActions::SelectIndex(Editor().orientationPicker(), option);
  EXPECT_EQ(previews_, (std::vector<std::string>{"1", "2", "0"}));
  // Opening sends "1" and the two choices send "2" and "0". Each preview causes one turn, so the
  // display has moved before anything is saved.
  EXPECT_EQ(turns_, (std::vector<std::string>{"1", "2", "0"}));
  Cancel();
  // Only the last turn is compared: whatever passes in between, the display must end on the
  // orientation stored for the screen.
  EXPECT_EQ(turns_.back(), "1");
  EXPECT_EQ(Count("orientation=\"1\""), 1);

  // The picker kept "0" from the last use: opening again sends the screen's own option.
  previews_.clear();
  page.EditScreen();
  EXPECT_EQ(previews_, std::vector<std::string>{"1"});
}

TEST_F(ScreenLayoutEditorPageTest, CancelOfANewScreenTurnsBackToTheShownScreen) {
  MainDisplayPage& page = Start(ScreenXml("S0", "A", "0", "1"));
  page.NewScreen();
  UiActions::SelectIndex(Editor().orientationPicker(), 2);
  // Cleared after the new screen's orientation was chosen, so the single turn expected below can
  // only come from Cancel.
  ClearRecords();
  Cancel();
  EXPECT_EQ(turns_, std::vector<std::string>{"1"});
  EXPECT_EQ(page.ScreenCount(), 1);
}

TEST_F(ScreenLayoutEditorPageTest, StoredKindAndOrientationOutsideTheItemsAreKept) {
  MainDisplayPage& page = Start(ScreenXml("S0", "B", "1", "1") + ScreenXml("S1", "Odd", "7", "5"));
  // Opening and cancelling B first leaves both pickers on item 1. Without that, a selection of -1
  // on the next screen could just be the pickers' untouched state.
  page.EditScreen();
  Cancel();
  page.NextScreen();
  ClearRecords();
  page.EditScreen();
  EXPECT_EQ(Editor().kindPicker().SelectedIndex(), -1);
  EXPECT_EQ(Editor().orientationPicker().SelectedIndex(), -1);
  // No item matches the stored 5, so there is no option to send and the display is not turned by
  // opening.
  EXPECT_TRUE(previews_.empty());
  // A kind that no item stands for falls back to the uniform editor, so there is still something
  // to edit and save.
  EXPECT_NE(dynamic_cast<UniformLayoutEditor*>(Editor().editor()), nullptr);
  Save();
  EXPECT_EQ(codes_, std::vector<int>{ScreenEditedResult::ScreenSaved});
  EXPECT_NE(File().find("name=\"Odd\" kind=\"7\" orientation=\"5\""), std::string::npos);
  // The pickers read -1 here. Save has to write the stored 7 and 5 back and not the selection,
  // which would destroy values the pickers cannot show.
  EXPECT_EQ(File().find("\"-1\""), std::string::npos);
  // Odd is already the last of two screens, so after the save it is still at index 1.
  EXPECT_EQ(page.Screen(1)->kind(), 7);
}

// ---- A Save whose profile cannot be written ----

// A profile that cannot be written: its check refuses it before anything is written, or the file
// itself refuses the write.
enum class SaveFailure { InvalidSourceName, BlockedFile };

class FailingSaves : public ScreenLayoutEditorPageTest,
                     public ::testing::WithParamInterface<SaveFailure> {};

// A failed save must leave no trace: no message, the page still open, and screens, sections and
// file order as before. Then the cause is removed and the same open page saves, which shows that
// the failed attempt kept the user's edit.
TEST_P(FailingSaves, KeepEveryScreenInMemoryAndFileAndThePageOpen) {
  MainDisplayPage& page = Start(
      ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "0", "", 2, 1) + ScreenXml("S2", "C", "0"),
      1);
  page.EditScreen();
  // The kind is changed so that the save has a different screen to build; the checks below then
  // show that the old one is still in place.
  UiActions::SelectIndex(Editor().kindPicker(), 1);
  const std::string before = File();
  DataSource& source = *page.profile().Sources().at(0);
  const std::string name = source.Name();
  if (GetParam() == SaveFailure::InvalidSourceName) {
    source.SetName("not a name");
  } else {
    ConfigTestKit::BlockWrites(FilePath());
  }
  Save();

  ASSERT_TRUE(platform_.dialogs.HasPending());
  EXPECT_EQ(platform_.dialogs.Front().title, ErrorAlertTitle);
  EXPECT_TRUE(EditorOpen());
  EXPECT_TRUE(codes_.empty());
  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "B", "C"}));
  for (const auto& screen : page.screens()) {
    EXPECT_FALSE(screen->detached());
    // Each section must still hang in the profile's tree. A screen whose section was taken out by
    // the failed attempt would be missing from the next successful write.
    EXPECT_EQ(screen->section().parent(), page.profile().screensSection());
  }
  EXPECT_EQ(page.profile().ScreenCount(), 3);
  EXPECT_EQ(page.Screen(1)->panes().size(), 2u);
  EXPECT_STREQ(page.profile().GetScreenSection(1).attribute("name").value(), "B");
  if (GetParam() == SaveFailure::InvalidSourceName) {
    // Compared only for the refused name, where the file was never touched. In the blocked case
    // the path itself is what prevents writing, so there is no earlier text to compare.
    EXPECT_EQ(File(), before);
    source.SetName(name);
  } else {
    // remove_all clears whatever blocks the path, even a directory with contents, which a plain
    // remove would refuse.
    std::filesystem::remove_all(FilePath());
  }

  // Once the profile can be written again, the same Save writes every screen.
  platform_.dialogs.Accept();
  Save();
  // Exactly one code after two saves: the failed one reported nothing.
  EXPECT_EQ(codes_, std::vector<int>{ScreenEditedResult::ScreenSaved});
  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(Count("<S0 "), 1);
  EXPECT_EQ(Count("<S1 "), 1);
  EXPECT_EQ(Count("<S2 "), 1);
  EXPECT_LT(File().find("<S2 "), File().find("<S1 "));
}

INSTANTIATE_TEST_SUITE_P(ScreenLayout, FailingSaves,
                         ::testing::Values(SaveFailure::InvalidSourceName,
                                           SaveFailure::BlockedFile),
                         [](const ::testing::TestParamInfo<SaveFailure>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and each must be unique within the suite.
                           return info.param == SaveFailure::InvalidSourceName
                                      ? std::string("InvalidSourceName")
                                      : std::string("BlockedFile");
                         });

// ---- Review images ----

TEST_F(ScreenLayoutEditorPageTest, EveryPickerOfEachEditorIsHeardAsItsLabelAndItsItem) {
  MainDisplayPage& page =
      Start(ScreenSection("S0", "Grid", "0", {{"1", {"1", "1"}}, {"1", {"1", "1"}}}) +
            ScreenSection("S1", "Rows", "1", {{"1", {"1", "2"}}, {"2", {"1", "1", "1"}}}) +
            ScreenSection("S2", "Columns", "2", {{"2", {"1"}}, {"1", {"3", "1"}}}));
  // Each editor's pickers by name and what a reader says for each: the caption shown above a
  // captioned picker, which the reader is told labels it; else the picker's own name, which says
  // which pane and element it sets, as there is no caption on screen for it.
  using Names = std::map<std::string, std::string>;
  struct Case {
    Names captioned;
    Names own;
  };
  const Names form = {{"kindPicker", "Layout"}, {"orientationPicker", "Orientation"}};
  const Case cases[] = {
      {{{"kindPicker", "Layout"},
        {"orientationPicker", "Orientation"},
        {"rowsPicker", "Rows"},
        {"columnsPicker", "Columns per row"}},
       {}},
      {form,
       {{"elementCountPicker0", "Pane 1, elements"},
        {"paneWeightPicker0", "Pane 1, weight"},
        {"elementWeightPicker0_0", "Pane 1, weight of element 1"},
        {"elementWeightPicker0_1", "Pane 1, weight of element 2"},
        {"elementCountPicker1", "Pane 2, elements"},
        {"paneWeightPicker1", "Pane 2, weight"},
        {"elementWeightPicker1_0", "Pane 2, weight of element 1"},
        {"elementWeightPicker1_1", "Pane 2, weight of element 2"},
        {"elementWeightPicker1_2", "Pane 2, weight of element 3"}}},
      {form,
       {{"elementCountPicker0", "Pane 1, elements"},
        {"paneWeightPicker0", "Pane 1, weight"},
        {"elementWeightPicker0_0", "Pane 1, weight of element 1"},
        {"elementCountPicker1", "Pane 2, elements"},
        {"paneWeightPicker1", "Pane 2, weight"},
        {"elementWeightPicker1_0", "Pane 2, weight of element 1"},
        {"elementWeightPicker1_1", "Pane 2, weight of element 2"}}},
  };
  // Rows shows how the expected names add up: its panes have 2 and 3 elements, and each pane has a
  // count and a weight picker, so 4 + 5 = 9 own names, plus the 2 captioned ones of the form.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Editor().Setup(*page.Screen(i), false);
    Names heardAs, captionedBy;
    for (Picker* picker : Editor().findChildren<Picker*>()) {
      // The page is set up without being shown, so isVisible would be false for every picker.
      // isVisibleTo asks whether the picker would show if the page did, and skips those hidden
      // within it.
      if (!picker->isVisibleTo(&Editor())) continue;
      const ScreenReader::Heard said = ScreenReader::Hear(*picker);
      const std::string name = picker->objectName().toStdString();
      heardAs[name] = said.label.toStdString();
      const QStringList captions = ScreenReader::CaptionsOf(*picker);
      // A picker without a caption gets no entry at all, so comparing this map also proves that
      // the pickers in the own list have none.
      if (!captions.isEmpty()) captionedBy[name] = captions.join(' ').toStdString();
      EXPECT_EQ(said.role.toStdString(), "combo box") << name;
      EXPECT_EQ(said.value, picker->currentText()) << name;
      EXPECT_FALSE(said.value.isEmpty()) << name;
    }
    Names all = cases[i].own;
    all.insert(cases[i].captioned.begin(), cases[i].captioned.end());
    // Whole maps are compared, so a missing picker, an extra one and a wrong label each fail.
    EXPECT_EQ(heardAs, all);
    EXPECT_EQ(captionedBy, cases[i].captioned);
    Cancel();
  }
}

TEST_F(ScreenLayoutEditorPageTest, RendersEachEditorForReview) {
  MainDisplayPage& page =
      Start(ScreenSection("S0", "Grid", "0", {{"1", {"1", "1", "1"}}, {"1", {"1", "1", "1"}}}) +
            ScreenSection("S1", "Rows", "1", {{"1", {"1", "2"}}, {"2", {"1", "1", "1"}}}) +
            ScreenSection("S2", "Columns", "2", {{"2", {"1"}}, {"1", {"3", "1"}}, {"1", {"1"}}}));
  for (int i = 0; i < 3; ++i) {
    // Set up without the push, so that the page keeps the size it is rendered at.
    Editor().Setup(*page.Screen(i), false);
    const std::string path = Artifacts::RenderToPng(
        Editor(), "ScreenLayoutEditor-" + page.ScreenName(i), QSize(800, 600));
    ASSERT_FALSE(path.empty());
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 0);
    // A control without a name would be silent to a screen reader; the list returned names the
    // offenders in the failure.
    EXPECT_EQ(ControlNames::Unnamed(Editor()), std::vector<std::string>{}) << i;
    const QSize preview = Editor().previewSurface().minimumSize();
    EXPECT_GT(preview.width(), 0);
    EXPECT_GT(preview.height(), 0);
    // Empties the page before the next Setup, as closing does in normal use.
    Cancel();
  }
}

}  // namespace
