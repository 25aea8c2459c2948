#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>

class QAccessibleEvent;
class QAccessibleInterface;

// The few changes that the toolkit's bridge to the accessibility bus (AT-SPI) does not pass on
// in a form screen readers can use, sent on that bus as the bridge sends its own events: a new
// description (the bridge sends a reference to the node where readers, Orca among them, take the
// new text), and the expanded state (which the bridge drops). Each reads the node as it is now.
// Nothing is sent while no reader listens or without a bus (offscreen, tests). UI thread only.
namespace AccessibleBus {

// Hands an event on to the bus as the bridge would, but a description change as its text, in
// place of the bridge's own event: a reader gets one event, which it can speak.
void Forward(QAccessibleEvent& event);

// Tells readers that the node goes (the object, or the interface of no object): a reader drops it
// from the tree it knows and asks about it no more. Called while it is whole, before it is
// deleted: the bridge names no node, nor the parent it leaves, once its object is being
// destroyed.
void Gone(QObject& object);
void Gone(QAccessibleInterface& node);

// The collapsed state, its opposite, goes first: a reader keeps both, and would still find the
// node collapsed.
void ExpandedChanged(QObject& object);

// The event that the calls above send for the node, on the bus of `service` (the connection's
// unique name); for tests.
enum class Change { Description, Collapsed, Expanded };
QDBusMessage Event(QObject& object, Change change, const QString& service);

}  // namespace AccessibleBus
