// The events sent past the toolkit's bridge, as a screen reader on the accessibility bus gets
// them: the new text itself, and the expanded and collapsed states of a menu button.

#include <string>

#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/testkit/TestApplication.h"

namespace {

// The shape of the messages; tests/bus/bus_test.py reads them, and their paths, as a reader on
// the bus gets them.
class AccessibleBusTest : public QtTestBase {};

TEST_F(AccessibleBusTest, ADescriptionIsSentAsItsText) {
  QPushButton button("+");
  button.setAccessibleName("Red step up");
  button.setAccessibleDescription("160");
  const QDBusMessage event =
      AccessibleBus::Event(button, AccessibleBus::Change::Description, ":1.7");
  EXPECT_EQ(event.type(), QDBusMessage::SignalMessage);
  EXPECT_EQ(event.interface().toStdString(), "org.a11y.atspi.Event.Object");
  EXPECT_EQ(event.member().toStdString(), "PropertyChange");
  // Kind, two details, the data and the application, as the bus's events carry them.
  const QList<QVariant> arguments = event.arguments();
  ASSERT_EQ(arguments.size(), 5);
  EXPECT_EQ(arguments[0].toString().toStdString(), "accessible-description");
  EXPECT_EQ(arguments[1].typeId(), QMetaType::Int);
  EXPECT_EQ(arguments[2].typeId(), QMetaType::Int);
  // The text itself, where the toolkit's bridge sends the node.
  EXPECT_EQ(arguments[3].value<QDBusVariant>().variant().toString().toStdString(), "160");
}

TEST_F(AccessibleBusTest, AMenuButtonIsSentExpandedWhileItsMenuIsOpenAndCollapsedAfter) {
  QToolButton button;
  button.setPopupMode(QToolButton::InstantPopup);
  QMenu menu(&button);
  menu.addAction("Screens");
  button.setMenu(&menu);
  const auto detail = [&button](AccessibleBus::Change change) {
    const QDBusMessage event = AccessibleBus::Event(button, change, ":1.7");
    EXPECT_EQ(event.member().toStdString(), "StateChanged");
    EXPECT_EQ(event.arguments().size(), 5);
    return event.arguments()[0].toString().toStdString() + " " +
           std::to_string(event.arguments()[1].toInt());
  };
  EXPECT_EQ(detail(AccessibleBus::Change::Expanded), "expanded 0");
  EXPECT_EQ(detail(AccessibleBus::Change::Collapsed), "collapsed 1");
  menu.popup(QPoint(0, 0));
  EXPECT_EQ(detail(AccessibleBus::Change::Expanded), "expanded 1");
  EXPECT_EQ(detail(AccessibleBus::Change::Collapsed), "collapsed 0");
  menu.close();
  EXPECT_EQ(detail(AccessibleBus::Change::Expanded), "expanded 0");
}

}  // namespace
