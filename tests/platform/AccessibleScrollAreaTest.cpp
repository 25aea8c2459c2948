// A screen reader keeps reading a window whose scroll bars come and go as it is resized. The
// toolkit's own interface for scroll areas reads past its list of children when asked for one
// that a hidden scroll bar took away, and the application crashes; these tests crash without
// the platform's interface.

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/controls/ListView.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

constexpr QSize kSmall{400, 300};
constexpr QSize kLarge{1280, 800};
constexpr int kButtons = 15;

// The test application installs the platform's interfaces, as the application's launch does.
class AccessibleScrollAreaTest : public QtTestBase {};

std::unique_ptr<QWidget> ScrollAreaOfButtons() {
  auto area = std::make_unique<QScrollArea>();
  area->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  for (int i = 0; i < kButtons; ++i) layout->addWidget(new QPushButton(QString::number(i)));
  area->setWidget(content);
  return area;
}

std::unique_ptr<QWidget> ListOfButtons() {
  auto list = std::make_unique<ListView<int>>();
  list->SetRowTemplate([](const int& item) { return new QPushButton(QString::number(item)); });
  std::vector<int> items(kButtons);
  for (int i = 0; i < kButtons; ++i) items[static_cast<size_t>(i)] = i;
  list->SetItems(items);
  return list;
}

TEST_F(AccessibleScrollAreaTest, ChildrenAreTheViewportAndTheVisibleScrollBars) {
  const std::unique_ptr<QWidget> window = ScrollAreaOfButtons();
  auto& area = static_cast<QScrollArea&>(*window);
  area.resize(kSmall);
  area.show();
  ProcessEvents();
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&area);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->childCount(), 2);
  EXPECT_EQ(node->child(0)->object(), area.viewport());
  EXPECT_EQ(node->child(1)->object(), area.verticalScrollBar()->parentWidget());
  EXPECT_EQ(node->indexOfChild(node->child(1)), 1);
  area.resize(kLarge);
  ProcessEvents();
  EXPECT_EQ(node->childCount(), 1);
  EXPECT_EQ(node->child(1), nullptr);
  EXPECT_EQ(node->child(-1), nullptr);
}

// The window is resized between a size that needs a vertical scroll bar and one that does not,
// while a screen reader reads it again after every step.
TEST_F(AccessibleScrollAreaTest, ScrollAreasSurviveAReaderWhileResized) {
  const struct {
    const char* name;
    std::unique_ptr<QWidget> (*make)();
  } cases[] = {{"scroll area", &ScrollAreaOfButtons}, {"list view", &ListOfButtons}};
  for (const auto& c : cases) {
    const std::unique_ptr<QWidget> window = c.make();
    window->resize(kSmall);
    window->show();
    ProcessEvents();
    ScreenReader reader;
    ASSERT_GT(reader.Walk(*window), kButtons) << c.name;
    int gone = 0;
    for (int step = 1; step <= 12; ++step) {
      window->resize(step % 2 ? kLarge : kSmall);
      ProcessEvents();
      gone += reader.ReadAgain();
      ASSERT_GT(reader.Walk(*window), kButtons) << c.name << " " << step;
    }
    // The scroll bar's container was asked for after it had gone, once per growth.
    EXPECT_EQ(gone, 6) << c.name;
  }
}

}  // namespace
