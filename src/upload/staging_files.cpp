/*
 * Creates, extends and clears staging files with POSIX calls, whose errno becomes the error text.
 * The folder has to exist before a file is created in it, and the file before bytes are appended.
 */
#include "src/upload/staging_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quilvane {
namespace fs = std::filesystem;

std::string os_cause(int error_code) {
  return std::string(std::strerror(error_code)) + " (os error " + std::to_string(error_code) + ")";
}

fs::path pending_uploads_dir(const fs::path& cache_dir) { return cache_dir / "pending-uploads"; }

shell::Result<fs::path> ensure_pending_uploads_dir(const fs::path& cache_dir) {
  const fs::path dir = pending_uploads_dir(cache_dir);
  fs::path built;
  // Goes down from the root one level at a time: "/a/b" tries "/", "/a", then "/a/b".
  for (const auto& part : dir) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return shell::fail(os_cause(errno));
  }
  std::error_code ec;
  // mkdir reports EEXIST for a plain file of that name too, so this test tells the two apart.
  if (!fs::is_directory(dir, ec)) return shell::fail(os_cause(ENOTDIR));
  return dir;
}

shell::Result<fs::path> create_staging_file(const fs::path& dir, const std::string& upload_id) {
  fs::path path = dir / (upload_id + ".bin");
  // O_EXCL makes a taken name fail with EEXIST.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return shell::fail(os_cause(errno));
  ::close(fd);
  return path;
}

shell::Result<void> append_to_staging_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return shell::fail("open upload file", os_cause(errno));
  shell::Result<void> outcome;
  // write may take fewer bytes than asked, so the loop continues with the rest; after EINTR it
  // retries the same bytes.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      outcome = shell::fail("write upload file", os_cause(errno));
      break;
    }
    if (n == 0) {
      outcome = shell::fail("write upload file", "failed to write whole buffer");
      break;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  ::close(fd);
  return outcome;
}

void remove_leftover_uploads(const fs::path& cache_dir) {
  std::error_code ec;
  // A missing folder only sets ec and leaves nothing to iterate.
  for (const auto& entry : fs::directory_iterator(pending_uploads_dir(cache_dir), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace quilvane
