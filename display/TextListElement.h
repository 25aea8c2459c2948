#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/DisplayElement.h"
#include "display/TextRecord.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"

// Reads its channel's text as records (split at spaces, each a row of tab-separated fields): the
// records of the latest text are the active lines; a record that drops out moves, frozen as its
// last line, to the top of a history of at most TextListHistoryLimit lines drawn below them. Every
// text hands its record names to the status line's message. decimals() is the line count.
class TextListElement : public DisplayElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 18;
  using RecordList = std::vector<std::shared_ptr<TextRecord>>;

  TextListElement(pugi::xml_node settings, PaneContainer& container);

  void ReadKindSettings() override;
  // Reads the element's current text.
  void OnValueChanged() override;
  // No value: the lists stay as they are.
  void OnNoValue() override {}
  // Every text moves records and reaches the status line, shown or not.
  bool FormatsWhileHidden() const override { return true; }
  void Layout() override;
  void Draw(Canvas& canvas) override;
  // A copy of the same kind shares this element's records, so they survive a settings edit.
  std::unique_ptr<DisplayElement> CopyAsKind(int code) override;

  void UpdateLinePositions();

  const RecordList& active() const { return active_; }
  const RecordList& history() const { return history_; }
  void SetActive(const RecordList& records) { active_ = records; }
  void SetHistory(const RecordList& records) { history_ = records; }
  const std::vector<Point>& activePoints() const { return activePoints_; }
  const std::vector<Point>& historyPoints() const { return historyPoints_; }
  float lineHeight() const { return lineHeight_; }
  const Paint& activePaint() const { return activePaint_; }
  const Paint& historyPaint() const { return historyPaint_; }

 private:
  void ReadRecord(const std::string& row, std::string& message);

  Paint activePaint_;
  Paint historyPaint_;
  std::vector<Point> historyPoints_;
  std::vector<Point> activePoints_;
  RecordList history_;
  RecordList active_;
  float lineHeight_ = 0;
  std::vector<std::string> fields_;
  // While a text is read: the active records by identity, the first of each, so a text of many
  // records finds each in constant time.
  std::unordered_map<std::string, TextRecord*> activeByIdentity_;
};
