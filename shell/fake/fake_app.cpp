/*
 * Runs an application core on a job queue that the calling thread pumps. post_main and
 * post_main_after fill two containers under mu_; run_one takes one job and runs it with the mutex
 * released, so a job may post more. A call goes through dispatch, its answer comes back as another
 * queued job, and pumping delivers it. Destruction stops the workers and drains the queue first,
 * while the members those jobs may use still exist.
 */
#include "shell/fake/fake_app.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace shell {
namespace fs = std::filesystem;
namespace {

fs::path make_root() {
  std::string tmpl = (fs::temp_directory_path() / "quilvane-fake-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return fs::temp_directory_path();
  return tmpl;
}

}  // namespace

FakeApp::FakeApp(AppContext context, PoolSizes pools)
    : AppCore(std::move(context), pools),
      root_(make_root()),
      folders_{root_ / "data", root_ / "state", root_ / "cache", root_ / "downloads"},
      windows_(*this, events()) {}

FakeApp::~FakeApp() {
  stop_workers();
  run_until_idle();
  std::error_code ec;
  // When mkdtemp fails, root_ is the shared temporary folder itself, and removing that would
  // delete other programs' files.
  if (root_ != fs::temp_directory_path()) fs::remove_all(root_, ec);
}

void FakeApp::post_main(std::function<void()> fn) {
  std::lock_guard lock(mu_);
  queue_.push_back(std::move(fn));
  cv_.notify_all();
}

void FakeApp::post_main_after(std::chrono::milliseconds delay, std::function<void()> fn) {
  std::lock_guard lock(mu_);
  delayed_.emplace(std::chrono::steady_clock::now() + delay, std::move(fn));
  cv_.notify_all();
}

// Call with mu_ held. The multimap is sorted by due time, so the loop stops at the first job still
// in the future, and jobs due at the same instant keep their posting order.
std::optional<std::chrono::steady_clock::time_point> FakeApp::queue_due_locked() {
  const auto now = std::chrono::steady_clock::now();
  while (!delayed_.empty() && delayed_.begin()->first <= now) {
    queue_.push_back(std::move(delayed_.begin()->second));
    delayed_.erase(delayed_.begin());
  }
  if (delayed_.empty()) return std::nullopt;
  return delayed_.begin()->first;
}

bool FakeApp::run_one() {
  std::function<void()> job;
  {
    std::lock_guard lock(mu_);
    queue_due_locked();
    if (queue_.empty()) return false;
    job = std::move(queue_.front());
    queue_.pop_front();
  }
  job();
  return true;
}

std::size_t FakeApp::run_until_idle() {
  std::size_t n = 0;
  while (run_one()) ++n;
  return n;
}

bool FakeApp::pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    run_until_idle();
    if (done()) return true;
    std::unique_lock lock(mu_);
    const auto next_due = queue_due_locked();
    // With a 10 s timeout and a job due in 50 ms, the wait ends after 50 ms and the next round
    // runs that job. The predicate also wakes for a job posted meanwhile with an earlier due time.
    const auto wake = next_due ? std::min(*next_due, deadline) : deadline;
    cv_.wait_until(lock, wake,
                   [&] { return !queue_.empty() || (!delayed_.empty() && delayed_.begin()->first < wake); });
    if (queue_.empty() && std::chrono::steady_clock::now() >= deadline) {
      // `done` is the caller's code and may post or read state that needs mu_, so the lock goes
      // first.
      lock.unlock();
      return done();
    }
  }
}

Answer FakeApp::call(Call c) {
  if (c.webview.empty()) c.webview = c.window;
  if (c.origin.empty()) c.origin = "app://main";
  // The slot is shared with the responder, so an answer that arrives after the timeout still
  // writes to live memory.
  auto slot = std::make_shared<std::optional<Answer>>();
  dispatch(std::move(c), Responder([this, slot](Answer a) { post_main([slot, a = std::move(a)] { *slot = a; }); }));
  if (!pump_until([&] { return slot->has_value(); })) return reject("fake: no answer within 10 s");
  return **slot;
}

Answer FakeApp::call(std::string command, nlohmann::json args, std::string window) {
  Call c;
  c.command = std::move(command);
  c.window = std::move(window);
  c.args = std::move(args);
  return call(std::move(c));
}

void FakeApp::allow(std::string address, std::vector<std::string> windows, std::optional<Scope> scope) {
  capabilities().allowed[std::move(address)].push_back(Grant{std::move(windows), {}, std::move(scope)});
}

std::shared_ptr<FakeWindow> FakeApp::open(WindowOptions options) {
  auto label = options.label;
  if (!windows_.create(options)) return nullptr;
  return windows_.fake(label);
}

// Records the outcome and leaves the queue alone, so a test can go on pumping afterwards.
void FakeApp::end_loop(int code, bool relaunch) {
  std::lock_guard lock(mu_);
  exit_code_ = code;
  relaunched_ = relaunch;
}

std::optional<int> FakeApp::exit_code() const {
  std::lock_guard lock(mu_);
  return exit_code_;
}

bool FakeApp::relaunched() const {
  std::lock_guard lock(mu_);
  return relaunched_;
}

std::string file_contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace shell
