#include "platform/testkit/AccessibleEvents.h"

#include "platform/accessibility/AccessibilityBridge.h"
#include "platform/accessibility/AccessibleTextEvents.h"
#include "platform/testkit/ScreenReader.h"

namespace {
AccessibleEvents* recorder = nullptr;
}  // namespace

AccessibleEvents::AccessibleEvents() {
  recorder = this;
  // Widgets tell the bus nothing until a tool listens; the platform stands for the bus.
  wasActive_ = QAccessible::isActive();
  AccessibilityBridge::SetActive(true);
  previous_ = QAccessible::installUpdateHandler(&AccessibleEvents::Record);
}

AccessibleEvents::~AccessibleEvents() {
  QAccessible::installUpdateHandler(previous_);
  AccessibilityBridge::SetActive(wasActive_);
  recorder = nullptr;
}

std::vector<AccessibleEvents::Event> AccessibleEvents::Of(QAccessible::Event type) const {
  std::vector<Event> found;
  for (const Event& event : events) {
    if (event.type == type) found.push_back(event);
  }
  return found;
}

std::vector<QString> AccessibleEvents::Notifications() const {
  std::vector<QString> names;
  for (const Event& event : events) {
    if (event.type == QAccessible::ObjectShow &&
        event.role == ScreenReader::RoleName(QAccessible::Notification)) {
      names.push_back(event.name);
    }
  }
  return names;
}

std::vector<AccessibleEvents::Event> AccessibleEvents::OnGoneNodes() const {
  std::vector<Event> found;
  for (const Event& event : events) {
    // With no node then, nothing names one; the end of a node is told on its parent.
    if (event.id == 0 || event.type == QAccessible::ObjectDestroyed) continue;
    QAccessibleInterface* node = QAccessible::accessibleInterface(event.id);
    if (!node || !node->isValid()) found.push_back(event);
  }
  return found;
}

void AccessibleEvents::Record(QAccessibleEvent* event) {
  // Kept when the bus is told of it (AccessibleTextEvents); handed on in any case.
  if (AccessibleTextEvents::Passes(*event)) {
    Event kept{event->type(), QString(), QString(), QString(), QString()};
    if (QObject* object = event->object()) kept.object = object->objectName();
    if (QAccessibleInterface* node = event->accessibleInterface(); node && node->isValid()) {
      kept.name = node->text(QAccessible::Name);
      kept.value = ScreenReader::Hear(*node).value;
      kept.role = ScreenReader::RoleName(node->role());
      kept.id = QAccessible::uniqueId(node);
    }
    recorder->events.push_back(kept);
  }
  if (recorder->previous_) recorder->previous_(event);
}
