// The source editor over real profile files, opened from the real source list: its checks, what
// Save and Cancel do to the source, and who owns a new source.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigMessages.h"
#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "link/LinkState.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "link/XmlName.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

namespace {

class SourceEditorPageTest : public ConfigPageTest {
 protected:
  void SetUp() override {
    firstPort_ = AppTestKit::FreePortPair();
    // The ids 0 and 3 leave a gap, so a new source's id can be told apart from the number of
    // sources (2) and from the first unused id (1).
    Start({{.sources = {{"S0", firstPort_, 0}, {"S1", AppTestKit::FreePortPair(), 3}}}});
  }
  // The cast to a reference throws when the editor shows another kind of panel, so a test stops
  // there instead of using a wrong pointer.
  ProtocolSourcePanel& Panel(SourceEditorPage& editor) const {
    return dynamic_cast<ProtocolSourcePanel&>(*editor.panel());
  }
  // Goes through the panel's entry and button as a user would, unlike a direct SetPort on the
  // source.
  void ApplyPort(SourceEditorPage& editor, int port) {
    UiActions::TypeText(Panel(editor).portEntry(), std::to_string(port));
    UiActions::ClickButton(Panel(editor).applyPortButton());
  }

  // S0's port as the profile was started with, kept so a test that moves S0 to another port can
  // put it back.
  int firstPort_ = 0;
};

TEST_F(SourceEditorPageTest, ANewSourceHasAValidNumberedNameAFreshIdAndTheDefaultPort) {
  SourceEditorPage& editor = AddSource();
  ASSERT_TRUE(editor.IsNewSource());
  ProtocolSource& source = *editor.source();
  EXPECT_EQ(source.Name(), NewSourceNamePrefix + std::string("2"));
  EXPECT_TRUE(IsValidXmlName(source.Name()));
  // One above the highest id in use: 3 + 1.
  EXPECT_EQ(source.Id(), 4);
  EXPECT_EQ(source.Port(), NewSourcePort);
  EXPECT_EQ(editor.nameEntry().text().toStdString(), source.Name());
  EXPECT_TRUE(editor.enabledSwitch().isChecked());
  EXPECT_EQ(editor.typePicker().SelectedIndex(), 0);
  // Not in the profile's list until the source list is saved.
  EXPECT_EQ(page_->profile().Sources().size(), 2u);
}

TEST_F(SourceEditorPageTest, ItsControlsAreHeardByTheirCaptionsAndValues) {
  SourceEditorPage& editor = AddSource();
  // Joins label, role and value into one string, so a single comparison covers all three and a
  // failure prints them together.
  const auto said = [](QWidget& control) {
    const ScreenReader::Heard heard = ScreenReader::Hear(control);
    return (heard.label + " | " + heard.role + " | " + heard.value).toStdString();
  };
  EXPECT_EQ(said(editor.typePicker()), std::string(SourceKindCaption) + " | combo box | " +
                                           editor.typePicker().SelectedItem());
  EXPECT_EQ(said(editor.nameEntry()),
            std::string(SourceNameCaption) + " | text | " + editor.source()->Name());
  EXPECT_EQ(said(editor.enabledSwitch()), std::string(EnabledCaption) + " | check box | checked");
  EXPECT_EQ(ControlNames::Unnamed(editor), std::vector<std::string>{});
}

TEST_F(SourceEditorPageTest, SaveRefusesTheFirstFailingCheckAndChangesNothing) {
  struct Case {
    std::string name;
    bool usedPort;
    const char* message;
  };
  // "Source 2" fails for its space and "1x" for its leading digit, as XML names allow neither. The
  // last case breaks two rules at once, a used name and a used port, and expects the name's
  // message: the name is checked before the port.
  const Case cases[] = {{"", false, EmptyNameText},     {"Source 2", false, InvalidNameText},
                        {"1x", false, InvalidNameText}, {"S1", false, NameUsedText},
                        {"Fine", true, PortUsedText},   {"S1", true, NameUsedText}};
  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    SourceEditorPage& editor = EditSource(0);
    ProtocolSource& source = *editor.source();
    // Set straight on the source, past the panel, so that the clash with S1 is already there when
    // Save runs its checks.
    if (c.usedPort) source.SetPort(ProfileSource(1).Port());
    UiActions::TypeText(editor.nameEntry(), c.name);
    editor.OnSaveClicked();
    EXPECT_EQ(DialogTitle(), SourceEditorAlertTitle);
    EXPECT_EQ(DialogMessage(), c.message);
    // The alert is answered first; then the same editor must still be open and the source must
    // still have its old name, although the entry holds the refused one.
    Answer(ConfirmButtonText);
    EXPECT_EQ(Editor(), &editor);
    EXPECT_EQ(source.Name(), "S0");
    editor.OnCancelClicked();
    // Puts S0 back on its own port, so that a clash made for one case does not carry over into the
    // next.
    source.SetPort(firstPort_);
  }
}

TEST_F(SourceEditorPageTest, SaveOfADisabledSourceStopsItAndOfAnEnabledOneRestartsIt) {
  SourceEditorPage& editor = EditSource(0);
  // Stays valid across both editors below: Save changes the listed source in place, so the second
  // editor's new name shows through this same reference.
  ProtocolSource& source = *editor.source();
  UiActions::SetChecked(editor.enabledSwitch(), false);
  editor.OnSaveClicked();
  EXPECT_FALSE(source.Enabled());
  EXPECT_FALSE(source.IsRunning());
  EXPECT_EQ(source.state(), LinkState::Off);
  EXPECT_EQ(platform_.navigation.TopPage(), &List());
  EXPECT_FALSE(editor.TimerActive());

  SourceEditorPage& again = EditSource(0);
  UiActions::SetChecked(again.enabledSwitch(), true);
  UiActions::TypeText(again.nameEntry(), "Renamed");
  again.OnSaveClicked();
  EXPECT_EQ(source.Name(), "Renamed");
  EXPECT_TRUE(source.IsRunning());
  EXPECT_EQ(source.state(), LinkState::Online);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Renamed", "S1"}));
}

TEST_F(SourceEditorPageTest, CancelOfANewSourceDestroysItAndFreesItsPortAtOnce) {
  SourceEditorPage& editor = AddSource();
  const int port = AppTestKit::FreePortPair();
  ApplyPort(editor, port);
  // Waits until the port is really taken. Without this, the later check that it is free could pass
  // for a port that was never opened.
  ASSERT_TRUE(Pump([port] { return !ConfigTestKit::PortIsFree(port); }));
  // A weak token is kept instead of the source's address, because after Cancel the source is gone
  // and reading through a pointer to it would be undefined.
  const std::weak_ptr<const bool> alive = editor.source()->AliveToken();
  editor.OnCancelClicked();
  EXPECT_TRUE(alive.expired());
  // Checked without pumping events first: the port has to be free by the time Cancel returns, not
  // some rounds later.
  EXPECT_TRUE(ConfigTestKit::PortIsFree(port));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S0", "S1"}));
  EXPECT_EQ(platform_.navigation.TopPage(), &List());
}

TEST_F(SourceEditorPageTest, ThePanelsStateMessagesNeverListASource) {
  SourceEditorPage& editor = AddSource();
  ApplyPort(editor, AppTestKit::FreePortPair());
  Tick();  // the panel announces the new source's state
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S0", "S1"}));
  editor.OnCancelClicked();
  // Ticks once more after the editor has closed, so that a late state message adding the source to
  // the list would show.
  Tick();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S0", "S1"}));
}

TEST_F(SourceEditorPageTest, SaveActsOnceAndTheTimerEndsWithThePage) {
  int messages = 0;
  // The handler refers to the counter, which is declared first and so outlives the subscription.
  Subscription counted = platform_.hub.Subscribe(
      SourceChangedMessage, [&](SourceEditorPage&, DataSource* const&) { ++messages; });
  SourceEditorPage& editor = AddSource();
  ApplyPort(editor, AppTestKit::FreePortPair());
  // Counted while the editor is open, so its own timer is included and the number must drop by
  // exactly one once the page closes.
  const int timersOpen = platform_.timer.ActiveCount();
  editor.OnSaveClicked();
  // The repeated Save and the Cancel reach an editor that has already saved, with no events
  // processed in between. Neither may send a second message, and Cancel must not destroy the
  // source as it does for an unsaved one.
  editor.OnSaveClicked();
  editor.OnCancelClicked();
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(platform_.timer.ActiveCount(), timersOpen - 1);
  // The list took the new source over: it outlives the editor.
  EXPECT_EQ(ListedNames().size(), 3u);
  // Lets work queued by the closing editor run before ownership is checked, so a source torn down
  // along with its page would be noticed here.
  ProcessEvents();
  EXPECT_TRUE(List().sources().Owns(*List().sources().Items().back()));
  EXPECT_TRUE(List().sources().Items().back()->IsRunning());
}

}  // namespace
