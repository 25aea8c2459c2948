// The threshold panel of the bars over real elements, real sources and the real colour picker.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "SettingsTestKit.h"
#include "display/DisplayTexts.h"
#include "display/HorizontalBarElement.h"
#include "display/RangeElement.h"
#include "display/VerticalBarElement.h"
#include "element_settings/ColorChannelControl.h"
#include "element_settings/ColorPickerPage.h"
#include "element_settings/TextPickerPage.h"
#include "element_settings/ThresholdSettingsPanel.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Slider.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/UiActions.h"

namespace {

class ThresholdSettingsPanelTest : public SettingsTest {
 protected:
  // The extra text is pasted into the element's XML as attributes. Source 0 offers "Speed" with 12
  // and "Limit" with 80, and both element and source must be in place before Build makes the
  // element that is returned.
  RangeElement& Bar(const std::string& extra, int kind = HorizontalBarElement::TypeCode) {
    Prepare(Element("ElementTag0", kind, "Speed", extra));
    AddSource(0, {"Speed", "Limit"}, {12, 80});
    Build();
    return As<RangeElement>();
  }
  // The attributes count bands from 1 and the element counts them from 0, so threshold2="50" is
  // thresholds()[1].
  static std::string TwoBands() {
    return "minimum=\"0\" maximum=\"100\" thresholdCount=\"2\" threshold1=\"10\" "
           "bandColor1=\"#FF00FF00\" threshold2=\"50\" bandColor2=\"#FFFF0000\"";
  }
  // The panel reads the element when it is made, so a test must set up bands and bounds before
  // this call.
  std::unique_ptr<ThresholdSettingsPanel> Panel(RangeElement& element) {
    return std::make_unique<ThresholdSettingsPanel>(element, platform.Services());
  }
  static std::string Text(const QLineEdit& entry) { return entry.text().toStdString(); }
};

TEST_F(ThresholdSettingsPanelTest, BoundsShowTheirShortestExactFormAndComeBackUnchanged) {
  RangeElement& element = Bar("minimum=\"-0.04\" maximum=\"100.456\"");
  auto panel = Panel(element);
  EXPECT_EQ(Text(panel->maxEntry()), "100.456");
  EXPECT_EQ(Text(panel->minEntry()), "-0.04");
  // Nothing was edited, so Apply must write back the same doubles; the checks below compare
  // exactly, not within a tolerance.
  panel->Apply();
  EXPECT_EQ(element.maximum(), 100.456);
  EXPECT_EQ(element.minimum(), -0.04);
}

TEST_F(ThresholdSettingsPanelTest, AnEditUndoneGivesBackTheStoredNumber) {
  RangeElement& element = Bar(TwoBands());
  // The sum is 0.30000000000000004 as a double, not 0.3, so any rounding on the way through the
  // entry would show.
  element.bands().SetThreshold(0, 0.1 + 0.2);
  auto panel = Panel(element);
  QLineEdit& band = *panel->bandEntries()[0];
  // Moves the cursor to the end without selecting, so that Backspace deletes one character and not
  // the whole text.
  band.end(false);
  QTest::keyClick(&band, Qt::Key_Backspace);
  EXPECT_NE(element.thresholds()[0], 0.1 + 0.2);
  // Undo brings back the old text, and with it the element must get the stored double itself and
  // not a near one.
  band.undo();
  EXPECT_EQ(element.thresholds()[0], 0.1 + 0.2);
}

TEST_F(ThresholdSettingsPanelTest, ABoundThatIsNoNumberIsNeverApplied) {
  RangeElement& element = Bar("minimum=\"5\" maximum=\"50\"");
  auto panel = Panel(element);
  UiActions::TypeText(panel->maxEntry(), "");
  // A lone minus is what the entry holds halfway through typing a negative number, so it has to be
  // allowed as text but not applied as a bound.
  UiActions::TypeText(panel->minEntry(), "-");
  panel->Apply();
  EXPECT_DOUBLE_EQ(element.maximum(), 50);
  EXPECT_DOUBLE_EQ(element.minimum(), 5);
  // A readable text takes effect as it is typed, with no call to Apply.
  UiActions::TypeText(panel->maxEntry(), "75");
  EXPECT_DOUBLE_EQ(element.maximum(), 75);
}

// Through the settings page and the profile file: the element's decimals are how it shows its
// value, never how exactly its bounds and bands are stored.
TEST_F(ThresholdSettingsPanelTest, AnUnchangedSaveKeepsEveryBoundAndThresholdExactly) {
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // One profile to load and save unchanged, or with a new text for its last band.
  struct Case {
    std::string decimals;
    Attributes stored;
    std::string edited;  // a new text for the last band, "" for none
  };
  // The numbers need more places than the decimals of their case: 99.75 with none, -3.125 with
  // two. 0.30000000000000004 needs 17 significant digits and 1e-07 the exponent form. The last
  // case types 70.125 over 60.5 while its other two numbers must stay.
  const Case cases[] = {
      {"0",
       {{"minimum", "0.25"}, {"maximum", "99.75"}, {"threshold1", "30.25"}, {"threshold2", "60.5"}},
       ""},
      {"2", {{"minimum", "-3.125"}, {"maximum", "0.00001"}}, ""},
      {"1", {{"threshold1", "0.30000000000000004"}, {"threshold2", "1e-07"}}, ""},
      {"0", {{"maximum", "99.75"}, {"threshold1", "30.25"}, {"threshold2", "60.5"}}, "70.125"},
  };
  for (const Case& c : cases) {
    std::string extra = "decimals=\"" + c.decimals + "\"";
    int bands = 0;
    for (const auto& [name, value] : c.stored) {
      extra += " " + name + "=\"" + value + "\"";
      // rfind from position 0 is a test for a prefix: it counts threshold1 and threshold2 but not
      // minimum, which gives 2 bands in the first case and 0 in the second.
      if (name.rfind("threshold", 0) == 0) ++bands;
    }
    extra += " thresholdCount=\"" + std::to_string(bands) + "\"";
    SCOPED_TRACE(extra);
    std::string xml = Element("ElementTag0", HorizontalBarElement::TypeCode, "Speed", extra);
    // Takes out one decimals="1" with its trailing space, 13 characters, so that the attribute is
    // not there twice beside the one from the case. If the text were not found, replace would
    // throw. In the case with decimals "1" both copies are alike, so either may go.
    xml.replace(xml.find("decimals=\"1\" "), 13, "");
    Prepare(xml);
    AddSource(0, {"Speed", "Limit"}, {12, 80});
    Build();
    DisplayElementSettingsPage& page = Open(0);
    auto* panel = dynamic_cast<ThresholdSettingsPanel*>(page.panel());
    ASSERT_NE(panel, nullptr);
    for (const auto& [name, value] : c.stored) {
      // Only the bounds are compared as shown text here; the thresholds are checked in the saved
      // settings below.
      if (name == "maximum") {
        EXPECT_EQ(Text(panel->maxEntry()), value);
      } else if (name == "minimum") {
        EXPECT_EQ(Text(panel->minEntry()), value);
      }
    }
    // The last band entry belongs to the last stored pair, which the check after the save relies
    // on.
    if (!c.edited.empty()) UiActions::TypeText(*panel->bandEntries().back(), c.edited);
    ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
    // No modal page left means that the save went through and closed the settings page.
    ASSERT_EQ(platform.navigation.ModalCount(), 0);
    const pugi::xml_node saved = At().settings();
    EXPECT_EQ(saved.attribute("decimals").as_string(), c.decimals);
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      const auto& [name, value] = c.stored[i];
      // Only the last pair can have been edited: in the fourth case that is i = 2 of three pairs.
      const bool edited = !c.edited.empty() && i + 1 == c.stored.size();
      // Compares texts, not numbers, so 1e-07 must also keep its spelling.
      EXPECT_EQ(saved.attribute(name.c_str()).as_string(), edited ? c.edited : value) << name;
    }
    // The same text must have reached the profile file and not just the element in memory. The
    // first pair is never the edited one, because the case with an edit has three pairs.
    EXPECT_NE(SavedFile().find(saved.attribute(c.stored[0].first.c_str()).as_string()),
              std::string::npos);
  }
}

TEST_F(ThresholdSettingsPanelTest, ReverseAndCentredExcludeEachOther) {
  // The profile may ask for both reverse and centred; the panel then shows centred alone, and
  // Apply carries that choice to the element.
  RangeElement& element = Bar("rangeOption=\"1\" centred=\"1\" absolute=\"1\"");
  auto panel = Panel(element);
  EXPECT_TRUE(panel->centredSwitch().isChecked());
  EXPECT_FALSE(panel->reverseSwitch().isChecked());
  EXPECT_TRUE(panel->absoluteSwitch().isChecked());
  panel->Apply();
  EXPECT_FALSE(element.rangeOption());
  EXPECT_TRUE(element.centred());

  // Turning reverse on turns centred off and reaches the element at once; absolute is independent
  // of the two and stays on.
  UiActions::SetChecked(panel->reverseSwitch(), true);
  EXPECT_FALSE(panel->centredSwitch().isChecked());
  EXPECT_TRUE(element.rangeOption());
  EXPECT_FALSE(element.centred());
  EXPECT_TRUE(element.absolute());
}

TEST_F(ThresholdSettingsPanelTest, AddingAndRemovingBandsShowsAndHidesTheTable) {
  RangeElement& element = Bar("minimum=\"-20\" maximum=\"100\"");
  auto panel = Panel(element);
  // isHidden tells whether the widget itself was hidden, so it works although the panel is never
  // shown; isVisible would be false for each widget here.
  EXPECT_TRUE(panel->rowsGrid().isHidden());
  EXPECT_TRUE(panel->percentRow().isHidden());
  EXPECT_TRUE(panel->referenceRow().isHidden());
  EXPECT_EQ(panel->countLabel().text().toStdString(),
            std::string(SeparatorText) + "0" + BandCountClosingText);

  UiActions::ClickButton(panel->addButton());
  UiActions::ClickButton(panel->addButton());
  EXPECT_FALSE(panel->rowsGrid().isHidden());
  EXPECT_FALSE(panel->percentRow().isHidden());
  EXPECT_FALSE(panel->referenceRow().isHidden());
  ASSERT_EQ(panel->bandEntries().size(), 2u);
  // The first band starts at the minimum, -20, and the second stands 10 above it.
  EXPECT_EQ(Text(*panel->bandEntries()[0]), "-20");
  EXPECT_EQ(Text(*panel->bandEntries()[1]), "-10");
  EXPECT_EQ(element.thresholdCount(), 2);
  EXPECT_EQ(panel->countLabel().text().toStdString(),
            std::string(SeparatorText) + "2" + BandCountClosingText);

  UiActions::ClickButton(panel->removeButton());
  UiActions::ClickButton(panel->removeButton());
  // With two bands added, this third remove finds none left and must leave the count at 0.
  UiActions::ClickButton(panel->removeButton());
  EXPECT_EQ(element.thresholdCount(), 0);
  EXPECT_TRUE(panel->bandEntries().empty());
  EXPECT_TRUE(panel->rowsGrid().isHidden());
  EXPECT_TRUE(panel->referenceRow().isHidden());
}

// The count of bands changes beside the add and remove buttons, which keep the focus: each new
// count is heard once; the count the panel opens with and a remove with no band left are not.
TEST_F(ThresholdSettingsPanelTest, EachNewCountOfBandsIsHeardOnce) {
  RangeElement& element = Bar("minimum=\"-20\" maximum=\"100\"");
  // The recorder starts before the panel is made, so an announcement during its construction would
  // be caught.
  AccessibleEvents events;
  auto panel = Panel(element);
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});
  UiActions::ClickButton(panel->addButton());
  UiActions::ClickButton(panel->addButton());
  for (int i = 0; i < 3; ++i) UiActions::ClickButton(panel->removeButton());
  const auto count = [](int n) { return QString::number(n) + BandCountClosingText; };
  // Five clicks give four announcements, since the third remove changes nothing. The spoken text
  // leaves out the separator that the visible label starts with.
  EXPECT_EQ(events.Notifications(), (std::vector<QString>{count(1), count(2), count(1), count(0)}));
}

TEST_F(ThresholdSettingsPanelTest, BandEntriesApplyAtOnceAndNoTextThatIsNoNumberMovesABand) {
  RangeElement& element = Bar(TwoBands());
  auto panel = Panel(element);
  UiActions::TypeText(*panel->bandEntries()[1], "60.25");
  EXPECT_DOUBLE_EQ(element.thresholds()[1], 60.25);
  // The entry refuses the letter, so its text stays "10"; the minus below is accepted as text but
  // moves no band.
  UiActions::TypeText(*panel->bandEntries()[0], "x");
  EXPECT_EQ(Text(*panel->bandEntries()[0]), "10");
  UiActions::TypeText(*panel->bandEntries()[0], "-");
  EXPECT_DOUBLE_EQ(element.thresholds()[0], 10);
  // -5 lies below the bar's minimum of 0 and is still taken: a band is not held inside the bounds.
  UiActions::TypeText(*panel->bandEntries()[0], "-5");
  EXPECT_DOUBLE_EQ(element.thresholds()[0], -5);
}

TEST_F(ThresholdSettingsPanelTest, BandThresholdsKeepTheirValueUnderACommaLocale) {
  // A default QLocale is the one in force now. It is put back at the end for the tests that
  // follow, and the checks between are all EXPECT, so a failing one does not skip that.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  RangeElement& element = Bar("");
  element.bands().Append(12.5, Colors::Red);
  element.bands().Append(0.1 + 0.2, Colors::Blue);
  auto panel = Panel(element);
  // The comma comes from the German locale. Apply must read the text by the same locale, or 12,5
  // would not come back as 12.5.
  EXPECT_EQ(Text(*panel->bandEntries()[0]), "12,5");
  panel->Apply();
  EXPECT_EQ(element.thresholds()[0], 12.5);
  EXPECT_EQ(element.thresholds()[1], 0.1 + 0.2);
  QLocale::setDefault(previous);
}

TEST_F(ThresholdSettingsPanelTest, PercentAndTheReferenceChannelReachTheElement) {
  RangeElement& element = Bar(TwoBands());
  auto panel = Panel(element);
  // The button that chooses a reference is of use only with percent on, and it is enabled by the
  // switch alone, before a channel is named.
  EXPECT_FALSE(panel->chooseReferenceButton().isEnabled());
  UiActions::SetChecked(panel->percentSwitch(), true);
  EXPECT_TRUE(element.percent());
  EXPECT_TRUE(panel->referenceEntry().isEnabled());
  EXPECT_TRUE(panel->chooseReferenceButton().isEnabled());
  UiActions::TypeText(panel->referenceEntry(), "Limit");
  EXPECT_EQ(element.referenceChannel(), "Limit");
  // The reference position and value follow at once.
  EXPECT_EQ(element.referenceIndex(), 1);
  // "Limit" is the second channel of the source, and its value is 80.
  EXPECT_DOUBLE_EQ(element.referenceValue(), 80);

  // Turning percent off keeps the channel's name, so it is there again when percent is turned back
  // on.
  UiActions::SetChecked(panel->percentSwitch(), false);
  panel->Apply();
  EXPECT_FALSE(element.percent());
  EXPECT_EQ(element.referenceChannel(), "Limit");
}

TEST_F(ThresholdSettingsPanelTest, ReferenceChannelIsChosenFromTheSourcesNames) {
  RangeElement& element = Bar(TwoBands() + " percent=\"1\" referenceChannel=\"Speed\"");
  auto panel = Panel(element);
  EXPECT_EQ(Text(panel->referenceEntry()), "Speed");
  EXPECT_TRUE(panel->percentSwitch().isChecked());
  UiActions::ClickButton(panel->chooseReferenceButton());
  auto* picker = Top<TextPickerPage>();
  ASSERT_NE(picker, nullptr);
  // The suggestions are the source's channel names in their own order, so row 1 is "Limit".
  EXPECT_EQ(picker->Suggestions(), (std::vector<std::string>{"Speed", "Limit"}));
  picker->suggestionList().TapRow(1);
  picker->OnSaveClicked();
  EXPECT_EQ(element.referenceChannel(), "Limit");
}

TEST_F(ThresholdSettingsPanelTest, ABandColourChosenInThePickerChangesOnlyThatBand) {
  RangeElement& element = Bar(TwoBands());
  auto panel = Panel(element);
  panel->bandFrames()[1]->InjectTap();
  auto* picker = Top<ColorPickerPage>();
  ASSERT_NE(picker, nullptr);
  // The picker works on the band's frame; the panel then carries the frame's new colour to the
  // element.
  EXPECT_EQ(picker->target(), panel->bandFrames()[1]);
  // The band starts as pure red, so red at 0 and blue at 1 give Color(0, 0, 1), with green left
  // alone.
  UiActions::SetValue(picker->redControl().slider(), 0);
  UiActions::SetValue(picker->blueControl().slider(), 1);
  picker->OnSaveClicked();
  EXPECT_EQ(element.bandColors()[1], Color(0, 0, 1));
  EXPECT_EQ(element.bandColors()[0], Color::FromHex("#FF00FF00"));
}

TEST_F(ThresholdSettingsPanelTest, ABandsColourIsHeardAndTitlesItsPicker) {
  RangeElement& element = Bar(TwoBands());
  auto panel = Panel(element);
  Frame* band = panel->bandFrames()[1];
  const ScreenReader::Heard heard = ScreenReader::Hear(*band);
  EXPECT_EQ(heard.label, band->accessibleName());
  EXPECT_EQ(heard.role.toStdString(), "push button");
  const Color color = element.bandColors()[1];
  // The colour is spoken as its 8-bit parts: the red band reads "Red 255, Green 0, Blue 0".
  EXPECT_EQ(heard.value.toStdString(), "Red " + std::to_string(color.Red8()) + ", Green " +
                                           std::to_string(color.Green8()) + ", Blue " +
                                           std::to_string(color.Blue8()));
  band->InjectTap();
  auto* picker = Top<ColorPickerPage>();
  ASSERT_NE(picker, nullptr);
  // Two empty texts would also pass the comparison below, so the title is first shown to hold
  // something.
  EXPECT_FALSE(picker->Title().empty());
  EXPECT_EQ(picker->Title(), band->accessibleName().toStdString());
}

TEST_F(ThresholdSettingsPanelTest, TheVerticalBarNamesItsReverseDirection) {
  RangeElement& element = Bar("", VerticalBarElement::TypeCode);
  auto panel = Panel(element);
  // A vertical bar has its own wording for the reverse switch, so the panel must pick the label by
  // the kind of element.
  EXPECT_EQ(panel->reverseLabel().text().toStdString(), VerticalReverseLabelText);
}

}  // namespace
