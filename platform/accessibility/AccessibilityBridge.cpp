#include "platform/accessibility/AccessibilityBridge.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace AccessibilityBridge {
namespace {

// The platform's accessibility: on xcb the bridge to the bus; offscreen one that sends nothing.
QPlatformAccessibility* Bridge() {
  QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
  return platform ? platform->accessibility() : nullptr;
}

}  // namespace

void Notify(QAccessibleEvent& event) {
  if (QPlatformAccessibility* bridge = Bridge()) bridge->notifyAccessibilityUpdate(&event);
}

void SetActive(bool active) {
  if (QPlatformAccessibility* bridge = Bridge()) bridge->setActive(active);
}

QDBusConnection Connection() {
  // The name the bridge gives its connection (QT_CONNECTION_NAME of its DBusConnection).
  return QDBusConnection(QStringLiteral("a11y"));
}

QString PathOf(QAccessibleInterface& node) {
  // The bridge's scheme: the node's unique id under a fixed prefix (AtSpiAdaptor's
  // pathForInterface), the application as "root".
  if (node.role() == QAccessible::Application) return ApplicationPath();
  return QStringLiteral("/org/a11y/atspi/accessible/") +
         QString::number(QAccessible::uniqueId(&node));
}

QString ApplicationPath() {
  return QStringLiteral("/org/a11y/atspi/accessible/root");
}

}  // namespace AccessibilityBridge
