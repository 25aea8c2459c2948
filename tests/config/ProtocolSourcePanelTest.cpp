// The protocol panel inside a real editor over real profile files: the port that the apply button
// takes or refuses, and the device id that Apply sets from the ids seen.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "display/DisplayTexts.h"
#include "link/LinkState.h"
#include "link/ProtocolSource.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

namespace {

class ProtocolSourcePanelTest : public ConfigPageTest {
 protected:
  void SetUp() override {
    firstPort_ = AppTestKit::FreePortPair();
    secondPort_ = AppTestKit::FreePortPair();
    Start({{.sources = {{"S0", firstPort_, 0}, {"S1", secondPort_, 1}}}});
    editor_ = &EditSource(0);
    panel_ = dynamic_cast<ProtocolSourcePanel*>(editor_->panel());
    ASSERT_NE(panel_, nullptr);
  }
  ProtocolSource& Edited() const { return *editor_->source(); }
  void ApplyPort(const std::string& text) {
    UiActions::TypeText(panel_->portEntry(), text);
    UiActions::ClickButton(panel_->applyPortButton());
  }
  // The source online with these ids seen, refreshed into the panel.
  void See(const std::vector<std::string>& ids) {
    Edited().SeenDeviceIds() = ids;
    Edited().SetState(LinkState::Online);
    panel_->Refresh();
  }

  int firstPort_ = 0;
  int secondPort_ = 0;
  SourceEditorPage* editor_ = nullptr;
  ProtocolSourcePanel* panel_ = nullptr;
};

TEST_F(ProtocolSourcePanelTest, PortTextsAreAppliedOrRefusedWithTheRangeAlert) {
  struct Case {
    std::string text;
    int applied;  // 0: refused
  };
  const Case cases[] = {{"1024", 1024},     {"65535", 65535}, {" 2000 ", 2000}, {"1023", 0},
                        {"65536", 0},       {"-1", 0},        {"", 0},          {"abc", 0},
                        {"99999999999", 0}, {"+3000", 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("port text \"" + c.text + "\"");
    const int before = Edited().Port();
    // Set as code would: the port's keyboard lets no blank, sign or letter in.
    panel_->portEntry().setText(QString::fromStdString(c.text));
    UiActions::ClickButton(panel_->applyPortButton());
    if (c.applied != 0) {
      EXPECT_FALSE(platform_.dialogs.HasPending());
      EXPECT_EQ(Edited().Port(), c.applied);
      EXPECT_EQ(panel_->portEntry().text().toStdString(), std::to_string(c.applied));
      EXPECT_TRUE(Edited().IsRunning());
      EXPECT_TRUE(panel_->deviceIdEntry().text().isEmpty());
    } else {
      EXPECT_EQ(DialogTitle(), PortAlertTitle);
      EXPECT_EQ(DialogMessage(), PortRangeText);
      Answer(ConfirmButtonText);
      EXPECT_EQ(Edited().Port(), before);
      // The entry shows the port of binding time, even after an earlier change was applied.
      EXPECT_EQ(panel_->portEntry().text().toStdString(), std::to_string(firstPort_));
    }
  }
}

TEST_F(ProtocolSourcePanelTest, APortOfAnotherSourceIsRefusedAndItsOwnIsAppliedAgain) {
  ApplyPort(std::to_string(secondPort_));
  EXPECT_EQ(DialogMessage(), PortUsedText);
  Answer(ConfirmButtonText);
  EXPECT_EQ(Edited().Port(), firstPort_);

  Edited().SeenDeviceIds() = {"4"};
  ApplyPort(std::to_string(firstPort_));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_TRUE(Edited().SeenDeviceIds().empty());
  EXPECT_TRUE(panel_->deviceIdEntry().text().isEmpty());
  EXPECT_EQ(Edited().state(), LinkState::Online);
}

TEST_F(ProtocolSourcePanelTest, ApplyTakesTheSingleIdSeenAndOtherwiseTheEntry) {
  struct Case {
    std::vector<std::string> seen;
    std::string typed;  // "-": the entry as the port change left it (empty)
    std::string expected;
  };
  const Case cases[] = {
      {{}, "-", ""},     {{"7"}, "-", "7"}, {{"7", "8"}, "-", ""}, {{"7", "8"}, "8", "8"},
      {{"7"}, "9", "7"}, {{"7"}, "1", "1"},  // the entry equals the source's id: nothing is adopted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed " + c.typed);
    Edited().SetDeviceId("1");
    ApplyPort(std::to_string(firstPort_));
    See(c.seen);
    EXPECT_EQ(panel_->DeviceIds(), c.seen);
    if (c.typed != "-") UiActions::TypeText(panel_->deviceIdEntry(), c.typed);
    panel_->Apply();
    EXPECT_EQ(Edited().DeviceId(), c.expected);
  }
}

TEST_F(ProtocolSourcePanelTest, APortChangeEmptiesTheShownIdsWithTheSeenOnes) {
  See({"7"});
  ASSERT_EQ(panel_->DeviceIds(), std::vector<std::string>{"7"});
  ApplyPort(std::to_string(firstPort_));
  EXPECT_TRUE(panel_->DeviceIds().empty());

  // A device seen on the new port before any refresh is never confused with the old one.
  Edited().SeenDeviceIds() = {"9"};
  panel_->Apply();
  EXPECT_EQ(Edited().DeviceId(), "");
  Edited().SetDeviceId("1");
  See({"9"});
  panel_->Apply();
  EXPECT_EQ(Edited().DeviceId(), "9");
}

TEST_F(ProtocolSourcePanelTest, IdsShowOnlyWhileOnlineAndAPickedOneFillsTheEntry) {
  See({"7", "8"});
  EXPECT_EQ(panel_->deviceIdList().RowCount(), 2);
  EXPECT_EQ(panel_->statusLabel().text().toStdString(),
            ListeningOnText + std::to_string(firstPort_));
  panel_->deviceIdList().TapRow(1);
  EXPECT_EQ(panel_->deviceIdEntry().text().toStdString(), "8");

  Edited().SetState(LinkState::Failed);
  panel_->Refresh();
  EXPECT_TRUE(panel_->DeviceIds().empty());
  EXPECT_EQ(panel_->deviceIdList().RowCount(), 0);

  Edited().SeenDeviceIds().clear();
  Edited().SetState(LinkState::Online);
  panel_->Refresh();
  EXPECT_EQ(panel_->statusLabel().text().toStdString(),
            NoDeviceSeenText + (ListeningOnText + std::to_string(firstPort_)));
}

TEST_F(ProtocolSourcePanelTest, CancelPutsNameIdAndPortBackWithoutARestart) {
  UiActions::TypeText(editor_->nameEntry(), "Renamed");
  const int applied = AppTestKit::FreePortPair();
  ApplyPort(std::to_string(applied));
  UiActions::TypeText(panel_->deviceIdEntry(), "5");
  ProtocolSource& source = Edited();
  editor_->OnCancelClicked();
  EXPECT_EQ(source.Name(), "S0");
  EXPECT_EQ(source.Port(), firstPort_);
  EXPECT_EQ(source.DeviceId(), "1");
  // It keeps listening on the applied port until it is next started.
  EXPECT_TRUE(source.IsRunning());
  EXPECT_TRUE(Pump([&] { return !ConfigTestKit::PortIsFree(applied); }));
}

}  // namespace
