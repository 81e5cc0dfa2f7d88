/*
 * Stores two secrets as files and reads them back. A save goes through replace, which ensures the
 * folder and then hands the content to the staged writer. A load tests for the file with stat and
 * reads it whole, and a clear removes the file and then its staging file. Errors pair a step name
 * with a cause and are passed up unchanged.
 */
#include "src/lib/credentials/credential_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/core/folders.hpp"
#include "shell/core/staged_file.hpp"
#include "src/lib/text/unicode_text.hpp"

namespace quilvane::credentials {
namespace fs = std::filesystem;
namespace {

// Reads errno, so it must run right after the failing call, before anything that can overwrite it.
std::string cause() { return std::strerror(errno); }

// A path whose metadata cannot be read counts as absent.
bool metadata_readable(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

shell::Result<void> remove_if_present(const fs::path& p, std::string_view step) {
  if (!metadata_readable(p)) return {};
  // The file may vanish between the check and the unlink; ENOENT then counts as removed.
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) return shell::fail(step, cause());
  return {};
}

shell::Result<std::string> read_all(const fs::path& p, std::string_view step) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return shell::fail(step, cause());
  std::string content;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before it got any data, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Taken before the close, which can change errno.
      const std::string why = cause();
      ::close(fd);
      return shell::fail(step, why);
    }
    // Zero means end of file. A short read does not end the loop.
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

// Creates the folder, then replaces the file through its staging file.
shell::Result<void> replace(const fs::path& folder, std::string_view name, std::string_view content,
                            std::string_view noun) {
  auto dir = shell::Folders::ensure(folder);
  if (!dir) return std::unexpected(dir.error());
  return shell::write_secret_staged(*dir / name, content, noun);
}

}  // namespace

shell::Result<std::optional<std::string>> read_refresh_token(const fs::path& folder) {
  const fs::path file = folder / kRefreshTokenFile;
  if (!metadata_readable(file)) return std::nullopt;
  auto content = read_all(file, "read token");
  if (!content) return std::unexpected(content.error());
  // Checked before the trim, which looks for Unicode white space and so needs well-formed text.
  if (!is_valid_utf8(*content)) return shell::fail("read token", "stream did not contain valid UTF-8");
  const std::string_view token = trim_unicode_space(*content);
  if (token.empty()) return std::nullopt;
  // Copied, because `token` is a view into `content`, which ends with this function.
  return std::string(token);
}

shell::Result<void> save_refresh_token(const fs::path& folder, std::string_view token) {
  // A blank token would read back as absent anyway, so clearing gives the same result without
  // leaving a file.
  if (trim_unicode_space(token).empty()) return clear_refresh_token(folder);
  return replace(folder, kRefreshTokenFile, token, "token");
}

shell::Result<void> clear_refresh_token(const fs::path& folder) {
  const fs::path file = folder / kRefreshTokenFile;
  if (auto r = remove_if_present(file, "remove token"); !r) return r;
  // An interrupted save can leave a token in the staging file, so removing the main file alone
  // would keep a secret on disk.
  return remove_if_present(shell::staging_path(file), "remove token");
}

shell::Result<std::optional<std::vector<std::uint8_t>>> load_app_lock(const fs::path& folder) {
  const fs::path file = folder / kAppLockFile;
  if (!metadata_readable(file)) return std::nullopt;
  auto content = read_all(file, "read credential");
  if (!content) return std::unexpected(content.error());
  // Where char is signed, byte 255 is held as -1; the conversion to std::uint8_t wraps it back to
  // 255.
  return std::vector<std::uint8_t>(content->begin(), content->end());
}

shell::Result<void> save_app_lock(const fs::path& folder, std::span<const std::uint8_t> bytes) {
  // A view of the caller's bytes without a copy. The explicit size keeps zero bytes in the
  // content.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return replace(folder, kAppLockFile, content, "credential");
}

shell::Result<void> clear_app_lock(const fs::path& folder) {
  const fs::path file = folder / kAppLockFile;
  if (auto r = remove_if_present(file, "remove credential"); !r) return r;
  // Unlike in clear_refresh_token, this step has its own name, so the text tells which of the two
  // files could not be removed.
  return remove_if_present(shell::staging_path(file), "remove staging");
}

}  // namespace quilvane::credentials
