/*
 * Swaps a program file for new bytes through a staging file and a rename, and reports a failing
 * system call as a named step with its errno text. The old file is only inspected until the rename
 * puts the new one under its name.
 */
#include "shell/plugins/updater/replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace shell::updater {
namespace {

std::unexpected<Error> step_failed(const char* step, int error) {
  return fail(std::string("install: ") + step, std::strerror(error));
}

}  // namespace

std::filesystem::path staging_path_for(const std::filesystem::path& program) {
  return program.parent_path() / ("." + program.filename().string() + ".update");
}

Result<void> replace_program(const std::filesystem::path& program, std::span<const std::uint8_t> bytes) {
  struct stat info{};
  if (::stat(program.c_str(), &info) != 0) return step_failed("inspect program", errno);
  if (!S_ISREG(info.st_mode)) return step_failed("inspect program", EINVAL);
  const std::filesystem::path staging = staging_path_for(program);
  // ENOENT is the usual case, with nothing left over. A leftover has to go first because O_EXCL
  // below refuses a name that exists.
  if (::unlink(staging.c_str()) != 0 && errno != ENOENT) return step_failed("remove stale staging", errno);

  const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
  if (fd < 0) return step_failed("create staging", errno);
  // The error arrives by value, read before close and unlink run, since both may overwrite errno.
  const auto abandon = [&](const char* step, int error) {
    ::close(fd);
    ::unlink(staging.c_str());
    return step_failed(step, error);
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandon("write staging", n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  // Keeps the permission and special bits, so 0100755 becomes 0755. It follows the writing because
  // a write can clear the set-user-ID and set-group-ID bits.
  if (::fchmod(fd, info.st_mode & 07777) != 0) return abandon("set mode", errno);
  // The data must be on disk before the rename, or a crash could leave the program's name on an
  // incomplete file.
  if (::fsync(fd) != 0) return abandon("sync staging", errno);
  if (::close(fd) != 0) {
    ::unlink(staging.c_str());
    return step_failed("sync staging", errno);
  }
  if (::rename(staging.c_str(), program.c_str()) != 0) {
    const int error = errno;
    ::unlink(staging.c_str());
    return step_failed("rename", error);
  }
  // The rename is on disk once the folder is; a failure here no longer undoes the install.
  if (const int dir = ::open(program.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace shell::updater
