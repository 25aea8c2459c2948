#include "platform/AccessibleBus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// A node on the bus: the connection that serves it and its object path, as AT-SPI names nodes.
struct NodeReference {
  QString service;
  QDBusObjectPath path;
};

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

// The toolkit's bridge names its connection to the accessibility bus so; it exists once a
// reader has turned accessibility on.
QDBusConnection BridgeConnection() {
  return QDBusConnection(QStringLiteral("a11y"));
}

// The bridge's object paths: its nodes by their unique ids, the application as "root".
QString PathOf(QAccessible::Id id) {
  return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(id);
}

void Send(QObject& object, Change change) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus = BridgeConnection();
  if (!bus.isConnected()) return;
  bus.send(Event(object, change, bus.baseService()));
}

}  // namespace

QDBusMessage Event(QObject& object, Change change, const QString& service) {
  static const QMetaType registered = qDBusRegisterMetaType<NodeReference>();
  Q_UNUSED(registered);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&object);
  if (!node) return QDBusMessage();
  const QString path = PathOf(QAccessible::uniqueId(node));
  const NodeReference application{
      service, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
  QString kind;
  int detail = 0;
  QDBusVariant data;
  QString member = QStringLiteral("PropertyChange");
  switch (change) {
    case Change::Description:
      kind = QStringLiteral("accessible-description");
      data.setVariant(node->text(QAccessible::Description));
      break;
    case Change::Collapsed:
    case Change::Expanded:
      member = QStringLiteral("StateChanged");
      kind = change == Change::Expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed");
      detail = (change == Change::Expanded ? node->state().expanded : node->state().collapsed);
      data.setVariant(QVariant::fromValue(NodeReference{service, QDBusObjectPath(path)}));
      break;
  }
  QDBusMessage message =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  message << kind << detail << 0 << QVariant::fromValue(data) << QVariant::fromValue(application);
  return message;
}

void DescriptionChanged(QObject& object) {
  Send(object, Change::Description);
}

void ExpandedChanged(QObject& object) {
  Send(object, Change::Collapsed);
  Send(object, Change::Expanded);
}

}  // namespace AccessibleBus
