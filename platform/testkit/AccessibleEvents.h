#pragma once

#include <vector>

#include <QAccessible>
#include <QString>

// Records the accessibility events the application raises, as the accessibility bus would get
// them, while it is alive (one recorder at a time), with the bus counted as listening. Each event
// keeps what a reader would read of its object at that moment.
class AccessibleEvents {
 public:
  struct Event {
    QAccessible::Event type;
    QString object;          // the object name of the event's object
    QString name;            // its accessible name then
    QString value;           // what a reader hears as its value then (ScreenReader::Hear)
    QString role;            // the bus's name of its role then (ScreenReader::RoleName)
    QAccessible::Id id = 0;  // the node the bus names as the event's object
  };

  AccessibleEvents();
  ~AccessibleEvents();
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  void Clear() { events.clear(); }
  // The recorded events of one type, in order.
  std::vector<Event> Of(QAccessible::Event type) const;
  // What a reader speaks without the focus moving: the name of each notification that appeared,
  // in order. (A name or description that changes away from the focus is not spoken.)
  std::vector<QString> Notifications() const;
  // The recorded events whose node no longer exists: a reader that asks about one, as it does
  // once the event reaches it, finds nothing there.
  std::vector<Event> OnGoneNodes() const;

  std::vector<Event> events;

 private:
  static void Record(QAccessibleEvent* event);
  QAccessible::UpdateHandler previous_;
  bool wasActive_;
};
