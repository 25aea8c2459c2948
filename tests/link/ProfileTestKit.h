#pragma once

// Temporary data folders, fixture files and golden comparisons for the profile store's tests.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace profiletest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillet-profile-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline fs::path Fixture(const std::string& name) {
  return fs::path(QUILLET_TEST_DATA_DIR) / "fixtures" / name;
}

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

inline void CopyFixture(const std::string& name, const fs::path& target) {
  fs::copy_file(Fixture(name), target, fs::copy_options::overwrite_existing);
}

// Compares a written file with its golden fixture. On a difference the actual file is kept in the
// build's artifact folder for review.
inline void ExpectGolden(const fs::path& actual, const std::string& golden) {
  std::string actualText = ReadText(actual);
  std::string expected = ReadText(Fixture(golden));
  EXPECT_EQ(actualText, expected) << "golden " << golden;
  if (actualText != expected) {
    std::error_code error;
    fs::create_directories(QUILLET_ARTIFACT_DIR, error);
    WriteText(fs::path(QUILLET_ARTIFACT_DIR) / golden, actualText);
  }
}

inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Limits the size of files this process may write while it lives, so that a write fails halfway
// even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace profiletest
