#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A profile's recording: rows of values in a tab-separated text file, offered for playback tools;
// no page uses it. At most one direction is open at a time. UI thread only.
class ProfileRecording {
 public:
  // `seeded`: a missing file is first made from the seed recording (profile 0 only).
  ProfileRecording(std::filesystem::path file, bool seeded);
  ~ProfileRecording() { Close(); }
  ProfileRecording(const ProfileRecording&) = delete;
  ProfileRecording& operator=(const ProfileRecording&) = delete;

  const std::filesystem::path& filePath() const { return file_; }
  // For a seeded recording a missing file is first made from the seed. Whether the file exists.
  bool EnsureFile();
  // RecordingWriteMode creates the file anew for writing; any other mode opens it for reading.
  // Returns "" or the error's message.
  std::string Open(std::string_view mode);
  // Writes the header (first call) or a row. 0: no file open for writing, or the write failed;
  // 1: written, or nothing to write; -1: the recording is full (header and MaxRows rows) and
  // closed.
  int WriteRow(const std::vector<std::string>& header, const std::vector<std::string>& values);
  bool WriteLine(std::string_view line);
  // The header's fields, once, right after opening for reading; else empty.
  std::vector<std::string> ReadHeader();
  // The next row's fields into `parts` and their numbers as the result (0 for a field that is no
  // fixed-form number). Playback loops: at the end of the file it starts again at the first row,
  // and the file's last line is never returned.
  std::vector<double> ReadRow(std::vector<std::string>& parts);
  void Close();
  // -1 before the header, then the rows written or read.
  int line() const { return line_; }

  // Rows a recording holds besides its header.
  static constexpr int MaxRows = 1200;

 private:
  bool ReadLine(std::string& line);

  std::filesystem::path file_;
  bool seeded_;
  std::ofstream writer_;
  std::ifstream reader_;
  int line_ = 0;
};
