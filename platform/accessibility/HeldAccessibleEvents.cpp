/*
 * Filters accessibility events while an object of this class lives. Those its predicate picks are
 * dropped, not queued, and the rest go to the earlier handler. Scopes may nest but must end in
 * reverse order, as each puts back what it found.
 */
#include "platform/accessibility/HeldAccessibleEvents.h"

#include <QWidget>

#include <utility>

namespace {
HeldAccessibleEvents* active = nullptr;
}  // namespace

HeldAccessibleEvents::HeldAccessibleEvents(std::function<bool(const QAccessibleEvent&)> holds)
    : holds_(std::move(holds)), outer_(active) {
  next_ = QAccessible::installUpdateHandler(&Handle);
  if (next_ == nullptr) {
    // With no earlier handler to pass events to, the scope steps aside and holds nothing.
    QAccessible::installUpdateHandler(nullptr);
    return;
  }
  active = this;
}

HeldAccessibleEvents::~HeldAccessibleEvents() {
  if (next_ == nullptr) return;
  QAccessible::installUpdateHandler(next_);
  active = outer_;
}

bool HeldAccessibleEvents::InHiddenWindow(const QAccessibleEvent& event) {
  auto* widget = qobject_cast<QWidget*>(event.object());
  return widget != nullptr && !widget->window()->isVisible();
}

void HeldAccessibleEvents::Handle(QAccessibleEvent* event) {
  active->Pass(event);
}

void HeldAccessibleEvents::Pass(QAccessibleEvent* event) const {
  if (holds_(*event)) return;
  // An inner scope's next handler is the outer scope's.
  if (next_ == &Handle && outer_ != nullptr) {
    // Calling next_ here would lead through Handle back to active, the inner scope, without end.
    outer_->Pass(event);
  } else {
    next_(event);
  }
}
