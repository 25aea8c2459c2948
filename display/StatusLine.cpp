#include "display/StatusLine.h"

#include <QLabel>

#include <utility>

#include "display/DisplayTexts.h"
#include "platform/NamedColors.h"
#include "platform/WidgetColors.h"

StatusLine::StatusLine(QWidget& parent) : label_(new QLabel(&parent)) {
  label_->setObjectName(StatusLineObjectName);
  label_->setAlignment(Qt::AlignCenter);
  label_->setContentsMargins(0, 0, 0, 0);
  label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  SetColors(Color::FromHex(StatusLineColorText), Color::FromHex(StatusLineTextColorText));
}

void StatusLine::Reset() {
  titleText_.clear();
  transientMessage_.clear();
  blinkPhase_ = false;
  messageCountdown_ = 0;
}

void StatusLine::SetTitle(std::string title) {
  titleText_ = std::move(title);
  SetText(titleText_);
}

void StatusLine::ShowMessage(const std::string& text) {
  if (text.empty()) return;
  transientMessage_ = text;
  messageCountdown_ = MessageListCount;
}

void StatusLine::Pulse() {
  if (!transientMessage_.empty()) {
    if (messageCountdown_ > 0) {
      --messageCountdown_;
    } else {
      transientMessage_.clear();
    }
  }
  const bool message = !transientMessage_.empty();
  if (blinkPhase_) {
    SetText(message ? transientMessage_ : titleText_);
  } else {
    SetText(message ? MessagePrefixText + transientMessage_ + MessageSuffixText
                    : TitlePrefixText + titleText_ + TitleSuffixText);
  }
  blinkPhase_ = !blinkPhase_;
}

void StatusLine::ShowLinkState(bool anyFailed) {
  const bool message = !transientMessage_.empty();
  const Color background = anyFailed ? AlertColor : message ? MessageColor : NormalStatusColor;
  SetColors(background, message ? DefaultTextColor : DefaultFillColor);
}

void StatusLine::SetText(std::string text) {
  text_ = std::move(text);
  label_->setText(QString::fromStdString(text_));
}

void StatusLine::SetColors(const Color& background, const Color& text) {
  background_ = background;
  foreground_ = text;
  WidgetColors::SetBackgroundColor(*label_, background);
  WidgetColors::SetTextColor(*label_, text);
}
