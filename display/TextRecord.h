#pragma once

#include <string>
#include <vector>

// One record of a text list: a row of tab-separated fields of the channel's text. Its identity is
// (first, recordName).
class TextRecord {
 public:
  // The fewest fields a row needs to make a record.
  static constexpr std::size_t MinimumFields = 10;

  // A record from the fields of a row (at least MinimumFields), marked seen.
  static TextRecord FromFields(const std::vector<std::string>& fields);
  // Field 0: a count of seconds in the fixed "." form, as a clock text with hours (TimeErrorText
  // when it is no number or too large for a clock).
  static std::string ToClockText(const std::string& field);
  // Field 3: a number in the fixed "." form, with RecordNumberFormat in the device's form
  // (NumberErrorText when it is no number).
  static std::string ToNumberText(const std::string& field);

  bool SameIdentity(const TextRecord& other) const {
    return first == other.first && recordName == other.recordName;
  }
  // The record's line: its columns, name, values and notes.
  std::string Line() const;

  std::string first;
  std::string recordName;
  std::string second;
  std::string historyLine;
  std::string value1;
  std::string note1;
  std::string flag;
  std::string value2;
  std::string note2;
  bool seen = false;
};
