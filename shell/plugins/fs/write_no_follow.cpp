/*
 * Writes bytes to a file by opening one path component after another, each relative to the
 * descriptor of the folder before it. Fd owns these descriptors, so an early return closes
 * whatever is open. A failure is answered as the system's text for errno.
 */
#include "shell/plugins/fs/write_no_follow.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace shell::fs_write {
namespace {

std::unexpected<std::string> system_cause(int error) { return std::unexpected(std::string(std::strerror(error))); }

// Closes the descriptor it holds when it goes out of scope or takes another.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    // The previous descriptor moves into the source object and is closed when that is destroyed;
    // in the folder walk this is the end of the loop pass.
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, answering the error the close reported (0 for none).
  int close() {
    // Cleared before closing, so the destructor does not close the same number a second time.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

std::expected<void, std::string> write_no_follow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                                 WriteMode mode) {
  if (!path.is_absolute() || !path.has_filename()) return system_cause(EINVAL);
  Fd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return system_cause(errno);
  for (const auto& part : path.parent_path().relative_path()) {
    // O_PATH with O_NOFOLLOW alone would open a link itself; O_DIRECTORY turns that into "Not a
    // directory".
    Fd next(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) return system_cause(errno);
    folder = std::move(next);
  }
  const int how = mode == WriteMode::append ? O_APPEND : O_TRUNC;
  Fd file(::openat(folder.get(), path.filename().c_str(), O_WRONLY | O_CREAT | how | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (file.get() < 0) return system_cause(errno);
  // write may take fewer bytes than offered, so the loop goes on from where it stopped. Empty
  // input skips it and leaves the file just created or truncated.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return system_cause(errno);
    done += static_cast<std::size_t>(n);
  }
  // Closed explicitly because some file systems report a failed write only here, and the
  // destructor ignores the result.
  if (const int error = file.close()) return system_cause(error);
  return {};
}

}  // namespace shell::fs_write
