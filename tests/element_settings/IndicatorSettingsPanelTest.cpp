// The indicator panel over a real indicator bound to a real source.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "SettingsTestKit.h"
#include "display/IndicatorElement.h"
#include "element_settings/IndicatorSettingsPanel.h"
#include "element_settings/TextPickerPage.h"
#include "platform/testkit/UiActions.h"

namespace {

class IndicatorSettingsPanelTest : public SettingsTest {
 protected:
  // Heading is the element's own channel at index 0, which puts Roll at 1, Pitch at 2 and Slip at
  // 3; the index checks below rest on this order. The source goes in between Prepare and Build.
  // Each call replaces the fixture, so a reference from an earlier call no longer holds.
  IndicatorElement& Indicator(const std::string& extra) {
    Prepare(Element("ElementTag0", IndicatorElement::TypeCode, "Heading", extra));
    AddSource(0, {"Heading", "Roll", "Pitch", "Slip"}, {90, 15, -5, 2});
    Build();
    return As<IndicatorElement>();
  }
  std::unique_ptr<IndicatorSettingsPanel> Panel(IndicatorElement& element) {
    return std::make_unique<IndicatorSettingsPanel>(element, platform.Services());
  }
};

TEST_F(IndicatorSettingsPanelTest, LoadsTheModeTheSignsAndAThirdChannelThatIsOff) {
  IndicatorElement& element = Indicator(
      "mode=\"2\" rollChannel=\"Roll\" pitchChannel=\"Pitch\" rollSign=\"-1\" pitchSign=\"1\" "
      "useThirdChannel=\"0\" thirdChannel=\"Slip\"");
  auto panel = Panel(element);
  EXPECT_EQ(panel->modePicker().SelectedItem(), "2");
  // A stored sign of -1 shows as a checked invert switch, and 1 as an unchecked one.
  EXPECT_TRUE(panel->rollInvertSwitch().isChecked());
  EXPECT_FALSE(panel->pitchInvertSwitch().isChecked());
  EXPECT_FALSE(panel->thirdChannelSwitch().isChecked());
  EXPECT_FALSE(panel->thirdChooseButton().isEnabled());
  // With the switch off the entry stays empty although Slip is stored, so the checks that follow
  // make sure the blank was not written back.
  EXPECT_TRUE(panel->thirdChannelEntry().text().isEmpty());
  // Loading leaves the settings as they were.
  EXPECT_EQ(element.thirdChannel(), "Slip");
  EXPECT_EQ(element.rollChannel(), "Roll");
  EXPECT_EQ(element.rollSign(), -1);
}

TEST_F(IndicatorSettingsPanelTest, TheThirdChannelSwitchEnablesItsButtonAndApplyKeepsTheName) {
  IndicatorElement& element = Indicator("useThirdChannel=\"0\" thirdChannel=\"Slip\"");
  auto panel = Panel(element);
  // The switch reaches the element at once, with no Apply in between.
  UiActions::SetChecked(panel->thirdChannelSwitch(), true);
  EXPECT_TRUE(panel->thirdChooseButton().isEnabled());
  EXPECT_TRUE(element.useThirdChannel());
  UiActions::SetChecked(panel->thirdChannelSwitch(), false);
  EXPECT_FALSE(panel->thirdChooseButton().isEnabled());
  panel->Apply();
  EXPECT_FALSE(element.useThirdChannel());
  EXPECT_EQ(element.thirdChannel(), "Slip");
}

TEST_F(IndicatorSettingsPanelTest, TypingARollChannelRebindsThePreviewAtOnce) {
  IndicatorElement& element = Indicator("");
  auto panel = Panel(element);
  EXPECT_EQ(element.rollIndex(), -1);
  // A partial name matches no channel, so the index stays -1; the full name is the source's
  // second, index 1 with value 15.
  UiActions::TypeText(panel->rollChannelEntry(), "Rol");
  EXPECT_EQ(element.rollIndex(), -1);
  UiActions::TypeText(panel->rollChannelEntry(), "Roll");
  EXPECT_EQ(element.rollIndex(), 1);
  EXPECT_DOUBLE_EQ(element.roll(), 15);
}

TEST_F(IndicatorSettingsPanelTest, ModeOutsideTheRangeShowsNoSelectionAndAppliesOne) {
  // One value on each side of the valid range. The panel dies at the end of each pass, before the
  // next Indicator call replaces the element it was built on.
  for (const std::string stored : {"7", "-1"}) {
    IndicatorElement& element = Indicator("mode=\"" + stored + "\"");
    auto panel = Panel(element);
    EXPECT_EQ(panel->modePicker().SelectedIndex(), -1) << stored;
    panel->Apply();
    EXPECT_EQ(element.mode(), 1) << stored;
  }
}

TEST_F(IndicatorSettingsPanelTest, InvertSwitchesAndTheChooserReachTheElement) {
  IndicatorElement& element = Indicator("");
  auto panel = Panel(element);
  UiActions::SetChecked(panel->pitchInvertSwitch(), true);
  EXPECT_EQ(element.pitchSign(), -1);
  UiActions::ClickButton(panel->pitchChooseButton());
  auto* picker = Top<TextPickerPage>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Suggestions().size(), 4u);
  // Rows count from 0 in the source's own order: row 2 is Pitch, whereas an alphabetical list
  // would have Roll there.
  picker->suggestionList().TapRow(2);
  picker->OnSaveClicked();
  EXPECT_EQ(element.pitchChannel(), "Pitch");
  EXPECT_EQ(element.pitchIndex(), 2);
}

}  // namespace
