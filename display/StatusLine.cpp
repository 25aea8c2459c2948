#include "display/StatusLine.h"

#include <QEvent>

#include <utility>

#include "display/DisplayTexts.h"
#include "link/DataSource.h"
#include "platform/controls/StatusLabel.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/Paint.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/services/FramePacer.h"

namespace {

// A line shows no more than the start of a text; a screen name of megabytes from a hand-edited
// file would otherwise be copied on every list of values and laid out whole by the label.
std::string LinePart(std::string_view text) {
  return std::string(Paint::LaidOutPart(text));
}

}  // namespace

StatusLine::StatusLine(QWidget& parent) : label_(new StatusLabel(&parent)), parent_(&parent) {
  label_->setObjectName(StatusLineObjectName);
  label_->setAlignment(Qt::AlignCenter);
  label_->setContentsMargins(0, 0, 0, 0);
  // A fixed size in both directions: a label whose size is fixed asks for no layout pass when its
  // text changes, and the text changes with every value list.
  label_->setFixedSize(parent.width(), label_->fontMetrics().height());
  parent.installEventFilter(this);
  SetColors(Color::FromHex(StatusLineColorText), Color::FromHex(StatusLineTextColorText));
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) {
    label_->setFixedWidth(parent_->width());
  }
  return false;
}

void StatusLine::Reset() {
  titleText_.clear();
  transientMessage_.clear();
  blinkPhase_ = false;
  messageCountdown_ = 0;
}

void StatusLine::SetTitle(std::string title, bool tell) {
  std::string shown = LinePart(title);
  if (tell && shown != titleText_) label_->Tell(QString::fromStdString(shown));
  titleText_ = std::move(shown);
  SetText(titleText_);
  SetSpokenText(titleText_);
}

void StatusLine::ShowMessage(const std::string& text, bool tell) {
  if (text.empty()) return;
  std::string shown = LinePart(text);
  if (tell && shown != transientMessage_) label_->Tell(QString::fromStdString(shown));
  transientMessage_ = std::move(shown);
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
  SetSpokenText(message ? transientMessage_ : titleText_);
  const std::string& shown = message ? transientMessage_ : titleText_;
  if (blinkPhase_) {
    SetText(shown);
  } else if (message) {
    SetText(shown, MessagePrefixText, MessageSuffixText);
  } else {
    SetText(shown, TitlePrefixText, TitleSuffixText);
  }
  blinkPhase_ = !blinkPhase_;
}

void StatusLine::ShowLinkState(LinkState state) {
  linkState_ = state;
  const bool message = !transientMessage_.empty();
  const Color background = linkFailed() ? AlertColor : message ? MessageColor : NormalStatusColor;
  SetColors(background, message ? DefaultTextColor : DefaultFillColor);
  // Told only when it changes: every step reports, a reader hears of a change.
  std::string words = DataSource::StateText(state);
  if (words == spokenState_) return;
  // Links that come up are no news; a link that fails from the start is.
  const bool first = spokenState_.empty();
  spokenState_ = std::move(words);
  const QString spoken = QString::fromStdString(spokenState_);
  label_->setAccessibleDescription(spoken);
  if (!first || state == LinkState::Failed || state == LinkState::DeviceError) {
    label_->Tell(spoken);
  }
}

void StatusLine::SetText(std::string_view text, std::string_view prefix, std::string_view suffix) {
  plain_ = LinePart(text);
  prefix_ = prefix;
  suffix_ = suffix;
  text_ = prefix_ + plain_ + suffix_;
  if (textPending_) return;
  textPending_ = true;
  FramePacer::RequestFrame(*this, [this] { ApplyText(); });
}

void StatusLine::ApplyText() {
  textPending_ = false;
  // The blink is only drawn: the label's text, which a listening reader is told of while the
  // label has no accessible name, changes only with the title or the message.
  const QString plain = QString::fromStdString(plain_);
  if (label_->text() != plain) label_->setText(plain);
  label_->SetDecoration(QString::fromStdString(prefix_), QString::fromStdString(suffix_));
}

void StatusLine::SetSpokenText(const std::string& text) {
  if (text == spoken_) return;
  spoken_ = text;
  label_->setAccessibleName(QString::fromStdString(spoken_));
}

void StatusLine::SetColors(const Color& background, const Color& text) {
  if (background == background_ && text == foreground_) return;
  background_ = background;
  foreground_ = text;
  WidgetColors::SetBackgroundColor(*label_, background);
  WidgetColors::SetTextColor(*label_, text);
}
