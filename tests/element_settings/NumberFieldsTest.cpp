// Every number field of the element settings page and of its kind panels, through the real page
// over a real profile file: the field takes only what its number keyboard offers, and a Save with a
// field that does not read as a number is refused with an alert naming the field, the page staying
// open and nothing written.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "SettingsTestKit.h"
#include "display/DisplayTexts.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "display/VerticalBarElement.h"
#include "element_settings/ElementSettingsTexts.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/testkit/UiActions.h"

namespace {

bool IsNumberField(const QLineEdit& entry) {
  const KeyboardKind kind = KeyboardKindOf(entry);
  return kind == KeyboardKind::Numeric || kind == KeyboardKind::Decimal ||
         kind == KeyboardKind::UnsignedDecimal;
}

struct Kind {
  int code;
  std::vector<std::string> fields;  // the names of its number fields
};

// Every kind with the names of its number fields, in the order of the page.
std::vector<Kind> Kinds() {
  const std::string scale = ScaleLabelText;
  const std::vector<std::string> bars = {MaximumLabelText, MinimumLabelText,
                                         std::string(ThresholdHeaderText) + SeparatorText + "1",
                                         std::string(ThresholdHeaderText) + SeparatorText + "2"};
  std::vector<Kind> kinds = {
      {0, {scale}},
      {HorizontalBarElement::TypeCode, {HorizontalScaleLabelText}},
      {VerticalBarElement::TypeCode, {VerticalScaleLabelText}},
      {IndicatorElement::TypeCode, {scale}},
      {StateTextElement::TypeCode, {scale}},
      {InputElement::TypeCode, {scale}},
      {TextListElement::TypeCode, {scale}},
  };
  for (int bar : {1, 2}) {
    kinds[static_cast<std::size_t>(bar)].fields.insert(
        kinds[static_cast<std::size_t>(bar)].fields.end(), bars.begin(), bars.end());
  }
  return kinds;
}

class NumberFieldsTest : public SettingsTest {
 protected:
  void Start(int kind) {
    Prepare(Element("ElementTag0", kind, "Speed",
                    "textScale=\"1.5\" minimum=\"-10\" maximum=\"90\" thresholdCount=\"2\" "
                    "threshold1=\"20\" bandColor1=\"#FF00FF00\" threshold2=\"60\" "
                    "bandColor2=\"#FFFF0000\" stateCount=\"2\" mode=\"1\""));
    AddSource(0, {"Speed", "Limit"}, {12, 80});
    Build();
    Open(0);
  }
  // The page's visible number fields, in the order of the page.
  std::vector<QLineEdit*> NumberFields() const {
    return ShownEntries(*platform.navigation.TopPage(), IsNumberField);
  }
  void Save() {
    ASSERT_TRUE(UiActions::ClickToolbarItem(*platform.navigation.TopPage(), SaveItemObjectName));
  }
};

TEST_F(NumberFieldsTest, AFieldThatIsNoNumberRefusesTheSaveAndNamesTheField) {
  // Texts a user can type into a number field: "1" and 400 zeros is the typed 1e999.
  const std::string texts[] = {"", "-", ".", "1" + std::string(400, '0')};

  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE("kind " + std::to_string(kind.code));
    Start(kind.code);
    const std::string file = SavedFile();
    const std::string document = Document();
    std::vector<std::string> names;
    for (QLineEdit* field : NumberFields()) names.push_back(field->accessibleName().toStdString());
    EXPECT_EQ(names, kind.fields);

    for (QLineEdit* field : NumberFields()) {
      const std::string name = field->accessibleName().toStdString();
      const QString shown = field->text();
      // Letters and a paste that holds one never get in.
      for (const char* refused : {"12a", "1e999"}) {
        UiActions::TypeText(*field, refused);
        EXPECT_EQ(field->text(), shown) << name;
      }
      const bool isScale = field->objectName() == "scaleEntry";
      const std::string refusal = name + (isScale ? NotAPositiveNumberText : NotANumberText);
      for (const std::string& text : texts) {
        SCOPED_TRACE(name + " \"" + text.substr(0, 8) + "\"");
        const QString before = field->text();
        UiActions::TypeText(*field, text);
        if (isScale && text == "-") {
          // The scale's keyboard has no sign.
          EXPECT_EQ(field->text(), before);
          continue;
        }
        ASSERT_EQ(field->text().toStdString(), text);
        Save();
        ASSERT_EQ(platform.dialogs.PendingCount(), 1);
        EXPECT_EQ(platform.dialogs.Front().title, EntryRefusedTitle);
        EXPECT_EQ(platform.dialogs.Front().message, refusal);
        platform.dialogs.Accept();
        EXPECT_EQ(platform.navigation.ModalCount(), 1);
        EXPECT_EQ(SavedFile(), file);
        EXPECT_EQ(Document(), document);
      }
      // Set back as the page filled it: an entry the user has not edited is not checked.
      field->setText(shown);
    }
    Save();
    EXPECT_FALSE(platform.dialogs.HasPending());
    EXPECT_EQ(platform.navigation.ModalCount(), 0);
  }
}

TEST_F(NumberFieldsTest, AScaleOfZeroIsRefusedAndBoundsMayBeNegative) {
  Start(HorizontalBarElement::TypeCode);
  QLineEdit& scale = Child<QLineEdit>(*platform.navigation.TopPage(), "scaleEntry");
  UiActions::TypeText(scale, "-2");
  EXPECT_EQ(scale.text().toStdString(), "1.5");
  UiActions::TypeText(scale, "0");
  Save();
  ASSERT_EQ(platform.dialogs.PendingCount(), 1);
  EXPECT_EQ(platform.dialogs.Front().message,
            std::string(HorizontalScaleLabelText) + NotAPositiveNumberText);
  platform.dialogs.Accept();
  UiActions::TypeText(scale, "0.5");
  UiActions::TypeText(Child<QLineEdit>(*platform.navigation.TopPage(), "maxEntry"), "-2.5");
  Save();
  EXPECT_FALSE(platform.dialogs.HasPending());
  EXPECT_EQ(platform.navigation.ModalCount(), 0);
  EXPECT_STREQ(At().settings().attribute("maximum").value(), "-2.5");
  EXPECT_STREQ(At().settings().attribute("textScale").value(), "0.5");
}

TEST_F(NumberFieldsTest, WhatAFieldShowsIsWhatSaveWritesTypedOrSetAccessibly) {
  // For each field a number other than the stored one, and the attribute Save writes it to.
  struct Written {
    std::string text;
    const char* attribute;
  };
  const auto written = [](const QLineEdit& field) -> Written {
    const std::string name = field.accessibleName().toStdString();
    if (field.objectName() == "scaleEntry") return {"2", "textScale"};
    if (name == MaximumLabelText) return {"250", "maximum"};
    if (name == MinimumLabelText) return {"-5", "minimum"};
    if (name == std::string(ThresholdHeaderText) + SeparatorText + "1") return {"30", "threshold1"};
    return {"75", "threshold2"};
  };
  for (const Kind& kind : Kinds()) {
    for (std::size_t at = 0; at < kind.fields.size(); ++at) {
      for (const UiActions::EntryWay way : UiActions::kEntryWays) {
        // A typed non-number is what the number keyboard lets through; set accessibly, anything.
        const std::string noNumber = way == UiActions::EntryWay::Typed ? "." : "abc";
        for (const bool number : {true, false}) {
          SCOPED_TRACE("kind " + std::to_string(kind.code) + ", " + kind.fields[at] + " " +
                       UiActions::NameOf(way) + (number ? ", number" : ", no number"));
          Start(kind.code);
          const std::string file = SavedFile();
          QLineEdit& field = *NumberFields().at(at);
          const Written expected = written(field);
          const std::string text = number ? expected.text : noNumber;
          ASSERT_TRUE(UiActions::Enter(field, text, way));
          ASSERT_EQ(field.text().toStdString(), text);
          Save();
          if (number) {
            EXPECT_FALSE(platform.dialogs.HasPending());
            EXPECT_EQ(platform.navigation.ModalCount(), 0);
            EXPECT_EQ(SavedAttribute(expected.attribute), expected.text);
            continue;
          }
          ASSERT_EQ(platform.dialogs.PendingCount(), 1);
          EXPECT_EQ(platform.dialogs.Front().title, EntryRefusedTitle);
          const bool isScale = field.objectName() == "scaleEntry";
          EXPECT_EQ(platform.dialogs.Front().message,
                    kind.fields[at] + (isScale ? NotAPositiveNumberText : NotANumberText));
          platform.dialogs.Accept();
          EXPECT_EQ(platform.navigation.ModalCount(), 1);
          EXPECT_EQ(SavedFile(), file);
        }
      }
    }
  }
}

}  // namespace
