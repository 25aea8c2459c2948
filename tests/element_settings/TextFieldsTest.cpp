// Every text field of the element settings page and of its kind panels, whose text goes into the
// profile file, through the real page over a real profile file: a character the file cannot hold
// is refused at Save with an alert naming the field and the character, the page staying open and
// nothing written; the file of a later Save parses with a strict XML reader.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <string>
#include <vector>

#include "SettingsTestKit.h"
#include "display/DisplayTexts.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/StateTextElement.h"
#include "element_settings/ElementSettingsTexts.h"
#include "element_settings/TextPickerPage.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/testkit/StrictXml.h"
#include "platform/testkit/UiActions.h"

namespace {

// fields serves both as the expected list of names and as the index into the page's entries, so
// its order must match the page.
struct Kind {
  int code;
  std::vector<std::string> fields;
};

// The kinds with text fields of their own, with the names of all their text fields in the order
// of the page.
std::vector<Kind> Kinds() {
  const std::string channel = ChannelLabelText;
  const std::string caption = CustomCaptionLabelText;
  return {
      {0, {channel, caption}},
      {HorizontalBarElement::TypeCode, {channel, caption, ReferenceChannelName}},
      {StateTextElement::TypeCode,
       {channel, caption, StateRowLabelPrefix + std::string("1"),
        StateRowLabelPrefix + std::string("2")}},
      {IndicatorElement::TypeCode,
       {HeadingChannelLabelText, caption, RollChannelLabelText, PitchChannelLabelText,
        ThirdChannelLabelText}},
  };
}

class TextFieldsTest : public SettingsTest {
 protected:
  // One section carries the attributes of all the kinds, so the same text serves each. percent,
  // useThirdChannel and a stateCount of 2 go with the optional fields that Kinds lists. The
  // fixture is replaced here, so an earlier page must be closed by then.
  void Start(int kind) {
    Prepare(Element("ElementTag0", kind, "Speed",
                    "minimum=\"0\" maximum=\"100\" thresholdCount=\"1\" threshold1=\"50\" "
                    "bandColor1=\"#FFFF0000\" percent=\"1\" referenceChannel=\"Limit\" "
                    "stateCount=\"2\" stateText1=\"Off\" stateText2=\"On\" "
                    "rollChannel=\"Speed\" pitchChannel=\"Limit\" useThirdChannel=\"1\" "
                    "thirdChannel=\"Limit\""));
    AddSource(0, {"Speed", "Limit"}, {12, 80});
    Build();
    Open(0);
  }
  QWidget& Page() const { return *platform.navigation.TopPage(); }
  // The page's visible text fields, in the order of the page.
  std::vector<QLineEdit*> TextFields() const {
    return ShownEntries(
        Page(), [](const QLineEdit& entry) { return KeyboardKindOf(entry) == KeyboardKind::Text; });
  }
  void Save() {
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(UiActions::ClickToolbarItem(*platform.navigation.TopPage(), SaveItemObjectName));
  }
};

TEST_F(TextFieldsTest, ACharacterTheFileCannotHoldIsRefusedAtSaveNamingFieldAndCharacter) {
  // A lone surrogate can only come as UTF-16; the others as typed.
  const char16_t refused[] = {0x0001, 0x001B, 0xFFFE, 0xD800};
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE("kind " + std::to_string(kind.code));
    Start(kind.code);
    UiActions::SetChecked(Child<QCheckBox>(Page(), "customCaptionSwitch"), true);
    // Both copies are taken after the switch is set, so each refused Save is measured against the
    // state just before the entries change.
    const std::string file = SavedFile();
    const std::string document = Document();
    std::vector<std::string> names;
    for (QLineEdit* field : TextFields()) names.push_back(field->accessibleName().toStdString());
    EXPECT_EQ(names, kind.fields);

    for (QLineEdit* field : TextFields()) {
      const std::string name = field->accessibleName().toStdString();
      const QString shown = field->text();
      for (const char16_t c : refused) {
        SCOPED_TRACE(name + " U+" + QString::number(c, 16).toStdString());
        UiActions::SetChecked(Child<QCheckBox>(Page(), "customCaptionSwitch"), true);
        // Selecting everything first makes insert replace the earlier text, so each try holds
        // exactly one refused character, between A and B.
        field->selectAll();
        field->insert(QStringLiteral("A") + QChar(c) + QStringLiteral("B"));
        Save();
        ASSERT_EQ(platform.dialogs.PendingCount(), 1);
        EXPECT_EQ(platform.dialogs.Front().title, EntryRefusedTitle);
        // The code is shown in upper-case hex of at least four digits: 0x1B reads 001B.
        EXPECT_EQ(platform.dialogs.Front().message,
                  name + RefusedSaveText + RefusedCharacterPrefix +
                      QString::number(c, 16).toUpper().rightJustified(4, u'0').toStdString() +
                      RefusedEndText);
        // Left unanswered, this alert would still be pending at the next try, whose check expects
        // exactly one.
        platform.dialogs.Accept();
        EXPECT_EQ(platform.navigation.ModalCount(), 1);
        EXPECT_EQ(SavedFile(), file);
        EXPECT_EQ(Document(), document);
      }
      // Puts the accepted text back, so the next refusal names the next field and the Save after
      // the loop goes through.
      UiActions::TypeText(*field, shown.toStdString());
    }
    // This Save closes the page, which leaves no modal page behind for the next Start.
    Save();
    EXPECT_FALSE(platform.dialogs.HasPending());
    EXPECT_EQ(platform.navigation.ModalCount(), 0);
    EXPECT_EQ(StrictXmlError(SavedFile()), "");
  }
}

TEST_F(TextFieldsTest, WhatAFieldShowsIsWhatSaveWritesTypedOrSetAccessibly) {
  const auto attribute = [](const std::string& field) -> std::string {
    if (field == ChannelLabelText || field == HeadingChannelLabelText) return "name";
    if (field == CustomCaptionLabelText) return "caption";
    if (field == ReferenceChannelName) return "referenceChannel";
    if (field == RollChannelLabelText) return "rollChannel";
    if (field == PitchChannelLabelText) return "pitchChannel";
    if (field == ThirdChannelLabelText) return "thirdChannel";
    // What is left are the state rows, whose names end in the row number: a last character of 2
    // gives stateText2. This holds for one digit, enough for the two rows used here.
    return "stateText" + field.substr(field.size() - 1);
  };
  for (const Kind& kind : Kinds()) {
    for (std::size_t at = 0; at < kind.fields.size(); ++at) {
      for (const UiActions::EntryWay way : UiActions::kEntryWays) {
        // Neither text is a channel of the source, yet both must be saved: a channel name need not
        // exist there. 42 also shows that digits are taken as plain text.
        for (const char* text : {"42", "abc"}) {
          SCOPED_TRACE("kind " + std::to_string(kind.code) + ", " + kind.fields[at] + " " +
                       UiActions::NameOf(way) + " \"" + text + "\"");
          // A Save that goes through closes the page, so every combination needs a new one.
          Start(kind.code);
          UiActions::SetChecked(Child<QCheckBox>(Page(), "customCaptionSwitch"), true);
          QLineEdit& field = *TextFields().at(at);
          // Makes sure the position picked the intended field before its attribute is looked up by
          // name.
          ASSERT_EQ(field.accessibleName().toStdString(), kind.fields[at]);
          ASSERT_TRUE(UiActions::Enter(field, text, way));
          Save();
          EXPECT_FALSE(platform.dialogs.HasPending());
          EXPECT_EQ(platform.navigation.ModalCount(), 0);
          EXPECT_EQ(SavedAttribute(attribute(kind.fields[at]).c_str()), text);
        }
      }
    }
  }
}

TEST_F(TextFieldsTest, AChannelGivenOnTheTextPickerIsWhatSaveWritesTypedOrSetAccessibly) {
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    for (const char* text : {"42", "abc"}) {
      SCOPED_TRACE(UiActions::NameOf(way) + (std::string(" \"") + text + "\""));
      Start(0);
      // Kept to check that closing the picker brings back this very page and not a new one.
      DisplayElementSettingsPage& settings = *Top<DisplayElementSettingsPage>();
      ASSERT_TRUE(UiActions::ClickButton(settings, "chooseChannelButton"));
      auto* picker = Top<TextPickerPage>();
      ASSERT_NE(picker, nullptr);
      ASSERT_TRUE(UiActions::Enter(picker->textEntry(), text, way));
      // Two saves in turn: the picker's hands the channel to the settings page, and the page's own
      // writes it to the file.
      ASSERT_TRUE(UiActions::ClickToolbarItem(*picker, SaveItemObjectName));
      ASSERT_EQ(Top<DisplayElementSettingsPage>(), &settings);
      Save();
      EXPECT_FALSE(platform.dialogs.HasPending());
      EXPECT_EQ(platform.navigation.ModalCount(), 0);
      EXPECT_EQ(SavedAttribute("name"), text);
    }
  }
}

}  // namespace
