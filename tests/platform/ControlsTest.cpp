/*
 * Checks when controls raise their change signals, for plain Qt widgets and for the project's
 * picker, slider, frame and list view. A test connects a recorder or spy first, then changes the
 * control from code or by a simulated user action and compares the signals it got, so that an
 * extra or missing one fails. The rule throughout is that a signal follows a real change and that
 * setting the same value again is silent. Frame and widget colours are checked too, as stored
 * values and, for the frame, as drawn pixels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/Frame.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Picker.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

class ControlsTest : public QtTestBase {};

// Plain Qt controls already raise their change signal for code edits, once, only on change.
TEST_F(ControlsTest, EntryRaisesTextChangedFromCodeOnlyOnChange) {
  QLineEdit entry;
  QSignalSpy changed(&entry, &QLineEdit::textChanged);
  entry.setText("abc");
  entry.setText("abc");
  EXPECT_EQ(changed.count(), 1);
  // TypeText replaces the old text instead of adding to it, and the whole replacement counts as
  // one change even though two characters are typed.
  UiActions::TypeText(entry, "xy");
  EXPECT_EQ(entry.text(), "xy");
  EXPECT_EQ(changed.count(), 2);
  UiActions::TypeText(entry, "");
  EXPECT_EQ(entry.text(), "");
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(ControlsTest, SwitchRaisesToggledFromCodeOnlyOnChange) {
  QCheckBox toggle;
  QSignalSpy changed(&toggle, &QCheckBox::toggled);
  // A new check box is unchecked already, so this raises nothing.
  toggle.setChecked(false);
  EXPECT_EQ(changed.count(), 0);
  toggle.setChecked(true);
  toggle.setChecked(true);
  EXPECT_EQ(changed.count(), 1);
  UiActions::SetChecked(toggle, false);
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(ControlsTest, RadioButtonsAreExclusiveWithinTheirParentAndRaiseOnChange) {
  QWidget group, other;
  // Qt makes radio buttons exclusive among those with the same parent widget, so the parent alone
  // forms the group here. The buttons are deleted with their parents.
  auto* a = new QRadioButton("a", &group);
  auto* b = new QRadioButton("b", &group);
  auto* c = new QRadioButton("c", &other);
  QSignalSpy aChanged(a, &QRadioButton::toggled);
  QSignalSpy bChanged(b, &QRadioButton::toggled);
  a->setChecked(true);
  a->setChecked(true);
  EXPECT_EQ(aChanged.count(), 1);
  b->setChecked(true);
  EXPECT_FALSE(a->isChecked());
  EXPECT_EQ(aChanged.count(), 2);  // a reports its loss
  EXPECT_EQ(bChanged.count(), 1);
  c->setChecked(true);  // another parent: no effect on this group
  EXPECT_TRUE(b->isChecked());
}

TEST_F(ControlsTest, PickerStartsWithoutSelectionAndRaisesOncePerChange) {
  Picker picker;
  std::vector<int> seen;
  QObject::connect(&picker, &Picker::selectedIndexChanged, [&](int i) { seen.push_back(i); });
  // Filling the picker selects nothing and is silent; the first signal comes with the first real
  // selection.
  picker.SetItems({"a", "b", "c"});
  EXPECT_EQ(picker.SelectedIndex(), -1);
  EXPECT_TRUE(seen.empty());
  picker.SetSelectedIndex(1);
  picker.SetSelectedIndex(1);
  EXPECT_EQ(picker.SelectedItem(), "b");
  // Adding at the end leaves both the selection and the record untouched.
  picker.AddItem("d");
  EXPECT_EQ(picker.SelectedIndex(), 1);
  picker.SetSelectedIndex(7);  // out of range: none
  EXPECT_EQ(picker.SelectedIndex(), -1);
  EXPECT_EQ(picker.SelectedItem(), "");
  picker.SetSelectedIndex(2);
  picker.SetItems({"x"});  // replacing the items drops the selection
  EXPECT_EQ(picker.SelectedIndex(), -1);
  // One entry for each real change: 1 from the first selection, -1 from the index out of range, 2
  // from the next selection and -1 from the replaced items. The repeated selection of 1 leaves no
  // trace.
  EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, -1}));
  EXPECT_EQ(picker.Items(), (std::vector<std::string>{"x"}));
}

TEST_F(ControlsTest, PickerUserChoiceRaisesTheSameEvent) {
  Picker picker;
  picker.SetItems({"a", "b"});
  std::vector<int> seen;
  QObject::connect(&picker, &Picker::selectedIndexChanged, [&](int i) { seen.push_back(i); });
  picker.setCurrentIndex(0);  // what the popup does
  EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(ControlsTest, PickerItemsCarryTheirNumbers) {
  Picker picker;
  picker.AddItem("Twenty-one", 21);
  picker.AddItem("Plain");
  picker.AddItem("Four", 4);
  EXPECT_EQ(picker.Items(), (std::vector<std::string>{"Twenty-one", "Plain", "Four"}));
  EXPECT_EQ(picker.SelectedNumber(), -1) << "nothing is selected";
  // The lookup goes from number to position: 4 belongs to the third item, so the answer is 2. A
  // number that no item carries gives -1.
  EXPECT_EQ(picker.IndexOfNumber(4), 2);
  EXPECT_EQ(picker.IndexOfNumber(5), -1);
  picker.SetSelectedIndex(0);
  EXPECT_EQ(picker.SelectedNumber(), 21);
  picker.SetSelectedIndex(1);
  EXPECT_EQ(picker.SelectedNumber(), -1) << "an item without a number";
  picker.SetItems({"x"});
  EXPECT_EQ(picker.IndexOfNumber(21), -1) << "replaced items take their numbers along";
}

TEST_F(ControlsTest, SliderKeepsExactValuesAndRaisesOnlyOnChange) {
  Slider slider;
  slider.SetRange(0, 255);
  std::vector<double> seen;
  QObject::connect(&slider, &Slider::valueChanged, [&](double v) { seen.push_back(v); });
  // The track works in whole steps, but the value set from code must come back as given and not as
  // the nearest step.
  slider.SetValue(127.3);
  slider.SetValue(127.3);
  EXPECT_DOUBLE_EQ(slider.Value(), 127.3);
  slider.SetValue(400);  // clamped
  EXPECT_EQ(slider.Value(), 255);
  // The value 255 no longer fits and becomes 100, which is the third entry in seen. Setting 400
  // before was recorded as the clamped 255.
  slider.SetRange(0, 100);  // clamps the value, which is a change
  EXPECT_EQ(seen, (std::vector<double>{127.3, 255, 100}));
  // Moving the track is the user's path: half of the steps on a range of 0 to 100 gives 50 and
  // raises one more signal, the fourth.
  slider.Track()->setValue(Slider::kSteps / 2);  // a drag
  EXPECT_DOUBLE_EQ(slider.Value(), 50);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ControlsTest, FrameReportsTapsAndKeepsItsColours) {
  Frame frame;
  frame.resize(50, 20);
  frame.SetBorderColor(Color(0, 0, 0));
  frame.SetBackgroundColor(Color(0.2, 0.4, 0.6));
  QSignalSpy taps(&frame, &Frame::tapped);
  QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(taps.count(), 1);
  EXPECT_EQ(frame.BackgroundColor(), Color(0.2, 0.4, 0.6));
  // Code that reads any view's background reads the frame's too.
  EXPECT_EQ(WidgetColors::BackgroundColor(frame), Color(0.2, 0.4, 0.6));
  // The helper and the frame's own setter write the same colour, so a change made through one is
  // read through the other.
  WidgetColors::SetBackgroundColor(frame, Colors::Red);
  EXPECT_EQ(frame.BackgroundColor(), Colors::Red);
  frame.SetBackgroundColor(Color(0.2, 0.4, 0.6));
  QImage image = frame.grab().toImage();
  // The middle shows the background and the corner the border, so the border reaches the widget's
  // edge and its corner is not rounded off.
  EXPECT_EQ(image.pixelColor(25, 10), Color(0.2, 0.4, 0.6).ToQColor());
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
}

TEST_F(ControlsTest, WidgetColoursAreKeptExactlyIncludingNone) {
  QWidget view;
  EXPECT_TRUE(WidgetColors::BackgroundColor(view).IsNone());
  WidgetColors::SetBackgroundColor(view, Color(0.123, 0.5, 1, 0.75));
  EXPECT_EQ(WidgetColors::BackgroundColor(view), Color(0.123, 0.5, 1, 0.75));
  // Qt fills a plain child widget's background from its palette only with this flag on, so setting
  // the colour has to switch it on too.
  EXPECT_TRUE(view.autoFillBackground());
  WidgetColors::SetBackgroundColor(view, Color::None());
  EXPECT_TRUE(WidgetColors::BackgroundColor(view).IsNone());
  QLabel label;
  WidgetColors::SetTextColor(label, Color(1, 1, 1));
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Listed by pointer, so an item is recognised by its address and not by its name.
struct Source {
  std::string name;
};

TEST_F(ControlsTest, ListViewSelectionFollowsItsItem) {
  // Declared before the list, so they are destroyed after it and its pointers stay valid for its
  // whole life.
  Source a{"a"}, b{"b"}, c{"c"};
  ListView<Source*> list;
  list.SetHeader(new QLabel("Name"));
  list.SetRowTemplate([](Source* const& s) { return new QLabel(QString::fromStdString(s->name)); });
  std::vector<int> seen;
  QObject::connect(&list, &ListViewCore::selectionChanged, [&](int i) { seen.push_back(i); });
  list.SetItems({&a, &b});
  EXPECT_EQ(list.RowCount(), 2);
  list.TapRow(1);
  EXPECT_EQ(list.SelectedItem(), &b);
  // The selection is carried over by finding the old item among the new ones: its index goes from
  // 1 to 2, and the signal stays silent because the item is the same.
  list.SetItems({&c, &a, &b});  // b moved: still selected, no change raised
  EXPECT_EQ(list.SelectedIndex(), 2);
  EXPECT_EQ(list.SelectedItem(), &b);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  list.SetItems({&c, &a});  // b gone: no selection
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));
  // The pointer stays equal when the name behind it changes, so comparing items cannot reveal such
  // an edit. RefreshRow names the row to bring up to date.
  b.name = "renamed";
  list.SetItems({&b});
  list.RefreshRow(0);
  EXPECT_EQ(qobject_cast<QLabel*>(list.RowWidget(0))->text(), "renamed");
  list.SetSelectedItem(&b);
  EXPECT_EQ(list.SelectedIndex(), 0);
}

TEST_F(ControlsTest, ListViewEditsInPlaceKeepTheSelectedItem) {
  ListView<std::string> list;
  list.SetRowTemplate([](const std::string& s) { return new QLabel(QString::fromStdString(s)); });
  std::vector<int> seen;
  QObject::connect(&list, &ListViewCore::selectionChanged, [&](int i) { seen.push_back(i); });
  list.Append("a");
  list.Append("b");
  list.SetSelectedIndex(1);
  // Edits before the selected row shift its index, from 1 to 2 here and back to 1 with the removal
  // below, without raising a signal. Only removing b itself records -1.
  list.Insert(0, "z");  // b moves to 2
  // For items held by value the selection is an optional, as a string has no spare value that
  // could mean no selection.
  EXPECT_EQ(list.SelectedItem(), std::optional<std::string>("b"));
  list.RemoveAt(0);
  EXPECT_EQ(list.SelectedIndex(), 1);
  list.RemoveAt(1);  // b goes
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(list.IndexOf("a"), 0);
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));
  list.RemoveAt(5);  // out of range: nothing
  EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(ControlsTest, ListViewTapOnARowSelectsIt) {
  ListView<std::string> list;
  list.SetRowTemplate([](const std::string& s) { return new QLabel(QString::fromStdString(s)); });
  list.SetItems({"x", "y"});
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(WaitUntil([&] { return list.RowWidget(1)->isVisible(); }));
  // The click goes to the label that the template made, not to the list, so the list has to pick
  // up clicks on its row widgets.
  QTest::mouseClick(list.RowWidget(1), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(list.SelectedItem(), std::optional<std::string>("y"));
}

}  // namespace
