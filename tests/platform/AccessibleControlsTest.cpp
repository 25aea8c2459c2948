// Screen readers announce a control by its accessible name and then its value: the platform's
// controls are named by their labels, never by the value they show.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/Frame.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Picker.h"
#include "platform/controls/Slider.h"
#include "platform/controls/StatusLabel.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

class AccessibleControlsTest : public QtTestBase {
 protected:
  static std::string Said(QWidget& control) {
    const ScreenReader::Heard heard = ScreenReader::Hear(control);
    return (heard.label + " | " + heard.role + " | " + heard.value).toStdString();
  }
};

TEST_F(AccessibleControlsTest, APickerIsHeardAsItsLabelAndItsItemWhateverTheLabelsSource) {
  // A form whose labels lie beside their pickers, in another box, or nowhere (a name says what
  // the picker is).
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* sibling = new Picker;
  auto* siblingLabel = new QLabel("Kind");
  siblingLabel->setBuddy(sibling);
  auto* box = new QWidget;
  auto* boxLabel = new QLabel("Orientation", box);
  auto* elsewhere = new Picker;
  boxLabel->setBuddy(elsewhere);
  auto* named = new Picker;
  named->setAccessibleName("Pane 2, weight of element 1");
  auto* bare = new Picker;
  for (QWidget* widget :
       std::vector<QWidget*>{siblingLabel, sibling, box, elsewhere, named, bare}) {
    layout->addWidget(widget);
  }
  const struct {
    Picker* picker;
    const char* label;
  } cases[] = {{sibling, "Kind"},
               {elsewhere, "Orientation"},
               {named, "Pane 2, weight of element 1"},
               {bare, "Rows"}};  // no label: only the item is heard
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.picker->SetItems({"Grid", "Rows"});
    c.picker->SetSelectedIndex(1);
    EXPECT_EQ(Said(*c.picker), std::string(c.label) + " | combo box | Rows");
    c.picker->SetSelectedIndex(-1);
    EXPECT_EQ(Said(*c.picker),
              c.picker == bare ? " | combo box | " : std::string(c.label) + " | combo box | ");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.picker);
    EXPECT_EQ(node->valueInterface(), nullptr);  // the bus would send a number for its item
    // The list, and the caption of a picker that has no label of its own.
    EXPECT_EQ(node->childCount(), c.picker == named ? 2 : 1);
    EXPECT_EQ(node->child(0)->object(), static_cast<QObject*>(c.picker->view()));
  }
  // The label points back at its picker.
  QAccessibleInterface* caption =
      QAccessible::queryAccessibleInterface(named)->relations(QAccessible::Label).front().first;
  ASSERT_EQ(caption->relations(QAccessible::Labelled).size(), 1);
  EXPECT_EQ(caption->relations(QAccessible::Labelled).front().first->object(), named);
}

// Readers ask a picker for its label again and again: the answer follows every change of the
// window's labels after the first question, wherever the label lies.
TEST_F(AccessibleControlsTest, APickersLabelFollowsLabelsMadeMovedAndDroppedAfterItWasRead) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* box = new QWidget;
  layout->addWidget(box);
  auto* picker = new Picker;
  picker->setAccessibleName("Weight");
  picker->SetItems({"1", "2"});
  picker->SetSelectedIndex(0);
  layout->addWidget(picker);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picker);
  const auto heard = [&] { return Said(*picker); };
  ASSERT_EQ(heard(), "Weight | combo box | 1");
  ASSERT_EQ(node->childCount(), 2);  // the caption node names it

  auto* label = new QLabel("Pane weight", box);  // made after the question, elsewhere
  label->setBuddy(picker);
  EXPECT_EQ(heard(), "Pane weight | combo box | 1");
  EXPECT_EQ(node->childCount(), 1);
  auto* other = new QLabel("Other", box);  // a buddy set on a label already there
  label->setBuddy(nullptr);
  other->setBuddy(picker);
  EXPECT_EQ(heard(), "Other | combo box | 1");
  QWidget elsewhere;  // moved out of the window
  other->setParent(&elsewhere);
  EXPECT_EQ(heard(), "Weight | combo box | 1");
  other->setParent(box);
  EXPECT_EQ(heard(), "Other | combo box | 1");
  delete other;
  EXPECT_EQ(heard(), "Weight | combo box | 1");
  EXPECT_EQ(node->childCount(), 2);
}

TEST_F(AccessibleControlsTest, APickersTextIsItsShownItemInOneRun) {
  Picker picker;
  picker.SetItems({"Grid", "Rows"});
  picker.SetSelectedIndex(1);
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&picker)->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->characterCount(), 4);
  EXPECT_EQ(text->text(0, 4).toStdString(), "Rows");
  EXPECT_EQ(text->text(1, 99).toStdString(), "ows");
  EXPECT_EQ(text->selectionCount(), 0);
  // A reader reads a line run by run: one run must reach the last character.
  int start = -1;
  int end = -1;
  text->attributes(3, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  picker.SetSelectedIndex(-1);
  EXPECT_EQ(text->characterCount(), 0);
  // An editable box's text is its entry's, a child of its own.
  QComboBox editable;
  editable.setEditable(true);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&editable)->textInterface(), nullptr);
}

TEST_F(AccessibleControlsTest, EveryNodeAReaderReachesIsAmongItsParentsChildren) {
  // A reader reaches nodes by children and by label relations; each must sit in its parent's
  // children at the index it is found by, or the reader's cached tree breaks.
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* label = new QLabel("Kind");
  auto* labelled = new Picker;
  label->setBuddy(labelled);
  auto* named = new Picker;
  named->setAccessibleName("Pane 2, weight of element 1");
  auto* editable = new QComboBox;
  editable->setEditable(true);
  editable->setAccessibleName("Unit");
  auto* frame = new Frame;
  auto* inFrame = new QPushButton("Apply", frame);
  new QHBoxLayout(frame);
  frame->layout()->addWidget(inFrame);
  for (QWidget* widget : std::vector<QWidget*>{label, labelled, named, editable, frame}) {
    layout->addWidget(widget);
  }
  std::vector<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(&form)};
  int reached = 0;
  while (!pending.empty()) {
    QAccessibleInterface* node = pending.back();
    pending.pop_back();
    ++reached;
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      ASSERT_NE(child, nullptr) << i;
      pending.push_back(child);
    }
    for (const auto& [target, relation] : node->relations(QAccessible::Label)) {
      QAccessibleInterface* parent = target->parent();
      ASSERT_NE(parent, nullptr);
      EXPECT_GE(parent->indexOfChild(target), 0) << target->text(QAccessible::Name).toStdString();
    }
    if (QAccessibleInterface* parent = node->parent(); parent && node->object() != &form) {
      const int index = parent->indexOfChild(node);
      ASSERT_GE(index, 0) << node->text(QAccessible::Name).toStdString();
      EXPECT_EQ(parent->child(index), node);
    }
  }
  EXPECT_GT(reached, 10);
}

TEST_F(AccessibleControlsTest, ControlsInsideAFrameAreHeardInAWindowThatIsNoFrame) {
  // The application's window is a stack of pages, which the bus does not call a frame: the
  // frame nearest the window is then the box round a page's controls.
  QStackedWidget window;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* frame = new Frame;
  auto* frameLayout = new QHBoxLayout(frame);
  auto* apply = new QPushButton("Apply");
  frameLayout->addWidget(apply);
  auto* port = new QLineEdit("50005");
  port->setAccessibleName("Port");
  frameLayout->addWidget(port);
  layout->addWidget(frame);
  window.addWidget(page);
  EXPECT_EQ(Said(*apply), "Apply | push button | ");
  EXPECT_EQ(Said(*port), "Port | text | 50005");
}

TEST_F(AccessibleControlsTest, APickerTellsReadersOfEachNewItem) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* label = new QLabel("Decimals");
  auto* picker = new Picker;
  picker->setObjectName("decimalsPicker");
  label->setBuddy(picker);
  picker->SetItems({"0", "1", "2"});
  picker->SetSelectedIndex(0);
  layout->addWidget(label);
  layout->addWidget(picker);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  picker->setFocus(Qt::TabFocusReason);
  AccessibleEvents events;
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
    QTest::keyClick(form.windowHandle(), key);
  }
  picker->SetSelectedIndex(0);  // by code too
  std::vector<std::string> items;
  for (const auto& event : events.Of(QAccessible::ValueChanged)) {
    EXPECT_EQ(event.object.toStdString(), "decimalsPicker");
    items.push_back(event.name.toStdString());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "1", "0"}));
  // A reader on the bus hears each item of the closed list as its focus.
  std::vector<std::string> focused;
  for (const auto& event : events.Of(QAccessible::Focus))
    focused.push_back(event.name.toStdString());
  EXPECT_EQ(focused, (std::vector<std::string>{"1", "2", "1", "0"}));
  // Without the focus, a new item moves no reader's focus.
  form.setFocus();
  events.Clear();
  picker->SetSelectedIndex(2);
  EXPECT_TRUE(events.Of(QAccessible::Focus).empty());
  EXPECT_EQ(events.Of(QAccessible::ValueChanged).size(), 1u);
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

TEST_F(AccessibleControlsTest, ArrowKeysOnAListFocusTheRowThatTheyReach) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  ListView<std::string> list;
  list.setObjectName("sourceList");
  list.setAccessibleName("Sources");
  list.SetRowTemplate([](const std::string& text) {
    auto* row = new QLabel(QString::fromStdString(text));
    row->setObjectName("row");
    return row;
  });
  list.SetItems({"Bench, Port 50005, State Online", "Mast, Port 50007, State Stopped"});
  layout->addWidget(&list);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  AccessibleEvents events;
  list.setFocus(Qt::TabFocusReason);
  ProcessEvents();
  const struct {
    Qt::Key key;
    const char* heard;  // the focused row, and the list as heard then
  } cases[] = {{Qt::Key_Down, "Bench, Port 50005, State Online"},
               {Qt::Key_Down, "Mast, Port 50007, State Stopped"},
               {Qt::Key_Up, "Bench, Port 50005, State Online"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heard);
    events.Clear();
    QTest::keyClick(form.windowHandle(), c.key);
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].object.toStdString(), "row");
    EXPECT_EQ(focus[0].name.toStdString(), c.heard);
    EXPECT_EQ(Said(list), std::string("Sources | list | ") + c.heard);
    QAccessibleInterface* row =
        QAccessible::queryAccessibleInterface(list.RowWidget(list.SelectedIndex()));
    EXPECT_TRUE(row->state().focused);
    EXPECT_TRUE(row->state().selected);
  }
  // Selected by code while the focus is elsewhere, a row takes no focus.
  form.setFocus();
  events.Clear();
  list.SetSelectedIndex(1);
  EXPECT_TRUE(events.Of(QAccessible::Focus).empty());
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(list.RowWidget(1))->state().focused);
  // Coming back to the list, the reader hears its selected row.
  list.setFocus(Qt::TabFocusReason);
  ProcessEvents();
  ASSERT_FALSE(events.Of(QAccessible::Focus).empty());
  EXPECT_EQ(events.Of(QAccessible::Focus).back().name.toStdString(),
            "Mast, Port 50007, State Stopped");
}

TEST_F(AccessibleControlsTest, ARowRebuiltUnderAReaderIsToldOnceOnTheNewRow) {
  struct Source {
    std::string text;
  };
  Source bench{"Bench, Port 50005, State Online"}, mast{"Mast, Port 50007, State Stopped"};
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* other = new QLabel("other");
  other->setFocusPolicy(Qt::TabFocus);
  ListView<Source*> list;
  list.setAccessibleName("Sources");
  list.SetRowTemplate([](Source* const& source) {
    auto* row = new QWidget;
    row->setObjectName("row");
    row->setAccessibleName(QString::fromStdString(source->text));
    return row;
  });
  list.SetItems({&bench, &mast});
  list.SetSelectedIndex(0);
  layout->addWidget(&list);
  layout->addWidget(other);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  list.setFocus(Qt::TabFocusReason);
  ProcessEvents();
  AccessibleEvents events;
  // Readers take no new name of the row they are on: the new row takes the focus, and is heard.
  bench.text = "Bench, Port 50005, State Failed";
  list.RefreshRow(0);
  const auto focus = events.Of(QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].object.toStdString(), "row");
  EXPECT_EQ(focus[0].name.toStdString(), bench.text);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(list.RowWidget(0))->state().focused);
  EXPECT_EQ(Said(list), "Sources | list | " + bench.text);
  // Another row, or the selected one while the focus is elsewhere, changes no focus.
  events.Clear();
  list.RefreshRow(1);
  other->setFocus(Qt::TabFocusReason);
  list.RefreshRow(0);
  ASSERT_EQ(events.Of(QAccessible::Focus).size(), 1u);
  EXPECT_EQ(events.Of(QAccessible::Focus)[0].name.toStdString(), "other");

  // Rows made anew tell readers of no row that is then gone: not of the rows they replace, nor
  // of themselves while they are built.
  for (const auto& change : std::vector<std::function<void()>>{[&] { list.RefreshRow(0); },
                                                               [&] {
                                                                 list.SetItems({&mast, &bench});
                                                               }}) {
    events.Clear();
    change();
    ProcessEvents();
    EXPECT_FALSE(events.events.empty());
    EXPECT_TRUE(events.OnGoneNodes().empty()) << events.OnGoneNodes().front().name.toStdString();
  }
}

TEST_F(AccessibleControlsTest, NodesThatGoAreToldGoneWhileAReaderCanStillNameThem) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* list = new ListView<std::string>;
  list->SetRowTemplate(
      [](const std::string& text) { return new QLabel(QString::fromStdString(text)); });
  list->SetItems({"Bench", "Mast"});
  auto* status = new StatusLabel;
  auto* picker = new Picker;
  picker->setAccessibleName("Channel");
  auto* page = new Page;
  page->setAccessibleName("Mode");
  for (QWidget* w : std::vector<QWidget*>{list, status, picker, page}) layout->addWidget(w);
  AccessibleEvents events;
  // A reader has read the picker's caption and heard the status bar's notice.
  QAccessibleInterface* pickerNode = QAccessible::queryAccessibleInterface(picker);
  ASSERT_EQ(pickerNode->child(pickerNode->childCount() - 1)->role(), QAccessible::StaticText);
  status->Tell("Online");
  // Told with the name and role a reader then reads: the node was whole.
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> gone;
  } cases[] = {
      {"rows rebuilt", [&] { list->SetItems({"Deck"}); }, {"Bench list item", "Mast list item"}},
      {"a row rebuilt", [&] { list->RefreshRow(0); }, {"Deck list item"}},
      {"status label deleted", [&] { delete status; }, {"Online notification"}},
      {"picker deleted", [&] { delete picker; }, {"Channel label"}},
      {"page deleted", [&] { delete page; }, {"Mode panel"}},
  };
  for (const auto& c : cases) {
    events.Clear();
    c.change();
    std::vector<std::string> gone;
    for (const auto& event : events.Of(QAccessible::ObjectDestroyed)) {
      gone.push_back((event.name + " " + event.role).toStdString());
    }
    EXPECT_EQ(gone, c.gone) << c.what;
  }
}

TEST_F(AccessibleControlsTest, ARowTemplateThatThrowsLeavesReadersHearingTheApplication) {
  ListView<std::string> list;
  list.SetRowTemplate([](const std::string& text) -> QWidget* {
    if (text == "broken") throw std::runtime_error("no row");
    return new QLabel(QString::fromStdString(text));
  });
  AccessibleEvents events;
  EXPECT_THROW(list.SetItems({"Bench", "broken"}), std::runtime_error);
  list.setAccessibleName("Sources");
  EXPECT_EQ(events.Of(QAccessible::NameChanged).size(), 1u);
}

TEST_F(AccessibleControlsTest, ASwatchIsAButtonDescribedByItsColour) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* swatch = new Frame;
  swatch->setObjectName("fillSwatch");
  swatch->setAccessibleName("Background");
  int taps = 0;
  QObject::connect(swatch, &Frame::tapped, [&] { ++taps; });
  swatch->SetBackgroundColor(Color::FromRgba(255, 128, 0));
  auto* plain = new Frame;
  layout->addWidget(swatch);
  layout->addWidget(plain);
  EXPECT_EQ(Said(*swatch), "Background | push button | Red 255, Green 128, Blue 0");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::Grouping);
  AccessibleEvents events;
  swatch->SetBackgroundColor(Color::FromRgba(0, 0, 255));
  const auto changed = events.Of(QAccessible::DescriptionChanged);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].value.toStdString(), "Red 0, Green 0, Blue 255");
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(swatch);
  node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(taps, 1);
}

TEST_F(AccessibleControlsTest, ASliderIsHeardOnTheScaleItsPageShows) {
  Slider slider;
  slider.setAccessibleName("Red");
  slider.SetKeySteps(1 / 255.0, 51 / 255.0);
  slider.SetShownForm(255, "0");
  QAccessibleValueInterface* value =
      QAccessible::queryAccessibleInterface(slider.Track())->valueInterface();
  // A reader writes the number itself (to as many decimals as the step asks for, halves to
  // even): it gets the number shown, so it says what the page shows.
  const struct {
    double level;  // 0 to 1
    const char* shown;
  } cases[] = {{1 / 255.0, "1"},
               {0.5, "128"},                    // a drag to the middle: 127.5
               {126.5 / 255, "127"},            // a reader would round 126.5 to 126
               {32 / 255.0 + 1 / 255.0, "33"},  // Page Up, then Right: 32.99999999999999
               {(255 - 0.25) / 255, "255"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    slider.SetValue(c.level);
    EXPECT_EQ(Said(slider), std::string("Red | slider | ") + c.shown);
    EXPECT_EQ(value->currentValue().toDouble(), std::stod(c.shown));
    EXPECT_EQ(slider.ShownText(), c.shown);
  }
  EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 255);
  EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 1);
  value->setCurrentValue(51);
  EXPECT_DOUBLE_EQ(slider.Value(), 0.2);
}

}  // namespace
