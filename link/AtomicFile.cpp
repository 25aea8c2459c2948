#include "link/AtomicFile.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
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

constexpr std::string_view kRandomChars =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Names tried before giving up: only a folder crowded with such files runs out.
constexpr int kNameAttempts = 100;

bool IsRandomChar(char c) {
  return kRandomChars.find(c) != std::string_view::npos;
}

void FillRandom(std::string& name, std::size_t from) {
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kRandomChars.size() - 1);
  for (std::size_t i = from; i < name.size(); ++i) name[i] = kRandomChars[pick(generator)];
}

// Creates a new temporary file of that pattern (its last kRandomLength characters are replaced)
// for writing. It gets the permissions of the file it is to replace, or, for a new file, those a
// plain create gives (0666 less the umask), so a save neither widens nor narrows who may read it.
int CreateTemporaryFile(std::string& path, const std::filesystem::path& target) {
  struct stat replaced {};
  const bool replacing = ::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  // Never more open than the final mode, also while the contents are written.
  const mode_t createMode = replacing ? (replaced.st_mode & 0666) : 0666;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    FillRandom(path, path.size() - kRandomLength);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0 && errno == EEXIST) continue;
    // The umask may have taken bits the replaced file has; a failure (a file system without
    // permissions) leaves what the create gave.
    if (fd >= 0 && replacing) ::fchmod(fd, replaced.st_mode & 07777);
    return fd;
  }
  errno = EEXIST;
  return -1;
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
  int fd = CreateTemporaryFile(pattern, target);
  if (fd < 0) ThrowErrno(errno, "Cannot write", target);
  TempFileGuard guard(pattern);
  guard.SetFd(fd);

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
