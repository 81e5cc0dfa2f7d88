/*
 * Starts a program in a home of its own, reads the time marks it leaves, measures the memory of
 * its process tree and ends that tree. Everything about running processes comes from /proc, read
 * afresh at each call, so results are snapshots and a process may vanish between two reads.
 * exec_program replaces the calling process, so a caller that wants to go on must fork first. stop
 * must be called by the parent of the process, because it reaps it with waitpid.
 */
#include "processes.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace bench {
namespace {

struct ProcessStat {
  char state = 0;
  pid_t ppid = 0;
};

// The state and parent that /proc/PID/stat holds, or none for a process that is gone.
std::optional<ProcessStat> process_stat(const fs::path& proc_entry) {
  std::ifstream stat(proc_entry / "stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const auto close = line.rfind(')');  // the command's name may hold anything, ')' included
  if (close == std::string::npos) return std::nullopt;
  // Skips the bracket and the space after it: "12 (a) b) S 7" leaves "S 7", so the state is S and
  // the parent 7.
  std::istringstream rest(line.substr(close + 2));
  ProcessStat out;
  rest >> out.state >> out.ppid;
  return out;
}

// Gone, or a zombie its new parent has not reaped yet.
bool ended(pid_t pid) {
  const auto stat = process_stat(fs::path("/proc") / std::to_string(pid));
  return !stat || stat->state == 'Z';
}

}  // namespace

// The list grows while it is walked, so children of children are found too; the index stays valid
// when push_back reallocates. top comes first, even if it has already ended.
std::vector<pid_t> process_tree(pid_t top) {
  std::vector<pid_t> tree{top};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (const auto& e : fs::directory_iterator("/proc")) {
      const std::string n = e.path().filename();
      if (n.find_first_not_of("0123456789") != std::string::npos) continue;
      if (auto stat = process_stat(e.path()); stat && stat->ppid == tree[i]) tree.push_back(std::stoi(n));
    }
  }
  return tree;
}

std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

double ms_since(std::int64_t t0, std::int64_t t) { return static_cast<double>(t - t0) / 1e6; }

void exec_program(const std::vector<std::string>& argv, const fs::path& home, const fs::path& marks,
                  const std::map<std::string, std::string>& env) {
  setenv("HOME", home.c_str(), 1);
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    setenv(v, (home / v).c_str(), 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("QUILVANE_STARTUP_MARKS", marks.c_str(), 1);
  // Applied last, so the caller's entries override the settings above.
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // No PATH search takes place, so argv[0] must be a path. Reaching the next line means the start
  // failed, and only the exit status can tell, as stderr is already discarded.
  execv(args[0], args.data());
  _exit(127);
}

std::map<std::string, std::int64_t> read_marks(const fs::path& marks) {
  std::map<std::string, std::int64_t> out;
  std::ifstream in(marks);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    // emplace keeps the first value when a name occurs twice. Lines without a tab are skipped, and
    // a missing file gives an empty map.
    if (tab != std::string::npos) out.emplace(line.substr(0, tab), std::stoll(line.substr(tab + 1)));
  }
  return out;
}

// PSS divides each shared page among its users, so the values of a tree can be added up without
// counting shared memory twice. An unreadable entry gives 0.
double process_pss_mb(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  while (rollup >> key) {
    if (key == "Pss:") {
      double kb = 0;
      rollup >> kb;
      return kb / 1024;
    }
    rollup.ignore(1 << 12, '\n');
  }
  return 0;
}

double pss_mb(pid_t top) {
  double mb = 0;
  for (pid_t p : process_tree(top)) mb += process_pss_mb(p);
  return mb;
}

void stop(pid_t pid) {
  // Taken before the signal, since children of an ended parent get a new one and could no longer
  // be found from pid.
  const std::vector<pid_t> tree = process_tree(pid);
  kill(pid, SIGTERM);
  bool reaped = false;
  // Allows about one second (100 waits of 10 ms) before SIGKILL.
  for (int i = 0; i < 100 && !reaped; ++i) {
    reaped = waitpid(pid, nullptr, WNOHANG) == pid;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!reaped) {
    for (pid_t p : process_tree(pid)) kill(p, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // The helpers (web, network, GPU processes) end on their own once their parent has gone; the
  // next start must not share the processors with their ending.
  for (int i = 0; i < 500 && !std::ranges::all_of(tree, ended); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (pid_t p : tree)
    if (!ended(p)) kill(p, SIGKILL);
}

}  // namespace bench
