/*
 * Replaces a file by writing a sibling staging file and renaming it over the target, so a failed
 * step leaves the target's old content in place. The staging name is fixed for each target, so two
 * writes to one target must not overlap. The secret variant also restricts access to the owner and
 * syncs before the rename.
 */
#include "shell/core/staged_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace shell {
namespace fs = std::filesystem;
namespace {

std::string cause() { return std::strerror(errno); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Leaves -1 behind, so the destructor does not close the descriptor a second time.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Writes everything, retrying interrupted and partial writes; a write that takes nothing fails.
bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, yet the caller reports its text.
      if (n == 0) errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

fs::path staging_path(const fs::path& target) {
  fs::path p = target;
  // Appended to the full name: notes.json becomes notes.json.staging in the same folder, as rename
  // cannot cross filesystems.
  p += ".staging";
  return p;
}

Result<void> write_staged(const fs::path& target, std::string_view content) {
  const fs::path staging = staging_path(target);
  Fd fd(::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0 || !write_all(fd.get(), content)) return fail("write staging", cause());
  // Closing can report a delayed write error, so it is checked before the target is replaced.
  if (::close(fd.release()) != 0) return fail("write staging", cause());
  if (::rename(staging.c_str(), target.c_str()) != 0) return fail("rename", cause());
  return {};
}

Result<void> write_secret_staged(const fs::path& target, std::string_view content, std::string_view noun) {
  const fs::path staging = staging_path(target);
  // O_EXCL below refuses an existing file, so a leftover goes first; reusing it would also keep
  // its old permissions.
  if (::unlink(staging.c_str()) != 0 && errno != ENOENT) return fail("remove stale staging", cause());
  Fd fd(::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return fail("create staging", cause());
  if (!write_all(fd.get(), content)) return fail("write staging", cause());
  // Syncing first keeps a crash after the rename from exposing content that never reached the
  // disk.
  if (::fsync(fd.get()) != 0) return fail("sync staging", cause());
  if (::close(fd.release()) != 0) return fail("sync staging", cause());
  if (::rename(staging.c_str(), target.c_str()) != 0) return fail("rename " + std::string(noun), cause());
  return {};
}

}  // namespace shell
