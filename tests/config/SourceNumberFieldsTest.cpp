// The number fields of the source editor's protocol panel, through the editor opened from the real
// source list over real profile files: the port takes only digits, and a Save with a port or a
// typed device id that is no whole number is refused with an alert naming the field, the editor
// staying open and the source untouched.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "link/LinkState.h"
#include "link/ProtocolSource.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

namespace {

class SourceNumberFieldsTest : public ConfigPageTest {
 protected:
  void SetUp() override {
    port_ = AppTestKit::FreePortPair();
    Start({{.sources = {{"S0", port_, 0, true, "7"}, {"S1", AppTestKit::FreePortPair(), 1}}}});
  }
  static ProtocolSourcePanel& Panel(SourceEditorPage& editor) {
    return dynamic_cast<ProtocolSourcePanel&>(*editor.panel());
  }

  int port_ = 0;
};

TEST_F(SourceNumberFieldsTest, APortOrATypedDeviceIdThatIsNoWholeNumberRefusesTheSave) {
  const std::string port = PortCaption;
  const std::string device = DeviceIdCaption;
  struct Case {
    bool portField;
    std::string typed;
    std::vector<std::string> seen;  // ids the source has shown while online
    std::string refusal;            // "": the Save goes through
  };
  const std::vector<Case> cases = {
      {true, "", {}, port + NotAWholeNumberText},
      {true, "1" + std::string(20, '0'), {}, port + NotAWholeNumberText},
      {false, "abc", {}, device + NotAWholeNumberText},
      {false, "-", {}, device + NotAWholeNumberText},
      {false, " 9", {}, device + NotAWholeNumberText},
      {false, "12", {}, ""},
      // Empty: the single id seen, or none, as the panel's Apply decides.
      {false, "", {}, ""},
      // Ids arrive as text: one the source shows is taken as it is.
      {false, "dev", {"dev", "8"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.portField ? "port \"" : "device id \"") + c.typed + "\"");
    const std::string file = FileText();
    SourceEditorPage& editor = EditSource(0);
    ProtocolSource& source = *editor.source();
    source.SetDeviceId("7");
    if (!c.seen.empty()) {
      source.SeenDeviceIds() = c.seen;
      source.SetState(LinkState::Online);
      Panel(editor).Refresh();
    }
    QLineEdit& field = c.portField ? Panel(editor).portEntry() : Panel(editor).deviceIdEntry();
    UiActions::TypeText(field, c.typed);
    ASSERT_EQ(field.text().toStdString(), c.typed);
    editor.OnSaveClicked();
    if (c.refusal.empty()) {
      EXPECT_FALSE(platform_.dialogs.HasPending());
      EXPECT_TRUE(editor.closed());
      EXPECT_EQ(source.DeviceId(), c.typed);
      continue;
    }
    EXPECT_EQ(DialogTitle(), SourceEditorAlertTitle);
    EXPECT_EQ(DialogMessage(), c.refusal);
    Answer(ConfirmButtonText);
    EXPECT_EQ(Editor(), &editor);
    EXPECT_FALSE(editor.closed());
    EXPECT_EQ(source.DeviceId(), "7");
    EXPECT_EQ(source.Port(), port_);
    EXPECT_EQ(FileText(), file);
    editor.OnCancelClicked();
  }
}

TEST_F(SourceNumberFieldsTest, ThePortTakesOnlyDigitsAlsoOnPaste) {
  SourceEditorPage& editor = EditSource(0);
  QLineEdit& entry = Panel(editor).portEntry();
  for (const char* refused : {"abc", "-1", "12.5", "2000x"}) {
    UiActions::TypeText(entry, refused);
    EXPECT_EQ(entry.text().toStdString(), std::to_string(port_)) << refused;
  }
  UiActions::TypeText(entry, "2000");
  EXPECT_EQ(entry.text().toStdString(), "2000");
}

TEST_F(SourceNumberFieldsTest, WhatAFieldShowsIsWhatSaveWritesTypedOrSetAccessibly) {
  const std::string port = PortCaption;
  const std::string device = DeviceIdCaption;
  for (const bool portField : {true, false}) {
    for (const UiActions::EntryWay way : UiActions::kEntryWays) {
      // A typed non-number is what the keyboard lets through; set accessibly, anything.
      const std::string noNumber = way == UiActions::EntryWay::Typed && portField ? "" : "abc";
      for (const bool number : {true, false}) {
        // Other numbers for each way, so that every Save changes the field.
        const std::string id = way == UiActions::EntryWay::Typed ? "12" : "13";
        const std::string text = !number     ? noNumber
                                 : portField ? std::to_string(AppTestKit::FreePortPair())
                                             : id;
        SCOPED_TRACE((portField ? port : device) + " " + UiActions::NameOf(way) + " \"" + text +
                     "\"");
        const std::string file = FileText();
        SourceEditorPage& editor = EditSource(0);
        QLineEdit& field = portField ? Panel(editor).portEntry() : Panel(editor).deviceIdEntry();
        ASSERT_TRUE(UiActions::Enter(field, text, way));
        ASSERT_EQ(field.text().toStdString(), text);
        ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
        if (!number) {
          EXPECT_EQ(DialogTitle(), SourceEditorAlertTitle);
          EXPECT_EQ(DialogMessage(), (portField ? port : device) + NotAWholeNumberText);
          Answer(ConfirmButtonText);
          EXPECT_EQ(Editor(), &editor);
          UiActions::ClickToolbarItem(editor, CancelItemObjectName);
          EXPECT_EQ(FileText(), file);
          continue;
        }
        EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
        EXPECT_TRUE(editor.closed());
        if (portField) {
          EXPECT_TRUE(List().sources().Items()[0]->IsListening());
        }
        ASSERT_TRUE(UiActions::ClickToolbarItem(List(), SaveItemObjectName));
        EXPECT_NE(FileText().find((portField ? "port=\"" : "deviceId=\"") + text + "\""),
                  std::string::npos);
        page_->OnSourcesClicked();
      }
    }
  }
}

}  // namespace
