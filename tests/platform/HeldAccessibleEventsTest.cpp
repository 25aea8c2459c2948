// Events held back from the bus while a page is prepared or swapped: what is held, what passes,
// and the handler chain afterwards.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/accessibility/HeldAccessibleEvents.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/TestApplication.h"

namespace {

class HeldAccessibleEventsTest : public QtTestBase {
 protected:
  HeldAccessibleEventsTest() {
    new QVBoxLayout(&shown);
    shownButton = new QPushButton("Shown", &shown);
    shown.layout()->addWidget(shownButton);
    shown.show();
    hiddenButton = new QPushButton("Hidden", &hidden);
  }
  static void Rename(QWidget& widget, const QString& name) { widget.setAccessibleName(name); }
  static std::vector<QString> Names(const AccessibleEvents& events) {
    std::vector<QString> names;
    for (const auto& event : events.Of(QAccessible::NameChanged)) names.push_back(event.name);
    return names;
  }

  QWidget shown;
  QWidget hidden;  // a page prepared before it is shown
  QPushButton* shownButton;
  QPushButton* hiddenButton;
};

TEST_F(HeldAccessibleEventsTest, HoldsWhatItPicksWhileAliveAndNestsAndEndsCleanly) {
  AccessibleEvents events;
  {
    const HeldAccessibleEvents unseen(&HeldAccessibleEvents::InHiddenWindow);
    Rename(*hiddenButton, "a");
    Rename(*shownButton, "b");
    {
      const HeldAccessibleEvents buttonB(
          [this](const QAccessibleEvent& event) { return event.object() == shownButton; });
      Rename(*shownButton, "c");   // held by the inner scope
      Rename(*hiddenButton, "d");  // held by the outer one
      Rename(shown, "e");
    }
    Rename(*shownButton, "f");
    Rename(*hiddenButton, "g");
  }
  Rename(*hiddenButton, "h");
  EXPECT_EQ(Names(events), (std::vector<QString>{"b", "e", "f", "h"}));
}

TEST_F(HeldAccessibleEventsTest, WithNoHandlerBeforeItHoldsNothing) {
  // No recorder and no filter: the toolkit's own path to the bus, which it cannot hand on to.
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(nullptr);
  {
    const HeldAccessibleEvents unseen(&HeldAccessibleEvents::InHiddenWindow);
    EXPECT_EQ(QAccessible::installUpdateHandler(nullptr), nullptr);
  }
  EXPECT_EQ(QAccessible::installUpdateHandler(before), nullptr);
}

}  // namespace
