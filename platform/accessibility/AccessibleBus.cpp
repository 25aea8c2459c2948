/*
 * Reports node changes to the accessibility bus, partly through the toolkit's bridge and partly as
 * signals built here. Forward passes most events to the bridge but diverts description changes to
 * Send, which ExpandedChanged uses as well. Send has EventOf build the signal and puts it on the
 * bridge's own connection. Gone takes another way and raises Qt's destroyed event through
 * QAccessible, while Event returns the built message without sending it.
 */
#include "platform/accessibility/AccessibleBus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "platform/accessibility/AccessibilityBridge.h"

namespace {

// A node on the bus: the connection that serves it and its object path, as AT-SPI names nodes.
struct NodeReference {
  QString service;
  QDBusObjectPath path;
};

// Service and path travel as one structure, signature (so); the reading operator below must take
// them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const NodeReference& node) {
  argument.beginStructure();
  argument << node.service << node.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, NodeReference& node) {
  argument.beginStructure();
  argument >> node.service >> node.path;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(NodeReference)

namespace AccessibleBus {
namespace {

QDBusMessage EventOf(QAccessibleInterface& node, Change change, const QString& service) {
  // The static registers the type once, on the first event: QtDBus cannot marshal the structure
  // before that.
  static const QMetaType registered = qDBusRegisterMetaType<NodeReference>();
  Q_UNUSED(registered);
  const QString path = AccessibilityBridge::PathOf(node);
  const NodeReference application{service, QDBusObjectPath(AccessibilityBridge::ApplicationPath())};
  QString kind;
  int detail = 0;
  QDBusVariant data;
  QString member = QStringLiteral("PropertyChange");
  switch (change) {
    case Change::Description:
      kind = QStringLiteral("accessible-description");
      data.setVariant(node.text(QAccessible::Description));
      break;
    case Change::Collapsed:
    case Change::Expanded:
      member = QStringLiteral("StateChanged");
      kind = change == Change::Expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed");
      // The detail is the current flag, not the direction of the change: for a node that is now
      // expanded, Expanded gives 1 and Collapsed gives 0.
      detail = (change == Change::Expanded ? node.state().expanded : node.state().collapsed);
      data.setVariant(QVariant::fromValue(NodeReference{service, QDBusObjectPath(path)}));
      break;
  }
  QDBusMessage message =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  // Five arguments in fixed order: the kind, the detail, a second number left at 0, the value
  // inside a variant, and the reference to the application.
  message << kind << detail << 0 << QVariant::fromValue(data) << QVariant::fromValue(application);
  return message;
}

void Send(QAccessibleInterface& node, Change change) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus = AccessibilityBridge::Connection();
  if (!bus.isConnected()) return;
  bus.send(EventOf(node, change, bus.baseService()));
}

}  // namespace

QDBusMessage Event(QObject& object, Change change, const QString& service) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&object);
  // An object without an interface gives a default message, which is of the invalid type.
  return node ? EventOf(*node, change, service) : QDBusMessage();
}

void Forward(QAccessibleEvent& event) {
  if (event.type() != QAccessible::DescriptionChanged) {
    AccessibilityBridge::Notify(event);
  } else if (QAccessibleInterface* node = event.accessibleInterface(); node && node->isValid()) {
    Send(*node, Change::Description);
  }
}

void Gone(QObject& object) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&object, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&event);
}

void Gone(QAccessibleInterface& node) {
  if (!QAccessible::isActive() || !node.isValid()) return;
  QAccessibleEvent event(&node, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&event);
}

void ExpandedChanged(QObject& object) {
  if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&object)) {
    // Both go out whichever way the node changed, since each carries its own flag: after
    // expanding, a reader gets collapsed 0, then expanded 1.
    Send(*node, Change::Collapsed);
    Send(*node, Change::Expanded);
  }
}

}  // namespace AccessibleBus
