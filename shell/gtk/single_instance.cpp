/*
 * Passes a second launch on to the application's callback, and guards the data folder with a flock
 * held through an open descriptor. DataLock owns that descriptor, so moving the object moves the
 * lock and destroying it releases the lock; -1 means nothing is held.
 */
#include "shell/gtk/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "shell/core/second_launch.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {

void hand_over_second_launch(AppHandle& app, GApplicationCommandLine* line) {
  mark_startup("second launch");
  auto second = app.state_of<SecondLaunch>();
  if (!second || !second->callback) return;
  int argc = 0;
  gchar** argv = g_application_command_line_get_arguments(line, &argc);
  std::vector<std::string> args(argv, argv + argc);
  g_strfreev(argv);
  const gchar* cwd = g_application_command_line_get_cwd(line);
  second->callback(app, args, cwd ? cwd : "");
}

Result<DataLock> DataLock::take(const std::filesystem::path& dir) {
  const auto path = dir / ".instance-lock";
  // O_CLOEXEC keeps the descriptor out of programs started from here; an inherited one would keep
  // the lock held after this process ends.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail("single instance", path.string() + ": " + std::strerror(errno));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int cause = errno;
    close(fd);
    if (cause == EWOULDBLOCK)
      return fail("another copy of the program is already running on the data in " + dir.string() +
                  ", and without a session bus this launch cannot be handed over to it; this copy ends");
    return fail("single instance", path.string() + ": " + std::strerror(cause));
  }
  return DataLock(fd);
}

DataLock::DataLock(DataLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataLock& DataLock::operator=(DataLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is released before the other one is taken over.
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataLock::~DataLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace shell::gtk
