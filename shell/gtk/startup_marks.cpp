/*
 * Records phase times for a benchmark; the path is read from the environment once, and one mutex
 * guards both the set of phases and the append.
 */
#include "shell/gtk/startup_marks.hpp"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace shell::gtk {

void mark_startup(const char* phase) {
  static const char* const path = std::getenv("QUILVANE_STARTUP_MARKS");
  if (!path || !*path) return;
  timespec now{};
  // Taken before the lock, so waiting for another thread does not shift the time.
  clock_gettime(CLOCK_MONOTONIC, &now);
  static std::mutex mu;
  static std::set<std::string> marked;
  std::lock_guard lock(mu);
  if (!marked.insert(phase).second) return;
  if (std::FILE* out = std::fopen(path, "a")) {
    std::fprintf(out, "%s\t%lld\n", phase, static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    std::fclose(out);
  }
}

}  // namespace shell::gtk
