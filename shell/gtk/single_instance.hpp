#pragma once
// One copy of the program per user session. GIO's application finds a running copy over the session
// bus and hands it a second launch's command line; the second process then ends before it builds
// anything. Without a session bus every copy believes it is the first, so a lock file in the data
// folder keeps a second copy off the same data.
#include <filesystem>

#include <gio/gio.h>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"

namespace shell::gtk {

// Gives a second launch's arguments and working directory to the managed SecondLaunch callback.
void hand_over_second_launch(AppHandle& app, GApplicationCommandLine* line);

// An exclusive lock on `dir`/.instance-lock, held until the object goes; the kernel drops it when
// the process ends, so a crash leaves no stale lock.
class DataLock {
 public:
  static Result<DataLock> take(const std::filesystem::path& dir);
  DataLock(DataLock&& other) noexcept;
  DataLock& operator=(DataLock&& other) noexcept;
  ~DataLock();

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace shell::gtk
