#include "platform/controls/StatusLabel.h"

#include <QAccessible>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/accessibility/Notice.h"

StatusLabel::StatusLabel(QWidget* parent) : ElidedLabel(parent), notice_(new Notice(*this)) {}

StatusLabel::~StatusLabel() {
  // Asked only while a reader listens: none would know of the notice otherwise.
  if (QAccessible::isActive()) AccessibleBus::Gone(*notice_);
}

void StatusLabel::Tell(const QString& text) {
  notice_->Forget();
  notice_->Tell(text);
}

const QString& StatusLabel::told() const {
  return notice_->told();
}

void StatusLabel::SetDecoration(const QString& prefix, const QString& suffix) {
  if (prefix == prefix_ && suffix == suffix_) return;
  prefix_ = prefix;
  suffix_ = suffix;
  // A repaint and nothing else: a change of the text would be told to a listening reader, five
  // times a second while values arrive.
  update();
}
