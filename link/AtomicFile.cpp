#include "link/AtomicFile.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what,
                             const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// Removes the temporary file unless the rename has taken it over.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

  void SetFd(int fd) { fd_ = fd; }
  int fd() const { return fd_; }
  // Closes the descriptor and reports the error of the close, which may be the first sign of a
  // failed write on some file systems.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Release() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
};

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomLength = 6;
// Enough of the target's name to tell whose temporary file it is, short enough that the whole
// temporary name stays within the 255 bytes a file name may have.
constexpr std::size_t kMaxNameStart = 200;

bool IsRandomChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  const std::size_t tail = kTemporaryMark.size() + kRandomLength;
  if (name.size() < 1 + tail || name.front() != '.') return false;
  const std::string_view end = name.substr(name.size() - tail);
  if (end.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (char c : end.substr(kTemporaryMark.size())) {
    if (!IsRandomChar(c)) return false;
  }
  return true;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    std::error_code statusError;
    if (IsTemporaryFileName(path.filename().string()) &&
        std::filesystem::symlink_status(path, statusError).type() ==
            std::filesystem::file_type::regular) {
      std::filesystem::remove(path, statusError);
    }
  }
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
  const std::filesystem::path folder = target.parent_path();
  // Built by appending: prepending to a temporary trips a false -Wrestrict of GCC 12.
  std::string name = ".";
  name += target.filename().string().substr(0, kMaxNameStart);
  name += kTemporaryMark;
  name.append(kRandomLength, 'X');
  std::string pattern = (folder / name).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) ThrowErrno(errno, "Cannot write", target);
  TempFileGuard guard(pattern);
  guard.SetFd(fd);
  // mkstemp makes the file private; a saved file gets the usual permissions.
  ::fchmod(fd, 0644);

  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "Cannot write", target);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) ThrowErrno(errno, "Cannot write", target);
  if (guard.Close() != 0) ThrowErrno(errno, "Cannot write", target);
  if (::rename(pattern.c_str(), target.c_str()) != 0) ThrowErrno(errno, "Cannot replace", target);
  // The folder itself is not synced: after a crash the rename may be lost, but the file is then
  // the whole old one, never a mix, and a save costs one sync instead of two.
  guard.Release();
}
