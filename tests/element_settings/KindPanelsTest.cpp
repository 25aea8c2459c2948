// The state text and input panels over real elements: how they load and apply, and the refusal of
// an element of another kind.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SettingsTestKit.h"
#include "display/DisplayTexts.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "element_settings/IndicatorSettingsPanel.h"
#include "element_settings/InputSettingsPanel.h"
#include "element_settings/StateTextSettingsPanel.h"
#include "element_settings/ThresholdSettingsPanel.h"
#include "platform/testkit/UiActions.h"

namespace {

class KindPanelsTest : public SettingsTest {
 protected:
  // Four texts are stored whatever the count, so a test can tell a text kept beyond the count from
  // a default one. displayOnly and sendOption start with opposite values, which would reveal
  // swapped switches.
  StateTextElement& StateText(int count) {
    Prepare(Element("ElementTag0", StateTextElement::TypeCode, "State",
                    "stateCount=\"" + std::to_string(count) +
                        "\" stateText1=\"Off\" stateText2=\"On\" stateText3=\"Fault\" "
                        "stateText4=\"Four\" displayOnly=\"1\" sendOption=\"0\""));
    Build();
    return As<StateTextElement>();
  }
  static std::vector<std::string> RowTexts(const StateTextSettingsPanel& panel) {
    std::vector<std::string> texts;
    for (const QLineEdit* entry : panel.rowEntries()) texts.push_back(entry->text().toStdString());
    return texts;
  }
};

TEST_F(KindPanelsTest, StateTextPanelLoadsTheCountTheRowsAndTheSwitches) {
  StateTextElement& element = StateText(3);
  StateTextSettingsPanel panel(element);
  EXPECT_EQ(panel.countPicker().Items().size(), 10u);
  EXPECT_EQ(panel.countPicker().SelectedItem(), "3");
  EXPECT_EQ(RowTexts(panel), (std::vector<std::string>{"Off", "On", "Fault"}));
  std::vector<std::string> labels;
  // The row labels share one object name, so this finds them and no label of another name.
  for (const QLabel* label : panel.findChildren<QLabel*>(StateRowLabelObjectName)) {
    labels.push_back(label->text().toStdString());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{std::string(StateRowLabelPrefix) + "1",
                                              std::string(StateRowLabelPrefix) + "2",
                                              std::string(StateRowLabelPrefix) + "3"}));
  EXPECT_TRUE(panel.displayOnlySwitch().isChecked());
  EXPECT_FALSE(panel.sendOptionSwitch().isChecked());
}

TEST_F(KindPanelsTest, StateTextRowsFollowTheCountWithTheElementsTexts) {
  StateTextElement& element = StateText(3);
  StateTextSettingsPanel panel(element);
  // The typed text is never applied, and the change of count fills the rows again from the
  // element, so the first row reads Off. Index 4 stands for a count of 5; the fifth text was not
  // stored, so its row shows the prefix and its number.
  UiActions::TypeText(*panel.rowEntries()[0], "typed");
  UiActions::SelectIndex(panel.countPicker(), 4);
  EXPECT_EQ(RowTexts(panel), (std::vector<std::string>{"Off", "On", "Fault", "Four",
                                                       StateTextPrefix + std::string("5")}));
}

TEST_F(KindPanelsTest, StateTextApplyWritesTheCountAndOnlyTheTextsInUse) {
  StateTextElement& element = StateText(3);
  StateTextSettingsPanel panel(element);
  // Index 1 is a count of 2. The count is chosen before typing because a change of count fills the
  // rows anew from the element and would drop the typed texts.
  UiActions::SelectIndex(panel.countPicker(), 1);
  UiActions::TypeText(*panel.rowEntries()[0], "Closed");
  UiActions::TypeText(*panel.rowEntries()[1], "Open");
  UiActions::SetChecked(panel.sendOptionSwitch(), true);
  // Nothing reaches the element before Apply.
  EXPECT_EQ(element.stateTexts()[0], "Off");
  EXPECT_FALSE(element.sendOption());
  panel.Apply();
  EXPECT_EQ(element.stateCount(), 2);
  EXPECT_EQ(element.stateTexts()[0], "Closed");
  EXPECT_EQ(element.stateTexts()[1], "Open");
  // The third text lies beyond the new count of 2, so Apply leaves it alone.
  EXPECT_EQ(element.stateTexts()[2], "Fault");
  EXPECT_TRUE(element.sendOption());
  EXPECT_TRUE(element.displayOnly());
}

TEST_F(KindPanelsTest, StateTextApplyWithoutSelectionTakesTextsOnlyFromRowsThatExist) {
  StateTextElement& element = StateText(3);
  StateTextSettingsPanel panel(element);
  // Index -1 clears the selection and with it the rows. Apply then falls back to a count of 2 and
  // must not reach for two rows that are not there, so the stored texts remain.
  panel.countPicker().SetSelectedIndex(-1);
  EXPECT_TRUE(panel.rowEntries().empty());
  panel.Apply();
  EXPECT_EQ(element.stateCount(), 2);
  EXPECT_EQ(element.stateTexts()[0], "Off");
  EXPECT_EQ(element.stateTexts()[1], "On");
}

TEST_F(KindPanelsTest, InputPanelLoadsAndAppliesTheModeAndTheOption) {
  struct Case {
    std::string stored;
    int selected;
    int applied;
  };
  // Stored text, index shown, mode after Apply: 3 and 0 are kept, while 7 and -1 select nothing
  // and are applied as 0. The 0 case shows that index 0 counts as a real selection.
  for (const Case& c : std::vector<Case>{{"3", 3, 3}, {"0", 0, 0}, {"7", -1, 0}, {"-1", -1, 0}}) {
    Prepare(Element("ElementTag0", InputElement::TypeCode, "In",
                    "inputMode=\"" + c.stored + "\" sendOption=\"1\""));
    Build();
    InputSettingsPanel panel(At());
    EXPECT_EQ(panel.modePicker().SelectedIndex(), c.selected) << c.stored;
    EXPECT_TRUE(panel.sendOptionSwitch().isChecked());
    UiActions::SetChecked(panel.sendOptionSwitch(), false);
    panel.Apply();
    EXPECT_EQ(As<InputElement>().inputMode(), c.applied) << c.stored;
    EXPECT_FALSE(As<InputElement>().sendOption());
  }
}

TEST_F(KindPanelsTest, APanelRefusesAnElementOfAnotherKind) {
  // The default element is a value tile of kind 0, which none of the four panels takes.
  Prepare();
  Build();
  const PlatformServices services = platform.Services();
  // Each construction is wrapped in a function so that it runs inside EXPECT_THROW, one at a time.
  // The captured references hold because the functions run before the test returns.
  const std::vector<std::function<void()>> builds = {
      [&] { StateTextSettingsPanel panel(At(), services); },
      [&] { InputSettingsPanel panel(At(), services); },
      [&] { ThresholdSettingsPanel panel(At(), services); },
      [&] { IndicatorSettingsPanel panel(At(), services); },
  };
  for (const auto& build : builds) EXPECT_THROW(build(), std::invalid_argument);
}

}  // namespace
