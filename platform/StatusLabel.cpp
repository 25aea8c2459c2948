#include "platform/StatusLabel.h"

#include <QAccessible>

#include "platform/AccessibleBus.h"
#include "platform/AccessibleStatusLabel.h"

StatusLabel::StatusLabel(QWidget* parent) : ElidedLabel(parent) {}

StatusLabel::~StatusLabel() {
  // Asked only while a reader listens: none would know of the notice otherwise.
  if (!QAccessible::isActive()) return;
  if (auto* label =
          dynamic_cast<AccessibleStatusLabel*>(QAccessible::queryAccessibleInterface(this))) {
    AccessibleBus::Gone(*label->notice());
  }
}

void StatusLabel::Tell(const QString& text) {
  told_ = text;
  // Nobody listens: no interface is made for it.
  if (!QAccessible::isActive()) return;
  auto* label = dynamic_cast<AccessibleStatusLabel*>(QAccessible::queryAccessibleInterface(this));
  if (label == nullptr) return;
  // The notice appears: a reader speaks a notification that appears, wherever the focus is.
  QAccessibleEvent event(label->notice(), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void StatusLabel::SetDecoration(const QString& prefix, const QString& suffix) {
  if (prefix == prefix_ && suffix == suffix_) return;
  prefix_ = prefix;
  suffix_ = suffix;
  // A repaint and nothing else: a change of the text would be told to a listening reader, five
  // times a second while values arrive.
  update();
}
