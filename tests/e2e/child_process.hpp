#pragma once
// Child processes of the real-window tests: each test starts its own display, bus and program.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Polls `done` until it holds or `timeout` passes; answers whether it held.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);

std::string read_file(const std::filesystem::path& path);

// What the shell line `command` writes to its standard output ("" when it cannot start).
std::string output_of(const std::string& command);

// Starts `argv` in a process group of its own with `env` added, its output going to `log` (when not
// empty). With `out`, "@FD@" in an argument names a pipe whose first line `out` receives.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const std::string& log,
            std::string* out = nullptr);

// Whether a live process of the process group (zombies do not count) runs an executable that
// `matches` ("" when its executable cannot be read).
bool group_has(pid_t group, const std::function<bool(const std::string& exe)>& matches);

// Ends the process group and waits until all of it has gone: SIGTERM, then SIGKILL after 5 s.
void stop(pid_t pid);

// A virtual display of the test's own, on a free number the server picks and reports once it
// listens. `display` is ":N", or empty when no display came up (the server's log says why).
struct Display {
  pid_t server = -1;
  std::string display;
};
Display start_display(const std::string& log);

}  // namespace e2e
