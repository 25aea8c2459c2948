/*
 * Writes and reads a text file of separated values, a header line followed by rows. Open chooses
 * the direction and sets line_ to -1, meaning that the header is still to come. Writing goes
 * through WriteRow, whose first call writes the header; reading needs ReadHeader once before
 * ReadRow, which starts over after the header when the file ends.
 */
#include "link/ProfileRecording.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "link/AtomicFile.h"
#include "link/FixedNumber.h"
#include "link/LinkTexts.h"
#include "link/SeedRecording.h"

namespace {

// A recording line longer than this is cut; the rest of it is skipped.
constexpr std::size_t kMaxLineLength = 64 * 1024;

std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += RecordingSeparator;
    // A separator or line break inside a field would shift every later column or row.
    for (char c : fields[i]) line += (c == RecordingSeparator || c == '\n' || c == '\r') ? ' ' : c;
  }
  return line;
}

// Empty fields are kept: n separators give n + 1 parts, and an empty line gives one empty part.
// For the last part `end` is npos, and substr stops at the end of the line.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = line.find(RecordingSeparator, start);
    parts.push_back(line.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// Relies on Open setting errno to 0 beforehand; if the stream left it at 0, the message falls back
// to a general I/O error.
std::string ErrnoMessage(const std::string& what, const std::filesystem::path& path) {
  int error = errno != 0 ? errno : EIO;
  return what + " " + path.string() + ": " + std::generic_category().message(error);
}

}  // namespace

ProfileRecording::ProfileRecording(std::filesystem::path file, bool seeded)
    : file_(std::move(file)), seeded_(seeded) {}

// Only a seeded recording is created when missing. The final test also turns down a folder of that
// name.
bool ProfileRecording::EnsureFile() {
  std::error_code error;
  if (seeded_ && !std::filesystem::exists(file_, error)) {
    try {
      WriteFileAtomically(file_, SeedRecordingResource);
    } catch (const std::exception&) {
      return false;
    }
  }
  return std::filesystem::is_regular_file(file_, error);
}

// Any mode other than the write mode reads. Returns "" on success, else the message.
std::string ProfileRecording::Open(std::string_view mode) {
  Close();
  line_ = -1;
  errno = 0;
  if (mode == RecordingWriteMode) {
    writer_.open(file_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!writer_.is_open()) return ErrnoMessage("Cannot write", file_);
  } else {
    reader_.open(file_, std::ios::in | std::ios::binary);
    if (!reader_.is_open()) return ErrnoMessage("Cannot read", file_);
  }
  return {};
}

// Returns 0 on failure, -1 when this row reached MaxRows and closed the file, else 1, also for
// empty input, which writes nothing. The header brings line_ from -1 to 0, so it does not count as
// a row.
int ProfileRecording::WriteRow(const std::vector<std::string>& header,
                               const std::vector<std::string>& values) {
  if (!writer_.is_open()) return 0;
  if (header.empty() || values.empty()) return 1;
  writer_ << Joined(line_ == -1 ? header : values) << '\n';
  writer_.flush();
  if (!writer_) return 0;
  ++line_;
  if (line_ >= MaxRows) {
    Close();
    return -1;
  }
  return 1;
}

bool ProfileRecording::WriteLine(std::string_view line) {
  if (line.empty() || !writer_.is_open()) return false;
  writer_ << line << '\n';
  writer_.flush();
  return static_cast<bool>(writer_);
}

// Works on the stream buffer, so reaching the end sets no flags on reader_. The result tells an
// empty line (true) from the end of the file (false), and a last line without a line break still
// counts.
bool ProfileRecording::ReadLine(std::string& line) {
  line.clear();
  std::streambuf* buffer = reader_.rdbuf();
  bool any = false;
  while (true) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxLineLength) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

std::vector<std::string> ProfileRecording::ReadHeader() {
  if (line_ != -1 || !reader_.is_open()) return {};
  line_ = 0;
  std::string line;
  if (!ReadLine(line)) return {};
  return Split(line);
}

std::vector<double> ProfileRecording::ReadRow(std::vector<std::string>& parts) {
  parts.clear();
  if (!reader_.is_open() || line_ < 0) return {};
  std::string line;
  bool read = ReadLine(line);
  bool atEnd = reader_.rdbuf()->sgetc() == std::char_traits<char>::eof();
  if (!read || atEnd) {
    // Playback loops: start again at the first row after the header.
    reader_.clear();
    reader_.seekg(0);
    // Skips the header. Only the second read decides, so a file with nothing but a header gives an
    // empty result.
    ReadLine(line);
    read = ReadLine(line);
  }
  if (!read) return {};
  parts = Split(line);
  std::vector<double> values;
  values.reserve(parts.size());
  // The same reader as every other number of the files: "inf" and "nan" are no numbers.
  for (const std::string& part : parts) values.push_back(FixedNumber::Read(part));
  ++line_;
  return values;
}

// Clearing the flags keeps an earlier failure from carrying over to the next Open.
void ProfileRecording::Close() {
  if (writer_.is_open()) writer_.close();
  if (reader_.is_open()) reader_.close();
  writer_.clear();
  reader_.clear();
}
