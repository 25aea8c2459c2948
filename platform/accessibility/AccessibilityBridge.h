#pragma once

#include <QAccessible>
#include <QDBusConnection>
#include <QString>

// What the project needs of the toolkit's bridge to the accessibility bus (AT-SPI) beyond Qt's
// public interface: the bridge itself, its connection to the bus and how it names nodes there.
// These are Qt's private parts, read from Qt 6.4 (Debian 12): the only place that uses them, to
// check first when Qt changes. UI thread only.
namespace AccessibilityBridge {

// Hands an event to the bridge, as Qt does when no update handler is installed; nothing without
// a bridge (offscreen).
void Notify(QAccessibleEvent& event);

// Turns accessibility on or off as a reader that comes or goes does (QAccessible::isActive);
// nothing without a bridge.
void SetActive(bool active);

// The bridge's connection to the accessibility bus; connected once a reader has turned
// accessibility on.
QDBusConnection Connection();

// The object path that the bridge names `node` by, and the application by.
QString PathOf(QAccessibleInterface& node);
QString ApplicationPath();

}  // namespace AccessibilityBridge
