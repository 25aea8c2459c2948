#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>

// The few changes that the toolkit's bridge to the accessibility bus (AT-SPI) does not pass on
// in a form screen readers can use, sent on that bus as the bridge sends its own events: a new
// description (the bridge sends a reference to the node where readers, Orca among them, take the
// new text), and the expanded state (which the bridge drops). Each reads the node of
// `object` as it is now. Nothing is sent while no reader listens or without a bus (offscreen,
// tests). UI thread only.
namespace AccessibleBus {

void DescriptionChanged(QObject& object);
// The collapsed state, its opposite, goes first: a reader keeps both, and would still find the
// node collapsed.
void ExpandedChanged(QObject& object);

// The event that the calls above send for the node, on the bus of `service` (the connection's
// unique name); for tests.
enum class Change { Description, Collapsed, Expanded };
QDBusMessage Event(QObject& object, Change change, const QString& service);

}  // namespace AccessibleBus
