/*
 * Turns one row's fields into display strings when the row is read. FromFields picks fields by
 * fixed position, leaving 1 and 2 unused, and sends the time and the number through converters
 * that answer unparsable input with an error text. Line joins the stored parts anew on each call,
 * so it shows values updated after the record was made.
 */
#include "display/TextRecord.h"

#include <cmath>
#include <optional>

#include "display/DisplayTexts.h"
#include "display/ValueTileElement.h"
#include "link/FixedNumber.h"
#include "platform/controls/NumberText.h"

namespace {

// Beyond this many seconds no clock text is made, so its integers stay exact.
constexpr double ClockLimit = 1.0e15;

}  // namespace

TextRecord TextRecord::FromFields(const std::vector<std::string>& fields) {
  TextRecord record;
  record.first = ToClockText(fields[0]);
  record.recordName = fields[4];
  record.second = ToNumberText(fields[3]);
  // Holds just the name until the record leaves the active list, when TextListElement overwrites
  // it with the full Line().
  record.historyLine = fields[4];
  record.value1 = fields[6] + RecordValueSuffix;
  record.note1 = NoteOpenText + fields[7] + StatusSuffixText;
  record.flag = fields[5];
  record.value2 = fields[8] + RecordValueSuffix;
  record.note2 = NoteOpenText + fields[9] + StatusSuffixText;
  record.seen = true;
  return record;
}

std::string TextRecord::ToClockText(const std::string& field) {
  // Instruments send numbers in the fixed form, whatever the device's regional settings.
  const std::optional<double> seconds = FixedNumber::Parse(field);
  if (!seconds || std::fabs(*seconds) >= ClockLimit) return TimeErrorText;
  // Packs the time as decimal hhmmss: 3725.9 seconds give 62 minutes, 1 hour and 5 seconds, so
  // 10205. For -65 every part truncates toward zero, giving -105.
  const auto minutes = static_cast<long long>(*seconds / 60);  // truncates toward zero
  const long long hours = minutes / 60;
  const auto secs = static_cast<long long>(*seconds - static_cast<double>(minutes) * 60);
  return ValueTileElement::FormatClock(hours * 10000 + (minutes - 60 * hours) * 100 + secs, true);
}

std::string TextRecord::ToNumberText(const std::string& field) {
  const std::optional<double> number = FixedNumber::Parse(field);
  if (!number) return NumberErrorText;
  return NumberText::Format(*number, RecordNumberFormat);
}

std::string TextRecord::Line() const {
  std::string line;
  line.reserve(first.size() + second.size() + recordName.size() + value1.size() + note1.size() +
               value2.size() + note2.size() + 16);
  line += first;
  line += SeparatorText;
  line += second;
  line += SeparatorText;
  line += recordName;
  line += NameValueSeparator;
  line += value1;
  line += SeparatorText;
  line += note1;
  line += NoteValueSeparator;
  line += value2;
  line += SeparatorText;
  line += note2;
  return line;
}
