// The element settings page over a real shown screen, real sources, a real profile file and the
// real pickers and panels.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SettingsTestKit.h"
#include "display/DisplayTexts.h"
#include "display/ElementKind.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/Pane.h"
#include "display/RangeElement.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "display/VerticalBarElement.h"
#include "element_settings/ColorChannelControl.h"
#include "element_settings/ColorPickerPage.h"
#include "element_settings/ElementSettingsMessages.h"
#include "element_settings/ElementSettingsTexts.h"
#include "element_settings/StateTextSettingsPanel.h"
#include "element_settings/TextPickerPage.h"
#include "element_settings/ThresholdSettingsPanel.h"
#include "link/Profile.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/CanvasView.h"
#include "platform/services/MessageHub.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/UiActions.h"

using namespace std::chrono_literals;

namespace {

using Attributes = std::map<std::string, std::string>;

// Copies names and values into strings of its own, so a snapshot taken before a save can still be
// compared after the element's section has been replaced. The map drops the order of the
// attributes, so comparisons look at names and values alone.
Attributes AttributesOf(const pugi::xml_node& node) {
  Attributes attributes;
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    attributes[attribute.name()] = attribute.value();
  }
  return attributes;
}

class DisplayElementSettingsPageTest : public SettingsTest {
 protected:
  // One element of `kind` beside a plain tile, on a screen with two sources.
  DisplayElementSettingsPage& Start(int kind, const std::string& extra = "", int sourceId = 0,
                                    const std::string& caption = "") {
    // The plain tile comes first, so the element under test is index 1 throughout and index 0
    // stays untouched as a neighbour. `extra` follows the common attributes, which give each kind
    // a scale, a fill, a text and a frame colour to keep.
    std::string element = Element("ElementTag0", 0, "Other") +
                          Element("ElementTag1", kind, "Channel2",
                                  "textScale=\"1.25\" fillColor=\"#FF102030\" "
                                  "textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\" " +
                                      extra,
                                  sourceId);
    // An empty caption leaves the element captioned by its channel. Otherwise the first
    // caption="Channel2" is swapped, which belongs to the tested element because the tile before
    // it is built on "Other". If that text were not there, find would return npos and replace
    // would throw.
    if (!caption.empty()) {
      const std::string from = "caption=\"Channel2\"";
      element.replace(element.find(from), from.size(), "caption=\"" + caption + "\"");
    }
    Prepare(element);
    // The channel Channel2 stands at position 1 of source 0 and reads 42, and Limit at position 2
    // reads 80. Later tests trace their expected values back to these two lists.
    AddSource(0, {"Channel1", "Channel2", "Limit"}, {1.5, 42, 80});
    AddSource(1, {"Other"}, {7});
    Build();
    return Open(1);
  }
  // Valid only while a settings page is on top. With a colour or text picker open above it, or
  // after the page has closed, there is nothing to dereference.
  DisplayElementSettingsPage& Page() const { return *Top<DisplayElementSettingsPage>(); }
  template <class T>
  T& Control(const char* name) const {
    // Searches whichever page is on top at the moment of the call, so settings controls must be
    // fetched while no picker covers the page.
    return Child<T>(*platform.navigation.TopPage(), name);
  }
  Picker& KindPicker() const { return Control<Picker>("kindPicker"); }
  // Kind codes are not row numbers (code 21 sits in a list of nine), so the code is translated to
  // its row first. A failed assertion leaves just this helper and the calling test runs on.
  void ChooseKind(int code) {
    const int position = KindPicker().IndexOfNumber(code);
    ASSERT_GE(position, 0) << "kind " << code << " not offered";
    UiActions::SelectIndex(KindPicker(), position);
  }
  // Saves through the toolbar item as a user would. A save that goes through puts a new element in
  // place of the old one, so fetch At(1) again afterwards instead of keeping a reference from
  // before.
  void Save() { ASSERT_TRUE(UiActions::ClickToolbarItem(Page(), SaveItemObjectName)); }
  // Looks the copy up on each call, because a change of kind makes a new one. Don't hold the
  // returned reference across ChooseKind.
  DisplayElement& Copy() const { return *Page().workingCopy(); }
  // Reached through element 0, which no test edits, so its settings node stays attached while
  // element 1's is replaced.
  pugi::xml_node PaneSection() const { return At(0).settings().parent(); }
};

// Opens and saves each offered kind without touching a control, then compares the element, its
// section and the file with what was there before. Any setting the page rewrites, drops or moves
// on its own shows up here.
TEST_F(DisplayElementSettingsPageTest, UnchangedSaveKeepsEveryOfferedKind) {
  struct Case {
    int kind;
    std::string extra;
    std::string caption;
  };
  // The cases carry settings that belong to one kind, such as bands, a negative minimum or state
  // texts, since those are the ones a rebuilt element could lose. The indicator gets its fixed
  // caption, because that is what the page writes for it while the custom caption switch is off.
  const std::vector<Case> cases = {
      {0, "", ""},
      {1, "", ""},
      {2, "", ""},
      {HorizontalBarElement::TypeCode,
       "minimum=\"0\" maximum=\"100\" thresholdCount=\"1\" "
       "threshold1=\"50.5\" bandColor1=\"#FFFF0000\"",
       ""},
      {VerticalBarElement::TypeCode, "minimum=\"-5\" maximum=\"5\"", ""},
      {IndicatorElement::TypeCode, "mode=\"2\" rollChannel=\"Channel1\"", IndicatorCaptionText},
      {StateTextElement::TypeCode, "stateCount=\"3\" stateText1=\"A\"", ""},
      {InputElement::TypeCode, "inputMode=\"3\"", ""},
      {TextListElement::TypeCode, "", ""},
  };
  for (const Case& c : cases) {
    Start(c.kind, c.extra, 0, c.caption);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // names of the offending controls.
    EXPECT_EQ(ControlNames::Unnamed(Page()), std::vector<std::string>{}) << c.kind;
    DisplayElement* edited = &At(1);
    // Taken before the save, while the old section still exists. The node handle itself would not
    // be a usable record afterwards.
    const Attributes before = AttributesOf(edited->settings());
    const std::string tag = edited->settings().name();
    Save();
    ASSERT_EQ(platform.navigation.ModalCount(), 0) << c.kind;
    DisplayElement& placed = At(1);
    // Even an unchanged save places a new element. The old pointer is compared as an address and
    // not followed.
    EXPECT_NE(&placed, edited);
    EXPECT_EQ(placed.kind(), c.kind);
    EXPECT_EQ(placed.sourceId(), 0);
    EXPECT_EQ(placed.channelName(), "Channel2");
    // Exact comparison works because 1.25 has an exact binary form.
    EXPECT_EQ(placed.textScale(), 1.25);
    EXPECT_EQ(placed.fillColor(), Color::FromHex("#FF102030"));
    // The placed section stands where the old one stood and holds every setting it held.
    EXPECT_EQ(ChildNames(PaneSection()), (std::vector<std::string>{"ElementTag0", tag}));
    // Node equality in pugixml means the same node, not equal contents. This proves that the
    // placed element writes into the section inside the profile document and not into a detached
    // copy.
    EXPECT_EQ(placed.settings(), PaneSection().last_child());
    const Attributes after = AttributesOf(placed.settings());
    // Goes through the old attributes, so a save may add some but not lose or alter one. A lost
    // attribute makes at() throw, which fails the test as well.
    for (const auto& [name, value] : before) {
      EXPECT_EQ(after.at(name), value) << "kind " << c.kind << " attribute " << name;
    }
    EXPECT_NE(SavedFile().find("ElementTag1"), std::string::npos);
    // Serialises the document in memory with a fixed indent and encoding and expects the file to
    // match it exactly, so the save must have written the final state and not one from before the
    // element was placed.
    EXPECT_EQ(SavedFile(), [&] {
      std::ostringstream text;
      fixture->host.profile().document().save(text, "  ", pugi::format_default,
                                              pugi::encoding_utf8);
      return text.str();
    }()) << c.kind;
  }
}

TEST_F(DisplayElementSettingsPageTest, EveryPickerIsHeardAsItsLabelAndItsItem) {
  // Each kind's pickers by name, with the caption shown above each: a reader is told that caption
  // labels the picker, and says it in place of the picker's own name.
  using Captions = std::map<std::string, std::string>;
  struct Case {
    int kind;
    Captions pickers;
  };
  // The key type is const to match the map's own value type, which lets the pairs stand directly
  // in the initialiser lists below.
  const std::pair<const std::string, std::string> source = {"sourcePicker", "Data source"};
  const std::pair<const std::string, std::string> kindPicker = {"kindPicker", "Kind"};
  const Case cases[] = {
      {0, {source, kindPicker, {"decimalsPicker", "Decimals"}}},
      {1, {source, kindPicker, {"decimalsPicker", "Decimals"}}},
      {2, {source, kindPicker, {"decimalsPicker", "Decimals"}}},
      {HorizontalBarElement::TypeCode, {source, kindPicker, {"decimalsPicker", "Decimals"}}},
      {VerticalBarElement::TypeCode, {source, kindPicker, {"decimalsPicker", "Decimals"}}},
      {IndicatorElement::TypeCode, {source, kindPicker, {"modePicker", "Frame style"}}},
      {StateTextElement::TypeCode, {source, kindPicker, {"countPicker", "Number of states"}}},
      {InputElement::TypeCode,
       {source, kindPicker, {"decimalsPicker", "Decimals"}, {"modePicker", "Input mode"}}},
      {TextListElement::TypeCode, {source, kindPicker, {"decimalsPicker", "Lines"}}},
  };
  const Captions swatches = {
      {"fillSwatch", "Background"}, {"textSwatch", "Text"}, {"frameSwatch", "Frame"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Start(c.kind);
    // Gathered into maps and compared whole, so a picker that is missing, one too many or wrongly
    // captioned fails the same comparison.
    Captions heardAs, captionedBy;
    for (Picker* picker : Page().findChildren<Picker*>()) {
      // Leaves out pickers inside hidden groups, such as the indicator's decimals. isVisibleTo
      // asks whether the picker would show if the page did, so the answer does not depend on the
      // page being on screen.
      if (!picker->isVisibleTo(&Page())) continue;
      const std::string name = picker->objectName().toStdString();
      const ScreenReader::Heard heard = ScreenReader::Hear(*picker);
      heardAs[name] = heard.label.toStdString();
      captionedBy[name] = ScreenReader::CaptionsOf(*picker).join(' ').toStdString();
      EXPECT_EQ(heard.role.toStdString(), "combo box") << name;
      EXPECT_EQ(heard.value, picker->currentText()) << name;
      EXPECT_FALSE(heard.value.isEmpty()) << name;
    }
    EXPECT_EQ(heardAs, c.pickers);
    EXPECT_EQ(captionedBy, c.pickers);
    // The swatches are looked up by name and are therefore checked even where the colours are
    // hidden. A fill of #FF102030 is to be heard as "Red 16, Green 32, Blue 48".
    for (const auto& [name, caption] : swatches) {
      Frame& swatch = Control<Frame>(name.c_str());
      const Color color = swatch.BackgroundColor();
      const ScreenReader::Heard heard = ScreenReader::Hear(swatch);
      EXPECT_EQ(heard.label.toStdString(), caption);
      EXPECT_EQ(ScreenReader::CaptionsOf(swatch), QStringList{QString::fromStdString(caption)});
      EXPECT_EQ(heard.value.toStdString(), "Red " + std::to_string(color.Red8()) + ", Green " +
                                               std::to_string(color.Green8()) + ", Blue " +
                                               std::to_string(color.Blue8()));
    }
    // Closes the page before the next kind is set up, so each round begins without an open page.
    ASSERT_TRUE(UiActions::ClickToolbarItem(Page(), CancelItemObjectName));
  }
  // A text list's decimals picker counts lines, and is heard so as its caption says.
  Start(0);
  // The loop opened the page on a text list directly. Here the same picker must be relabelled
  // while the page is already open.
  ChooseKind(TextListElement::TypeCode);
  const ScreenReader::Heard lines = ScreenReader::Hear(Control<Picker>("decimalsPicker"));
  EXPECT_EQ(lines.label.toStdString(), LineCountLabelText);
  EXPECT_EQ(lines.value, Control<Picker>("decimalsPicker").currentText());
}

// Edits the kind, channel, scale and colour set, which touch both the copy and its replacement,
// then cancels. The element must be the very same object and the document and file the same text,
// so none of the edits may reach the placed element early.
TEST_F(DisplayElementSettingsPageTest, CancelAfterEditsChangesNothing) {
  Start(0);
  DisplayElement* edited = &At(1);
  const std::string document = Document();
  const std::string file = SavedFile();
  ChooseKind(HorizontalBarElement::TypeCode);
  UiActions::TypeText(Control<QLineEdit>("channelEntry"), "Limit");
  UiActions::TypeText(Control<QLineEdit>("scaleEntry"), "2");
  UiActions::SetChecked(Control<QRadioButton>("secondarySetRadio"), true);
  ASSERT_TRUE(UiActions::ClickToolbarItem(Page(), CancelItemObjectName));
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  EXPECT_EQ(&At(1), edited);
  EXPECT_EQ(Document(), document);
  EXPECT_EQ(SavedFile(), file);
}

// A new source discards the kind and the custom caption along with the channel. The channel
// becomes the default text and is not taken from the new source's list, which holds just "Other".
TEST_F(DisplayElementSettingsPageTest, AnotherSourceStartsOverAsAPlainTileOnTheDefaultChannel) {
  Start(HorizontalBarElement::TypeCode);
  UiActions::SetChecked(Control<QCheckBox>("customCaptionSwitch"), true);
  UiActions::SelectIndex(Control<Picker>("sourcePicker"), 1);
  EXPECT_EQ(KindPicker().SelectedIndex(), 0);
  EXPECT_EQ(Copy().kind(), 0);
  EXPECT_EQ(Copy().sourceId(), 1);
  EXPECT_EQ(Control<QLineEdit>("channelEntry").text().toStdString(), DefaultCaptionText);
  EXPECT_EQ(Copy().caption(), DefaultCaptionText);
  EXPECT_FALSE(Control<QCheckBox>("customCaptionSwitch").isChecked());
}

// The stored element has two bands. Adding one in the panel makes three in the copy, but any
// change of kind goes back to the two from the opened element, whether it passes through a tile
// without a panel or straight from one bar to the other.
TEST_F(DisplayElementSettingsPageTest, KindChangesBringBackTheBandsTheElementHadWhenOpened) {
  Start(HorizontalBarElement::TypeCode,
        "thresholdCount=\"2\" threshold1=\"10\" bandColor1=\"#FF00FF00\" threshold2=\"20\" "
        "bandColor2=\"#FFFF0000\"");
  auto* panel = qobject_cast<ThresholdSettingsPanel*>(Page().panel());
  ASSERT_NE(panel, nullptr);
  UiActions::ClickButton(panel->addButton());
  EXPECT_EQ(dynamic_cast<RangeElement&>(Copy()).thresholdCount(), 3);

  ChooseKind(0);
  EXPECT_EQ(Page().panel(), nullptr);
  EXPECT_TRUE(Control<Frame>("panelFrame").isHidden());
  ChooseKind(HorizontalBarElement::TypeCode);
  EXPECT_EQ(dynamic_cast<RangeElement&>(Copy()).thresholdCount(), 2);

  // Between the two bars too, panel edits are gone.
  panel = qobject_cast<ThresholdSettingsPanel*>(Page().panel());
  UiActions::ClickButton(panel->addButton());
  ChooseKind(VerticalBarElement::TypeCode);
  EXPECT_EQ(dynamic_cast<RangeElement&>(Copy()).thresholdCount(), 2);
  ChooseKind(HorizontalBarElement::TypeCode);
  EXPECT_EQ(dynamic_cast<RangeElement&>(Copy()).thresholdCount(), 2);
}

// Counts subscribers to tell whether replaced panels are really gone. Opening gives two, the page
// and its panel. If the two replaced panels stayed subscribed the count would reach four; a plain
// tile has no panel and leaves the page alone.
TEST_F(DisplayElementSettingsPageTest, AKindChangeEndsTheOldPanelBeforeItsCopyGoes) {
  Start(HorizontalBarElement::TypeCode, "thresholdCount=\"1\" threshold1=\"10\"");
  // The page and its panel answer the colour picker; a replaced panel no longer does.
  EXPECT_EQ(platform.hub.SubscriberCount(ColorChosenMessage), 2);
  ChooseKind(VerticalBarElement::TypeCode);
  ChooseKind(HorizontalBarElement::TypeCode);
  EXPECT_EQ(platform.hub.SubscriberCount(ColorChosenMessage), 2);
  ChooseKind(0);
  EXPECT_EQ(platform.hub.SubscriberCount(ColorChosenMessage), 1);
  // Sends a real choice after the last panel has gone. Nothing is asserted about the result: the
  // point is that delivery reaches no panel that was destroyed.
  ColorPickerPage picker(Control<Frame>("fillSwatch"), Color(), platform.Services());
  platform.hub.Send(ColorChosenMessage, picker, Color(1, 0, 0));
}

// Kind 3 is not in the list, so nothing is selected at first. With a known source the save turns
// the element into a plain tile. With source 9, which does not exist, no kinds are offered at all
// and the save keeps kind 3, so an element is not converted merely because its source is absent.
TEST_F(DisplayElementSettingsPageTest, AKindThatIsNotOfferedBecomesATileOnlyWithItsSource) {
  Start(3);
  EXPECT_EQ(KindPicker().SelectedIndex(), -1);
  EXPECT_EQ(KindPicker().ItemCount(), 9);
  Save();
  EXPECT_EQ(At(1).kind(), 0);

  Start(3, "", 9);
  EXPECT_EQ(KindPicker().ItemCount(), 0);
  EXPECT_EQ(Control<Picker>("sourcePicker").SelectedIndex(), -1);
  Save();
  EXPECT_EQ(At(1).kind(), 3);
}

TEST_F(DisplayElementSettingsPageTest, TheIndicatorShowsItsFixedCaptionUnlessTheSwitchIsOn) {
  Start(0);
  ChooseKind(IndicatorElement::TypeCode);
  EXPECT_EQ(Copy().caption(), IndicatorCaptionText);
  EXPECT_TRUE(Control<QWidget>("decimalsGroup").isHidden());
  EXPECT_TRUE(Control<QWidget>("colorsFrame").isHidden());
  EXPECT_EQ(Control<QLabel>("channelLabel").text().toStdString(), HeadingChannelLabelText);
  // With the switch off, typing a channel must not overwrite the fixed caption as it would for
  // other kinds.
  UiActions::TypeText(Control<QLineEdit>("channelEntry"), "Channel1");
  EXPECT_EQ(Copy().caption(), IndicatorCaptionText);

  // With the switch on the fixed caption no longer holds, and the next channel typed becomes the
  // caption.
  UiActions::SetChecked(Control<QCheckBox>("customCaptionSwitch"), true);
  UiActions::TypeText(Control<QLineEdit>("channelEntry"), "Limit");
  EXPECT_EQ(Copy().caption(), "Limit");
}

// Passing the indicator on the way to another kind (arrow keys in the kind picker) leaves no
// "Attitude" behind: with the switch off the caption is the channel's name again.
TEST_F(DisplayElementSettingsPageTest, AKindAfterTheIndicatorCaptionsTheChannelAgain) {
  for (int kind : {InputElement::TypeCode, 0, HorizontalBarElement::TypeCode}) {
    SCOPED_TRACE(kind);
    Start(0);
    // The source has no channel called "Level", which shows that the caption follows the typed
    // text and not the source's list.
    UiActions::TypeText(Control<QLineEdit>("channelEntry"), "Level");
    ChooseKind(IndicatorElement::TypeCode);
    ASSERT_EQ(Copy().caption(), IndicatorCaptionText);
    ChooseKind(kind);
    EXPECT_EQ(Copy().caption(), "Level");
    EXPECT_EQ(Control<QLineEdit>("captionEntry").text().toStdString(), "Level");
    EXPECT_FALSE(Control<QCheckBox>("customCaptionSwitch").isChecked());
  }
}

// Each kind labels the decimals, the scale and the channel fields as its own (as shown and as
// heard), and shows or hides the decimals and the colours, also after another kind was chosen.
TEST_F(DisplayElementSettingsPageTest, EachKindGivesItsFieldsItsOwnLabels) {
  struct Case {
    int kind;
    bool decimalsShown;
    const char* decimals;
    const char* scale;
    const char* channel;
    const char* chooseChannel;
    bool colorsShown;
  };
  const std::vector<Case> cases = {
      {0, true, DecimalsLabelText, ScaleLabelText, ChannelLabelText, ChooseChannelButtonText, true},
      {4, true, DecimalsLabelText, HorizontalScaleLabelText, ChannelLabelText,
       ChooseChannelButtonText, true},
      {5, true, DecimalsLabelText, VerticalScaleLabelText, ChannelLabelText,
       ChooseChannelButtonText, true},
      {11, false, DecimalsLabelText, ScaleLabelText, ChannelLabelText, ChooseChannelButtonText,
       true},
      {16, true, DecimalsLabelText, ScaleLabelText, ChannelLabelText, ChooseChannelButtonText,
       true},
      {18, true, LineCountLabelText, ScaleLabelText, ChannelLabelText, ChooseChannelButtonText,
       true},
      {21, false, DecimalsLabelText, ScaleLabelText, HeadingChannelLabelText,
       ChooseHeadingButtonText, false},
      {1, true, DecimalsLabelText, ScaleLabelText, ChannelLabelText, ChooseChannelButtonText, true},
  };
  // Opened once for all cases, so each kind follows the one before it. The last case matters most:
  // kind 1 comes after 21, which hid the decimals and colours and changed the channel texts, and
  // must bring everything back.
  Start(0);
  // Reads the Qt property "text", which labels and buttons share, so one lambda serves both.
  const auto text = [this](const char* name) {
    return Control<QWidget>(name).property("text").toString().toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ChooseKind(c.kind);
    EXPECT_EQ(!Control<QWidget>("decimalsGroup").isHidden(), c.decimalsShown);
    EXPECT_EQ(text("decimalsLabel"), c.decimals);
    EXPECT_EQ(text("scaleLabel"), c.scale);
    EXPECT_EQ(text("channelLabel"), c.channel);
    EXPECT_EQ(text("chooseChannelButton"), c.chooseChannel);
    // A reader names the button by the text it shows now, not by the first kind's text.
    EXPECT_EQ(ScreenReader::Hear(Control<QPushButton>("chooseChannelButton")).label.toStdString(),
              c.chooseChannel);
    EXPECT_EQ(!Control<QWidget>("colorsFrame").isHidden(), c.colorsShown);
  }
}

// While the switch is off the channel supplies the caption and the entry is disabled; while it is
// on the entry does, and the page title follows. Switching off discards the typed "Depth" and
// returns to "Channel2" in both the copy and the entry.
TEST_F(DisplayElementSettingsPageTest, TheCustomCaptionSwitchDecidesWhoWritesTheCaption) {
  Start(0);
  QCheckBox& custom = Control<QCheckBox>("customCaptionSwitch");
  QLineEdit& caption = Control<QLineEdit>("captionEntry");
  EXPECT_FALSE(custom.isChecked());
  EXPECT_FALSE(caption.isEnabled());
  UiActions::SetChecked(custom, true);
  EXPECT_TRUE(caption.isEnabled());
  UiActions::TypeText(caption, "Depth");
  EXPECT_EQ(Copy().caption(), "Depth");
  EXPECT_EQ(Page().Title(), SettingsTitlePrefix + std::string("Depth"));
  UiActions::SetChecked(custom, false);
  EXPECT_EQ(Copy().caption(), "Channel2");
  EXPECT_EQ(caption.text().toStdString(), "Channel2");
}

// No setting says that a caption is custom. The page infers it from the caption "Engine" differing
// from the channel "Channel2".
TEST_F(DisplayElementSettingsPageTest, OpensWithACustomCaptionSwitchedOn) {
  Start(0, "", 0, "Engine");
  EXPECT_TRUE(Control<QCheckBox>("customCaptionSwitch").isChecked());
  EXPECT_EQ(Copy().caption(), "Engine");
}

TEST_F(DisplayElementSettingsPageTest, DecimalsOutsideTheOfferedRange) {
  struct Case {
    std::string stored;
    int selected;
    int copy;
  };
  // A value above the range is brought down to the last row, so 8 becomes 6 in the copy too. A
  // value of -1 selects no row and is kept as it is, so opening the page does not replace it with
  // 0.
  for (const Case& c : std::vector<Case>{{"3", 3, 3}, {"8", 6, 6}, {"-1", -1, -1}, {"0", 0, 0}}) {
    Start(0, "");
    // Changes the placed element, not the copy. The page already open took its copy earlier, so it
    // is cancelled and opened again to read the new value.
    At(1).SetDecimals(std::stoi(c.stored));
    ASSERT_TRUE(UiActions::ClickToolbarItem(Page(), CancelItemObjectName));
    Open(1);
    EXPECT_EQ(Control<Picker>("decimalsPicker").SelectedIndex(), c.selected) << c.stored;
    EXPECT_EQ(Copy().decimals(), c.copy) << c.stored;
  }
}

TEST_F(DisplayElementSettingsPageTest, OnlyAScaleAboveZeroIsTaken) {
  Start(0);
  QLineEdit& scale = Control<QLineEdit>("scaleEntry");
  EXPECT_EQ(scale.text().toStdString(), "1.25");
  struct Case {
    std::string typed;
    double scale;
  };
  // The order counts: after 2.5 is accepted, each refused text must leave 2.5 standing, including
  // "inf", which a number parser may well accept. The final 0.5 shows that a valid scale is still
  // taken after the refusals.
  for (const Case& c : std::vector<Case>{{"2.5", 2.5},
                                         {"0", 2.5},
                                         {"-1", 2.5},
                                         {"abc", 2.5},
                                         {"", 2.5},
                                         {"inf", 2.5},
                                         {"0.5", 0.5}}) {
    UiActions::TypeText(scale, c.typed);
    EXPECT_EQ(Copy().textScale(), c.scale) << c.typed;
  }
}

// The float nearest 1.1 is about 1.10000002 when widened to double. Writing that back, or showing
// it in the entry, would alter a scale the user never touched, so both must still read "1.1".
TEST_F(DisplayElementSettingsPageTest, AScaleThatIsNoShortDecimalIsKeptByAnUnchangedSave) {
  Start(0);
  ASSERT_TRUE(UiActions::ClickToolbarItem(Page(), CancelItemObjectName));
  At(1).settings().attribute("textScale").set_value("1.1");
  At(1).SetTextScale(static_cast<float>(1.1));
  Open(1);
  EXPECT_EQ(Control<QLineEdit>("scaleEntry").text().toStdString(), "1.1");
  Save();
  EXPECT_STREQ(At(1).settings().attribute("textScale").value(), "1.1");
}

// Switching the radio button changes which attributes the swatches stand for. The element stores
// no secondary colours, so the defaults appear first.
TEST_F(DisplayElementSettingsPageTest, TheRadioButtonsChooseTheColourSetTheSwatchesEdit) {
  Start(0);
  Frame& fill = Control<Frame>("fillSwatch");
  EXPECT_TRUE(Control<QRadioButton>("primarySetRadio").isChecked());
  EXPECT_EQ(fill.BackgroundColor(), Color::FromHex("#FF102030"));
  UiActions::SetChecked(Control<QRadioButton>("secondarySetRadio"), true);
  EXPECT_FALSE(Copy().primaryColorSet());
  EXPECT_EQ(fill.BackgroundColor(), Color::FromHex(DefaultAltFillColorText));
  EXPECT_EQ(Control<Frame>("textSwatch").BackgroundColor(),
            Color::FromHex(DefaultAltTextColorText));

  // A colour picked now goes into the secondary set; the kind change keeps that set.
  fill.InjectTap();
  auto* picker = Top<ColorPickerPage>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Title(), FillColorTitle);
  UiActions::ClickButton(picker->redControl().stepUpButton());
  picker->OnSaveClicked();
  // The pick must land in altFillColor while fillColor keeps #FF102030. The copy's fillColor()
  // returns the colour of the active set, hence the new one.
  EXPECT_EQ(Copy().fillColor(), Color::FromHex("#FF200000"));
  EXPECT_STREQ(Copy().settings().attribute("altFillColor").value(), "#FF200000");
  EXPECT_STREQ(Copy().settings().attribute("fillColor").value(), "#FF102030");
  // Unlike edits made in a kind's panel, the chosen set and its picked colour survive a change of
  // kind.
  ChooseKind(HorizontalBarElement::TypeCode);
  EXPECT_FALSE(Copy().primaryColorSet());
  EXPECT_EQ(Copy().fillColor(), Color::FromHex("#FF200000"));
}

// Drives the page by keyboard alone. Return, Space and Enter each open a swatch's picker, and the
// title shows that it is the right one.
TEST_F(DisplayElementSettingsPageTest, KeysOpenTheSwatchesPickersAndEscapeAndReturnClose) {
  struct Case {
    const char* swatch;
    Qt::Key key;
    const char* title;
  };
  const Case cases[] = {{"fillSwatch", Qt::Key_Return, FillColorTitle},
                        {"textSwatch", Qt::Key_Space, TextColorTitle},
                        {"frameSwatch", Qt::Key_Enter, FrameColorTitle}};
  Start(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swatch);
    Frame& swatch = Control<Frame>(c.swatch);
    // Tab reaches the swatch, while a mouse click does not move the focus to it.
    EXPECT_EQ(swatch.focusPolicy(), Qt::TabFocus);
    UiActions::PressKey(swatch, c.key);
    auto* picker = Top<ColorPickerPage>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Title(), c.title);
    // Pressed on the slider's track deep inside the picker, so the key must find its way up to the
    // page. It closes the picker alone and leaves the settings page on top.
    UiActions::PressKey(*picker->redControl().slider().Track(), Qt::Key_Escape);
    ASSERT_EQ(&Page(), platform.navigation.TopPage());
  }

  DisplayElement* edited = &At(1);
  // Within the settings page Escape cancels, even from a text entry, so the same element object
  // still stands. After reopening, Return in an entry saves and the new scale arrives.
  UiActions::PressKey(Control<QLineEdit>("channelEntry"), Qt::Key_Escape);
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  EXPECT_EQ(&At(1), edited);
  Open(1);
  UiActions::TypeText(Control<QLineEdit>("scaleEntry"), "2");
  UiActions::PressKey(Control<QLineEdit>("scaleEntry"), Qt::Key_Return);
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  EXPECT_EQ(At(1).textScale(), 2);
}

TEST_F(DisplayElementSettingsPageTest, TheChannelIsChosenFromTheSourcesNames) {
  Start(0);
  UiActions::ClickButton(Control<QPushButton>("chooseChannelButton"));
  auto* picker = Top<TextPickerPage>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Suggestions(), (std::vector<std::string>{"Channel1", "Channel2", "Limit"}));
  // Rows count from zero, so row 2 is "Limit". Its value 80 must be in the copy at once, without
  // waiting for the preview timer.
  picker->suggestionList().TapRow(2);
  picker->OnSaveClicked();
  EXPECT_EQ(Copy().channelName(), "Limit");
  EXPECT_EQ(Copy().caption(), "Limit");
  EXPECT_DOUBLE_EQ(Copy().value(), 80);
}

TEST_F(DisplayElementSettingsPageTest, ThePreviewRebindsBeforeItTakesValues) {
  Start(0);
  platform.timer.Advance(500ms);
  EXPECT_DOUBLE_EQ(Copy().value(), 42);
  // A new list of names moves the channel; the copy stands on no screen, the timer rebinds it.
  sources[0]->SetLists({"Channel2", "Channel1"}, {7, 8}, {"7", "8"});
  platform.timer.Advance(500ms);
  EXPECT_DOUBLE_EQ(Copy().value(), 7);
  // Hidden, it still takes values.
  UiActions::SetChecked(Control<QCheckBox>("previewSwitch"), false);
  EXPECT_TRUE(Control<QWidget>("previewHost").isHidden());
  sources[0]->SetValues({9, 10}, {"9", "10"});
  platform.timer.Advance(500ms);
  EXPECT_DOUBLE_EQ(Copy().value(), 9);
}

TEST_F(DisplayElementSettingsPageTest, TheColumnsStandSideBySideOnlyOnAWidePage) {
  Start(0);
  // Built directly instead of being pushed onto the navigation, so the test can give it any size.
  DisplayElementSettingsPage page(At(1), platform.Services());
  const auto columnsSideBySide = [&] {
    // The two frames are compared in page coordinates because they may sit in different parents.
    // They count as side by side when the panel begins to the right of the middle of the source
    // group.
    const Frame& source = Child<Frame>(page, "sourceGroup");
    return Child<Frame>(page, "panelFrame").mapTo(&page, QPoint()).x() >
           source.mapTo(&page, QPoint()).x() + source.width() / 2;
  };
  page.resize(800, 400);
  page.show();
  ProcessEvents();
  EXPECT_TRUE(columnsSideBySide());
  page.resize(400, 800);
  ProcessEvents();
  EXPECT_FALSE(columnsSideBySide());
  // A square page counts as narrow and keeps the columns stacked.
  page.resize(500, 500);
  ProcessEvents();
  EXPECT_FALSE(columnsSideBySide());
}

// The preview shows the working copy in the element's proportions, within the preview column and
// the visible height of the page: at opening, after every kind change and after the page turns,
// for wide, square and tall elements of every offered kind.
class PreviewFitTest : public DisplayElementSettingsPageTest,
                       public ::testing::WithParamInterface<int> {
 protected:
  // Checks proportions first, then visibility. For an element of 630 x 242, a copy 315 wide should
  // be 121 high, give or take one pixel for rounding. Returns void because ASSERT_NE requires it.
  static void ExpectFits(DisplayElementSettingsPage& page, QSize element) {
    DisplayElement* copy = page.workingCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->rect().isEmpty());
    EXPECT_NEAR(copy->height(),
                copy->width() * static_cast<double>(element.height()) /
                    static_cast<double>(element.width()),
                1.0);
    auto& scroll = Child<QScrollArea>(page, "settingsScroll");
    // Pending layout must settle before scrolling, or the scroll area would aim at an outdated
    // position; the second round lets the scrolling itself take effect.
    ProcessEvents();
    scroll.ensureWidgetVisible(copy, 0, 0);
    ProcessEvents();
    const QRect shown(copy->mapTo(scroll.viewport(), QPoint(0, 0)), copy->size());
    // Contains needs the whole rectangle, so a copy larger than the viewport fails wherever the
    // page is scrolled to.
    EXPECT_TRUE(scroll.viewport()->rect().contains(shown))
        << "copy at " << shown.x() << ", " << shown.y() << " size " << shown.width() << " x "
        << shown.height() << " in " << scroll.viewport()->width() << " x "
        << scroll.viewport()->height();
  }
};

TEST_P(PreviewFitTest, ThePreviewFitsTheVisiblePageInTheElementsProportions) {
  Start(GetParam());
  // Drops the page that Start opened. Each size below gets a page of its own, built after the
  // screen was resized, so its copy starts from the new proportions.
  platform.navigation.PopModal();
  for (const QSize element :
       {QSize(1270, 750), QSize(630, 242), QSize(200, 200), QSize(200, 700)}) {
    SCOPED_TRACE(std::to_string(element.width()) + " x " + std::to_string(element.height()));
    // The screen's one row holds the plain tile and the element, side by side.
    fixture->screen->resize(2 * element.width(), element.height());
    ProcessEvents();
    // A precondition for the rest: if the screen had laid the element out at another size, the
    // proportions compared below would mean nothing.
    ASSERT_EQ(At(1).size(), element);
    DisplayElementSettingsPage page(At(1), platform.Services());
    page.resize(900, 650);
    page.show();
    ProcessEvents();
    ExpectFits(page, element);
    auto& kinds = Child<Picker>(page, "kindPicker");
    // Starting from the parameter's kind, goes through every row of the picker, so the fit is also
    // checked after changes from that kind to the others.
    for (int i = 0; i < static_cast<int>(kinds.Items().size()); ++i) {
      SCOPED_TRACE(kinds.Items()[static_cast<std::size_t>(i)]);
      UiActions::SelectIndex(kinds, i);
      ProcessEvents();
      ExpectFits(page, element);
    }
    // Turning the page to a tall shape happens with the last kind still chosen, so the preview
    // must refit without being rebuilt by a kind change.
    page.resize(480, 800);
    ProcessEvents();
    ExpectFits(page, element);
  }
}

// Reads the codes from the program's own table, so a kind added there gets its preview tests
// without a change here.
std::vector<int> OfferedCodes() {
  std::vector<int> codes;
  for (const ElementKind& kind : ElementKind::Offered()) codes.push_back(kind.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(OfferedKinds, PreviewFitTest, ::testing::ValuesIn(OfferedCodes()));

// In the preview, a horizontal bar's maximum shows whole with every number of decimals chosen.
TEST_F(DisplayElementSettingsPageTest, ThePreviewShowsTheWholeMaximumWithTheChosenDecimals) {
  Start(HorizontalBarElement::TypeCode, "maximum=\"40\"");
  // A wide tile, whose value text stays clear of the range texts.
  fixture->screen->resize(1260, 242);
  ProcessEvents();
  DisplayElementSettingsPage page(At(1), platform.Services());
  page.resize(900, 650);
  page.show();
  ProcessEvents();
  // The number of decimals goes up and then down, so a text width kept from an earlier choice
  // would be found out in either direction. Row and number of decimals are the same in this
  // picker.
  for (const int decimals : {0, 3, 1}) {
    SCOPED_TRACE(decimals);
    UiActions::SelectIndex(Child<Picker>(page, "decimalsPicker"), decimals);
    ProcessEvents();
    auto& bar = dynamic_cast<HorizontalBarElement&>(*page.workingCopy());
    // Two frames: the range texts are made anew on each drawing.
    bar.canvasView().RenderToImage();
    const QImage image = bar.canvasView().RenderToImage();
    EXPECT_TRUE(EndsAtTheRightEdge(image, bar.maximumText(), bar.labelPaint(),
                                   static_cast<float>(image.height()) - 5, bar.fillColor()));
  }
}

// Review images of the page for a bar with bands and of its colour picker.
TEST_F(DisplayElementSettingsPageTest, ReviewImagesOfThePageAndItsColourPicker) {
  Start(HorizontalBarElement::TypeCode,
        "thresholdCount=\"2\" threshold1=\"10\" bandColor1=\"#FF00FF00\" threshold2=\"40\" "
        "bandColor2=\"#FFFF0000\"");
  platform.timer.Advance(500ms);
  DisplayElementSettingsPage page(At(1), platform.Services());
  page.resize(900, 650);
  page.show();
  ProcessEvents();
  // Checks just that an image was produced; how the page looks is left to whoever opens it.
  EXPECT_FALSE(Artifacts::RenderToPng(page, "element_settings_bar").empty());
  ColorPickerPage picker(Child<Frame>(page, "fillSwatch"), Color(), platform.Services());
  EXPECT_FALSE(Artifacts::RenderToPng(picker, "color_picker", QSize(400, 400)).empty());
}

TEST_F(DisplayElementSettingsPageTest, AFailedProfileSaveIsShownAndThePageStillCloses) {
  Start(0);
  const std::filesystem::path file = fixture->host.profile().filePath();
  std::filesystem::remove(file);
  // Puts a directory with something in it where the profile file was, so the save can neither open
  // that path as a file nor simply replace it.
  std::filesystem::create_directories(file / "blocked");
  ChooseKind(HorizontalBarElement::TypeCode);
  Save();
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  // The failure is reported after the page has gone and does not hold it open.
  ASSERT_TRUE(platform.dialogs.HasPending());
  EXPECT_EQ(platform.dialogs.Front().title, ErrorAlertTitle);
  // The element is replaced in memory like any unsaved change.
  EXPECT_EQ(At(1).kind(), HorizontalBarElement::TypeCode);
  // Clears the directory away again so that the path is free after the test.
  std::filesystem::remove_all(file);
}

TEST_F(DisplayElementSettingsPageTest, NothingTouchesTheReplacedElementAfterSave) {
  Start(HorizontalBarElement::TypeCode, "thresholdCount=\"1\" threshold1=\"10\"");
  DisplayElementSettingsPage& page = Page();
  // QPointer turns null once the page is destroyed, which lets the test tell a page that is merely
  // closed from one that is gone.
  QPointer<DisplayElementSettingsPage> guard(&page);
  Save();
  // The page has left the navigation but is still called directly here, as a late click might do.
  // Neither a second save nor a cancel may act on the element that was replaced.
  page.OnSaveClicked();
  page.OnCancelClicked();
  // Long enough for several preview ticks, each of which would reach for the copy if the timer
  // still ran.
  platform.timer.Advance(2000ms);
  if (guard) {
    guard->resize(300, 900);
    guard->OnPreviewTimer();
  }
  ProcessEvents();
  // Once events are processed the page must be destroyed, and no timer may be left running on its
  // behalf.
  EXPECT_FALSE(guard);
  EXPECT_EQ(platform.timer.ActiveCount(), 0);
}

TEST_F(DisplayElementSettingsPageTest, AGoneScreenClosesThePage) {
  Start(0);
  // Destroys the screen, and the element being edited with it, while the page is open. The page
  // must close at once, without waiting for a timer tick.
  fixture->screen.reset();
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  // Lets any leftover tick or queued event run. There is no assertion after it: getting through
  // without touching the destroyed screen is the result.
  platform.timer.Advance(1000ms);
  ProcessEvents();
}

TEST_F(DisplayElementSettingsPageTest, AStateTextPanelIsAppliedOnSave) {
  Start(StateTextElement::TypeCode, "stateCount=\"2\" stateText1=\"Off\" stateText2=\"On\"");
  auto* panel = qobject_cast<StateTextSettingsPanel*>(Page().panel());
  ASSERT_NE(panel, nullptr);
  // Row index 1 is the second state, stored as stateText2 because the attributes count from one.
  // The typed text must travel from the panel to the placed element and on into the file.
  UiActions::TypeText(*panel->rowEntries()[1], "Running");
  Save();
  EXPECT_EQ(dynamic_cast<StateTextElement&>(At(1)).stateTexts()[1], "Running");
  EXPECT_NE(SavedFile().find("stateText2=\"Running\""), std::string::npos);
}

}  // namespace
