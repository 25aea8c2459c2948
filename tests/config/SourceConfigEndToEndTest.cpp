// From a profile without auto-start to live values: a new source on a free port, the fake
// instrument sending as device "7" on it over real UDP, the panel listing "7", the editor's Save
// adopting it, the list's Save writing the profile, and the display showing the values.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"
#include "tools/FakeInstrument.h"

namespace {

const std::vector<std::string> kChannels = {"Channel1", "Channel2", "Channel3", "Channel4"};

class SourceConfigEndToEndTest : public ConfigPageTest {};

TEST_F(SourceConfigEndToEndTest, ANewSourceAdoptsTheDeviceSeenAndTheDisplayShowsItsValues) {
  // The screen's elements are bound to source id 0: in a profile without sources the new source
  // gets that id.
  Start({{.sources = {}}});
  ASSERT_EQ(platform_.navigation.TopPage(), &List());

  SourceEditorPage& editor = AddSource();
  EXPECT_EQ(editor.source()->Id(), 0);
  auto& panel = dynamic_cast<ProtocolSourcePanel&>(*editor.panel());
  const int port = AppTestKit::FreePortPair();
  UiActions::TypeText(panel.portEntry(), std::to_string(port));
  UiActions::ClickButton(panel.applyPortButton());
  ASSERT_FALSE(platform_.dialogs.HasPending());

  FakeInstrument instrument(port);
  ASSERT_TRUE(Pump([&] {
    instrument.SendNames("7", kChannels);
    Tick();
    return panel.DeviceIds() == std::vector<std::string>{"7"};
  }));
  editor.OnSaveClicked();
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  ASSERT_EQ(List().sources().Count(), 1);
  EXPECT_EQ(List().sources().Items()[0]->DeviceId(), "7");

  List().OnSaveClicked();
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  const std::string file = FileText();
  EXPECT_NE(file.find("port=\"" + std::to_string(port) + "\""), std::string::npos);
  EXPECT_NE(file.find("deviceId=\"7\""), std::string::npos);
  ASSERT_TRUE(page_->running());

  DisplayElement& element = *page_->Screen(0)->panes().at(0)->elements().at(0);
  ASSERT_TRUE(Pump([&] {
    instrument.SendNames("7", kChannels);
    instrument.SendValues("7", {12.5, 3, 7.25, 42});
    return element.value() == 12.5;
  }));
  EXPECT_FALSE(element.text().empty());
}

}  // namespace
