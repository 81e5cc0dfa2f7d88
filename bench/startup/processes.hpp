#pragma once
// The programs the benchmark starts: the clock it measures them by, their start in a home of their
// own, the phase marks they write, their process tree's memory, and their end.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC, the clock of the phase marks, in nanoseconds.
std::int64_t now_ns();
double ms_since(std::int64_t t0, std::int64_t t);

// In a forked child: runs `argv` with HOME and the XDG folders under `home`, its phase marks going
// to `marks`, `env` added, its output dropped. Never returns.
[[noreturn]] void exec_program(const std::vector<std::string>& argv, const std::filesystem::path& home,
                               const std::filesystem::path& marks, const std::map<std::string, std::string>& env = {});

// The phases in `marks`, each at its CLOCK_MONOTONIC nanoseconds.
std::map<std::string, std::int64_t> read_marks(const std::filesystem::path& marks);

// `top` and every process below it, `top` first.
std::vector<pid_t> process_tree(pid_t top);

// The proportional set size of one process, in MB (0 for one that is gone).
double process_pss_mb(pid_t pid);
// The proportional set size of `top` and every process below it, in MB.
double pss_mb(pid_t top);

// SIGTERM, then after a second SIGKILL for the whole tree; reaps `pid` and waits for the processes
// it had started to end too.
void stop(pid_t pid);

}  // namespace bench
