/*
 * An elided label that hands each text to its own Notice, calling Forget before every Tell.
 */
#include "platform/StatusLabel.h"

#include "platform/Notice.h"

StatusLabel::StatusLabel(QWidget* parent) : ElidedLabel(parent), notice_(new Notice(*this)) {}

void StatusLabel::Tell(const QString& text) {
  notice_->Forget();
  notice_->Tell(text);
}

const QString& StatusLabel::told() const {
  return notice_->told();
}
