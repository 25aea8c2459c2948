// Screen readers announce a control by its accessible name and then its value: the platform's
// controls are named by their labels, never by the value they show.

#include <string>

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ListView.h"
#include "platform/Picker.h"
#include "platform/Slider.h"
#include "platform/testkit/TestApplication.h"

namespace {

class AccessibleControlsTest : public QtTestBase {
 protected:
  static std::string Read(QWidget& control, QAccessible::Text text) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&control);
    return node ? node->text(text).toStdString() : "(no interface)";
  }
};

TEST_F(AccessibleControlsTest, APickerIsNamedByItsLabelAndItsValueIsTheChosenItem) {
  QWidget row;
  auto* layout = new QHBoxLayout(&row);
  auto* named = new Picker;
  named->setAccessibleName("Layout");
  auto* caption = new QLabel("Orientation");
  auto* captioned = new Picker;
  caption->setBuddy(captioned);
  for (Picker* picker : {named, captioned}) {
    picker->SetItems({"Grid", "Rows"});
    picker->SetSelectedIndex(1);
  }
  layout->addWidget(named);
  layout->addWidget(caption);
  layout->addWidget(captioned);
  EXPECT_EQ(Read(*named, QAccessible::Name), "Layout");
  EXPECT_EQ(Read(*captioned, QAccessible::Name), "Orientation");
  EXPECT_EQ(Read(*named, QAccessible::Value), "Rows");
  named->SetSelectedIndex(-1);
  EXPECT_EQ(Read(*named, QAccessible::Value), "");
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(named);
  EXPECT_EQ(node->role(), QAccessible::ComboBox);
  EXPECT_EQ(node->childCount(), 1);
  EXPECT_EQ(node->child(0)->object(), static_cast<QObject*>(named->view()));
}

TEST_F(AccessibleControlsTest, ASlidersTrackIsNamedByItsSliderAndCarriesItsValue) {
  Slider slider;
  slider.setAccessibleName("Red");
  slider.SetValue(0.5);
  QAccessibleInterface* track = QAccessible::queryAccessibleInterface(slider.Track());
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->role(), QAccessible::Slider);
  EXPECT_EQ(track->text(QAccessible::Name).toStdString(), "Red");
  EXPECT_EQ(track->text(QAccessible::Value).toStdString(), "0.5");
  QAccessibleValueInterface* value = track->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
  EXPECT_EQ(value->maximumValue().toDouble(), 1.0);
  value->setCurrentValue(0.25);
  EXPECT_EQ(slider.Value(), 0.25);
  EXPECT_EQ(value->currentValue().toDouble(), 0.25);
}

TEST_F(AccessibleControlsTest, ListRowsAreItemsThatSayWhichOneIsSelected) {
  ListView<std::string> list;
  list.SetRowTemplate(
      [](const std::string& text) { return new QLabel(QString::fromStdString(text)); });
  list.SetItems({"Speed", "Depth", "Heading"});
  list.SetSelectedIndex(1);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&list);
  EXPECT_EQ(node->role(), QAccessible::List);
  const auto row = [&list](int i) {
    return QAccessible::queryAccessibleInterface(list.RowWidget(i));
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row(i)->role(), QAccessible::ListItem) << i;
    EXPECT_TRUE(row(i)->state().selectable) << i;
    EXPECT_EQ(row(i)->state().selected, i == 1) << i;
  }
  EXPECT_EQ(row(2)->text(QAccessible::Name).toStdString(), "Heading");
  // A rebuilt list makes new rows; the selection follows its item.
  list.SetItems({"Heading", "Depth"});
  list.SetSelectedIndex(0);
  EXPECT_TRUE(row(0)->state().selected);
  EXPECT_FALSE(row(1)->state().selected);
}

}  // namespace
