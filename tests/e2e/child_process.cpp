#include "tests/e2e/child_process.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(25ms);
  }
  return true;
}

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
  }
  return out;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const std::string& log,
            std::string* out) {
  int pipe_fds[2] = {-1, -1};
  if (out && pipe(pipe_fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (!log.empty() && freopen(log.c_str(), "w", stdout) && freopen(log.c_str(), "a", stderr))
      setvbuf(stdout, nullptr, _IONBF, 0);
    std::vector<std::string> args = argv;
    if (out) {
      close(pipe_fds[0]);
      for (auto& a : args)
        if (auto at = a.find("@FD@"); at != std::string::npos) a.replace(at, 4, std::to_string(pipe_fds[1]));
    }
    std::vector<char*> c;
    for (auto& a : args) c.push_back(a.data());
    c.push_back(nullptr);
    execvp(c[0], c.data());
    _exit(127);
  }
  if (out) {
    close(pipe_fds[1]);
    std::string line;
    char ch = 0;
    while (read(pipe_fds[0], &ch, 1) == 1 && ch != '\n') line.push_back(ch);
    close(pipe_fds[0]);
    *out = line;
  }
  return pid;
}

Display start_display(const std::string& log) {
  // Xvfb picks a free display number itself and reports it once it listens (-displayfd). It never
  // resets: by default it resets whenever its last client leaves (a display check, a program that
  // quit before its restart), and a client connecting meanwhile is refused ("cannot open display").
  std::string number;
  const pid_t server = spawn(
      {"Xvfb", "-displayfd", "@FD@", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}, {}, log, &number);
  if (server <= 0) return {};
  if (number.empty()) {
    stop(server);
    return {};
  }
  return {server, ":" + number};
}

bool group_has(pid_t group, const std::function<bool(const std::string& exe)>& matches) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const auto name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (getpgid(std::stoi(name)) != group) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const auto state_at = line.rfind(')');
    if (state_at == std::string::npos || state_at + 2 >= line.size() || line[state_at + 2] == 'Z') continue;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink(entry.path() / "exe", ec).string();
    if (matches(ec ? std::string() : exe)) return true;
  }
  return false;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  // The whole group, not only its leader: a program's web processes write into its folders until
  // they have gone, and the test removes those folders next.
  const auto gone = [pid] {
    waitpid(pid, nullptr, WNOHANG);  // reaps the leader when it is this process's child
    return !group_has(pid, [](const std::string&) { return true; });
  };
  kill(-pid, SIGTERM);
  if (wait_until(gone, 5s)) return;
  kill(-pid, SIGKILL);
  wait_until(gone, 5s);
}

}  // namespace e2e
