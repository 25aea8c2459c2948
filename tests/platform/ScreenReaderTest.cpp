// The test kit's screen reader hears a control as a reader announces it on focus (label, role,
// value), follows Tab round a page, and its event recorder keeps what the bus would be told.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/ListView.h"
#include "platform/controls/Slider.h"
#include "platform/navigation/Page.h"
#include "platform/setup/AccessibleFactory.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

// Joins the three parts into one comparable string. An empty part keeps its separator, so a button
// without a value reads "Apply | push button | " with a trailing space.
std::string Said(const ScreenReader::Heard& heard) {
  return (heard.label + " | " + heard.role + " | " + heard.value).toStdString();
}

class ScreenReaderTest : public QtTestBase {
 protected:
  // gtest builds a new fixture for each test, so Install runs before each test makes its controls
  // and again in the same process for the next test.
  ScreenReaderTest() { AccessibleFactory::Install(); }

  // Makes a control as a child of the page and puts it in the layout. With a label, a QLabel
  // becomes its caption, and the buddy link is what gives the control its accessible name. Without
  // one, the test must name the control by its text or setAccessibleName. The object name
  // identifies it in tab stops and recorded events. Calls should follow the wanted Tab order, as
  // Qt chains widgets in the order they are made.
  template <class W>
  W* Add(const char* name, const char* label = nullptr) {
    if (label) {
      auto* caption = new QLabel(label, &page);
      layout->addWidget(caption);
      auto* control = new W(&page);
      caption->setBuddy(control);
      control->setObjectName(name);
      layout->addWidget(control);
      return control;
    }
    auto* control = new W(&page);
    control->setObjectName(name);
    layout->addWidget(control);
    return control;
  }
  // Needed by tests that move the focus, since a widget gets it only in the active window. It
  // returns void because ASSERT_TRUE can be used only in such a function.
  void Show() {
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  }

  QWidget page;
  // Must stay declared after page, as members are initialised in that order and the layout
  // attaches to it. The page owns the layout and the controls, so the fixture deletes nothing
  // itself.
  QVBoxLayout* layout = new QVBoxLayout(&page);
};

// Show is not called: hearing a control needs neither a visible window nor the focus.
TEST_F(ScreenReaderTest, HearsEachKindOfControlByItsLabelRoleAndValue) {
  auto* entry = Add<QLineEdit>("entry", "Caption");
  entry->setText("Speed");
  auto* button = Add<QPushButton>("button");
  button->setText("Apply");
  auto* lock = Add<QCheckBox>("lock");
  lock->setText("Lock");
  lock->setChecked(true);
  auto* free = Add<QCheckBox>("free");
  free->setText("Free");
  auto* red = Add<Slider>("red");
  red->setAccessibleName("Red");
  red->SetValue(0.5);
  auto* decimals = Add<QSpinBox>("decimals", "Decimals");
  decimals->setValue(2);
  auto* unit = Add<QComboBox>("unit", "Unit");
  // Editable first, as the edit text has no place to go otherwise; this way "km" is heard without
  // any item in the box.
  unit->setEditable(true);
  unit->setEditText("km");
  auto* list = Add<ListView<std::string>>("list");
  list->setAccessibleName("Sources");
  list->SetRowTemplate(
      [](const std::string& text) { return new QLabel(QString::fromStdString(text)); });
  list->SetItems({"Bench", "Mast"});
  // Index 1 is the second row, so the list's value is heard as "Mast".
  list->SetSelectedIndex(1);
  // A check box reports its state where other controls report a value, and a push button reports
  // nothing there.
  const struct {
    QWidget* control;
    const char* heard;
  } cases[] = {
      {entry, "Caption | text | Speed"},    {button, "Apply | push button | "},
      {lock, "Lock | check box | checked"}, {free, "Free | check box | not checked"},
      {red, "Red | slider | 0.5"},          {decimals, "Decimals | spin button | 2"},
      {unit, "Unit | combo box | km"},      {list, "Sources | list | Mast"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Said(ScreenReader::Hear(*c.control)), c.heard)
        << c.control->objectName().toStdString();
  }
}

TEST_F(ScreenReaderTest, TabOrderGoesRoundThePageFromItsFirstFocus) {
  Add<QLineEdit>("entry", "Caption")->setText("Speed");
  Add<QPushButton>("button")->setText("Apply");
  Add<QCheckBox>("lock")->setText("Lock");
  auto* red = Add<Slider>("red");
  red->setAccessibleName("Red");
  Show();
  std::vector<std::string> stops;
  // The limit of 10 is above the four stops on the page, so the result also shows that the walk
  // ends after one round and that the caption label is no stop.
  for (const auto& [name, heard] : ScreenReader::TabOrder(page, 10)) {
    stops.push_back(name.toStdString() + ": " + Said(heard));
  }
  EXPECT_EQ(stops, (std::vector<std::string>{
                       "entry: Caption | text | Speed", "button: Apply | push button | ",
                       "lock: Lock | check box | not checked", "red: Red | slider | 0"}));
  // Cut short by the number of stops asked for.
  EXPECT_EQ(ScreenReader::TabOrder(page, 2).size(), 2u);
}

// Entering a page, a reader names the named panels around the control; its "read status bar"
// command reads the shown status bar of the outermost frame around the focus.
TEST_F(ScreenReaderTest, HearsTheNamedPanelsAroundAControlAndReadsTheStatusBarOfItsFrame) {
  // Nested as frame, outer page, inner page, box, button, with the status bar in the outer page,
  // so both lookups have to climb several parents from the button.
  QStackedWidget frame;  // a window, as the navigation makes it
  auto* outer = new Page;
  auto* inner = new Page;
  auto* box = new QWidget(inner);
  auto* control = new QPushButton("Apply", box);
  auto* bar = new QStatusBar(outer);
  bar->showMessage("Main");
  new QVBoxLayout(outer);
  outer->layout()->addWidget(inner);
  outer->layout()->addWidget(bar);
  frame.addWidget(outer);
  frame.show();
  EXPECT_TRUE(ScreenReader::PanelsAround(*control).empty());  // unnamed pages are no panels
  outer->setAccessibleName("Outer");
  inner->setAccessibleName("Set a state, Valve");
  // Outermost first. The box stays unnamed and is left out, and the name with a comma in it is
  // still one panel, which is why a list is compared and not a joined string.
  EXPECT_EQ(ScreenReader::PanelsAround(*control),
            (std::vector<QString>{"Outer", "Set a state, Valve"}));

  EXPECT_EQ(ScreenReader::ReadStatusBar(*control).role, "status bar");
  // A hidden bar is not read; the result then has an empty role, which is how a caller tells that
  // no bar was found.
  bar->hide();
  EXPECT_EQ(ScreenReader::ReadStatusBar(*control).role, "");
  bar->show();
  // A window that is no frame: the reader finds none.
  QWidget plain;
  // Moves the page with its bar and button out of the frame; plain owns them from here and deletes
  // them.
  outer->setParent(&plain);
  EXPECT_EQ(ScreenReader::ReadStatusBar(*control).role, "");
}

TEST_F(ScreenReaderTest, RecordsEventsWithWhatTheirObjectSaysThen) {
  auto* entry = Add<QLineEdit>("entry", "Caption");
  auto* button = Add<QPushButton>("button");
  button->setText("Apply");
  Show();
  // Created after Show, so events from showing and activating the window stay out of the record.
  AccessibleEvents events;
  button->setFocus(Qt::TabFocusReason);
  entry->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(entry, "ab");
  std::vector<std::string> focus;
  // Typing raises events of other kinds, so filtering by Focus leaves just the two focus moves, in
  // order.
  for (const auto& event : events.Of(QAccessible::Focus)) {
    focus.push_back(event.object.toStdString() + " " + event.name.toStdString());
  }
  EXPECT_EQ(focus, (std::vector<std::string>{"button Apply", "entry Caption"}));
  // Fatal, because back() on an empty record would be undefined.
  ASSERT_FALSE(events.events.empty());
  EXPECT_EQ(events.events.back().object.toStdString(), "entry");
  // The last event carries the entry's whole text at that moment, "ab", not just the "b" typed
  // last.
  EXPECT_EQ(events.events.back().value.toStdString(), "ab");
  events.Clear();
  EXPECT_TRUE(events.events.empty());
}

}  // namespace
