#include "display/TextListElement.h"

#include <algorithm>
#include <string_view>

#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "display/ScreenHost.h"
#include "platform/drawing/Canvas.h"

namespace {

void Split(std::string_view text, char separator, std::vector<std::string>& parts) {
  parts.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The identity of a record as one key: first and recordName, which no tab can be part of.
std::string Identity(const TextRecord& record) {
  return record.first + '\t' + record.recordName;
}

}  // namespace

TextListElement::TextListElement(pugi::xml_node settings, PaneContainer& container)
    : DisplayElement(settings, container) {
  activePaint_.SetTypeface(ElementTypefaceFamily, ValueFontStyle);
  activePaint_.SetTextAlign(TextAlign::Left);
  activePaint_.SetAntialias(true);
  historyPaint_.SetTypeface(ElementTypefaceFamily, CaptionFontStyle);
  historyPaint_.SetTextAlign(TextAlign::Left);
  historyPaint_.SetAntialias(true);
}

void TextListElement::ReadKindSettings() {
  activePaint_.SetColor(textColor());
  historyPaint_.SetColor(textColor());
}

void TextListElement::OnValueChanged() {
  std::vector<std::string> rows;
  Split(text(), ' ', rows);
  // The message is built here and handed over once: the status line ends with the same text as
  // if every name had been appended to it one by one.
  page().ShowMessage("");
  std::string message = page().lastMessage();
  activeByIdentity_.clear();
  for (const auto& record : active_) activeByIdentity_.try_emplace(Identity(*record), record.get());
  for (const std::string& row : rows) ReadRecord(row, message);
  activeByIdentity_.clear();
  if (!message.empty()) page().ShowMessage(message);

  // Records not in this text move, in their order, to the front of the history, frozen as their
  // last line; the oldest lines beyond the limit drop out.
  RecordList kept;
  RecordList vanished;
  for (const auto& record : active_) {
    if (record->seen) {
      record->seen = false;
      kept.push_back(record);
    } else if (vanished.size() < static_cast<std::size_t>(TextListHistoryLimit)) {
      record->historyLine = record->Line();
      vanished.push_back(record);
    }
  }
  vanished.insert(vanished.end(), history_.begin(), history_.end());
  if (vanished.size() > static_cast<std::size_t>(TextListHistoryLimit)) {
    vanished.resize(static_cast<std::size_t>(TextListHistoryLimit));
  }
  active_ = std::move(kept);
  history_ = std::move(vanished);
  UpdateLinePositions();
}

void TextListElement::ReadRecord(const std::string& row, std::string& message) {
  if (row.empty()) return;
  Split(row, '\t', fields_);
  if (fields_.size() < TextRecord::MinimumFields) return;
  auto record = std::make_shared<TextRecord>(TextRecord::FromFields(fields_));

  const std::string identity = Identity(*record);
  const auto existing = activeByIdentity_.find(identity);
  const bool found = existing != activeByIdentity_.end();
  if (found) {
    TextRecord& active = *existing->second;
    active.second = record->second;
    active.value1 = record->value1;
    active.note1 = record->note1;
    active.value2 = record->value2;
    active.note2 = record->note2;
    // The flag only chooses the line's colour; the latest one is the one to show.
    active.flag = record->flag;
    active.seen = true;
  }
  message += record->recordName;
  message += SeparatorText;
  if (!found) {
    activeByIdentity_.emplace(identity, record.get());
    active_.push_back(record);
  }
  // A record that comes back leaves the history.
  for (std::size_t i = history_.size(); i-- > 0;) {
    if (history_[i]->SameIdentity(*record)) {
      history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void TextListElement::UpdateLinePositions() {
  const double w = ImageWidth();
  const double h = ImageHeight();
  if (w <= 0 || h <= 0) return;
  activePoints_.clear();
  historyPoints_.clear();
  // Without a usable line height (a line count of 0 or less) no line is placed.
  if (!(lineHeight_ > 0)) return;
  float y = -activePaint_.textSize() * 0.1f;
  for (std::size_t i = 0; i < active_.size() && y < h; ++i) {
    y += lineHeight_;
    activePoints_.push_back({0, y});
  }
  for (std::size_t i = 0; i < history_.size() && y < h; ++i) {
    y += lineHeight_;
    historyPoints_.push_back({0, y});
  }
}

void TextListElement::Layout() {
  const double w = ImageWidth();
  const double h = ImageHeight();
  if (w <= 0 || h <= 0) return;
  DisplayElement::Layout();
  activePaint_.SetColor(textColor());
  historyPaint_.SetColor(textColor());
  lineHeight_ = decimals() > 0 ? static_cast<float>(h) / static_cast<float>(decimals()) : 0;
  activePaint_.SetTextSize(KindDrawing::FittedTextSize(lineHeight_ * 0.9 * textScale(), h));
  historyPaint_.SetTextSize(activePaint_.textSize());
}

void TextListElement::Draw(Canvas& canvas) {
  DisplayElement::Draw(canvas);
  const std::size_t activeLines = std::min(active_.size(), activePoints_.size());
  for (std::size_t i = 0; i < activeLines; ++i) {
    const TextRecord& record = *active_[i];
    activePaint_.SetColor(record.flag == ZeroText ? BlueColor : textColor());
    canvas.DrawText(record.Line(), activePoints_[i].x, activePoints_[i].y, activePaint_);
  }
  const std::size_t historyLines = std::min(history_.size(), historyPoints_.size());
  for (std::size_t i = 0; i < historyLines; ++i) {
    const TextRecord& record = *history_[i];
    historyPaint_.SetColor(record.flag == ZeroText ? BlueColor : textColor());
    canvas.DrawText(record.historyLine, historyPoints_[i].x, historyPoints_[i].y, historyPaint_);
  }
}

std::unique_ptr<DisplayElement> TextListElement::CopyAsKind(int code) {
  std::unique_ptr<DisplayElement> copy = DisplayElement::CopyAsKind(code);
  if (auto* list = dynamic_cast<TextListElement*>(copy.get())) {
    list->SetActive(active_);
    list->SetHistory(history_);
  }
  return copy;
}
