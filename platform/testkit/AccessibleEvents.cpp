#include "platform/testkit/AccessibleEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "platform/AccessibleTextEvents.h"
#include "platform/testkit/ScreenReader.h"

namespace {
AccessibleEvents* recorder = nullptr;
}  // namespace

AccessibleEvents::AccessibleEvents() {
  recorder = this;
  // Widgets tell the bus nothing until a tool listens; the platform stands for the bus.
  platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
  wasActive_ = QAccessible::isActive();
  if (platform_) platform_->setActive(true);
  previous_ = QAccessible::installUpdateHandler(&AccessibleEvents::Record);
}

AccessibleEvents::~AccessibleEvents() {
  QAccessible::installUpdateHandler(previous_);
  if (platform_) platform_->setActive(wasActive_);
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

void AccessibleEvents::Record(QAccessibleEvent* event) {
  // Kept when the bus is told of it (AccessibleTextEvents); handed on in any case.
  if (AccessibleTextEvents::Passes(*event)) {
    Event kept{event->type(), QString(), QString(), QString(), QString()};
    if (QObject* object = event->object()) kept.object = object->objectName();
    if (QAccessibleInterface* node = event->accessibleInterface(); node && node->isValid()) {
      kept.name = node->text(QAccessible::Name);
      kept.value = ScreenReader::Hear(*node).value;
      kept.role = ScreenReader::RoleName(node->role());
    }
    recorder->events.push_back(kept);
  }
  if (recorder->previous_) recorder->previous_(event);
}
