#pragma once
// The in-memory backend: an AppCore whose main thread is the thread that created it, running a
// queue that the test pumps. Folders point into a fresh temporary folder, removed afterwards.
//
//   FakeApp app(context);                       // or FakeApp app; for an empty context
//   app.add_plugin(std::make_unique<MyPlugin>());
//   app.allow("plugin:my|run", {"main"});       // the capability table starts as the context's
//   auto answer = app.call("plugin:my|run", {{"x", 1}});
//   app.events("main");                         // what the view of window "main" received
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "shell/core/app_core.hpp"
#include "shell/fake/fake_window.hpp"

namespace shell {

class FakeApp final : public AppCore {
 public:
  explicit FakeApp(AppContext context = {}, PoolSizes pools = {});
  ~FakeApp() override;

  // Runs queued main-thread jobs (also those they post, and delayed ones that are due) until none is
  // left; answers how many ran.
  std::size_t run_until_idle();
  // Pumps the main queue until `done` holds or `timeout` passes; answers whether it holds.
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Dispatches a call from the page of window `window` (origin "app://main") and pumps until it is
  // answered; a call left unanswered for 10 s rejects with "fake: no answer within 10 s".
  Answer call(Call call);
  Answer call(std::string command, nlohmann::json args = nlohmann::json::object(), std::string window = "main");

  // Grants `address` to windows matching the globs (before the calls that need it).
  void allow(std::string address, std::vector<std::string> windows = {"*"}, std::optional<Scope> scope = {});
  // The whole table, for global scopes and denials (before the calls that need it).
  CapabilityTable& capabilities() { return mutable_context().capabilities; }

  FakeWindowManager& fake_windows() { return windows_; }
  std::shared_ptr<FakeWindow> window(const std::string& label) const { return windows_.fake(label); }
  // Opens a window (visible and focused unless the options say otherwise).
  std::shared_ptr<FakeWindow> open(WindowOptions options);
  std::vector<nlohmann::json> events(const std::string& view) const { return windows_.events(view); }
  using AppCore::events;  // the event bus

  // How the loop ended, once it has (exit, request_exit that passed, restart).
  std::optional<int> exit_code() const;
  bool relaunched() const;

  bool on_main_thread() const override { return std::this_thread::get_id() == main_; }
  void post_main(std::function<void()> fn) override;
  void post_main_after(std::chrono::milliseconds delay, std::function<void()> fn) override;
  WindowManager& windows() override { return windows_; }
  const Folders& folders() const override { return folders_; }

  using AppCore::finish_exit_request;  // the shell's own exit request, for tests

 protected:
  void end_loop(int code, bool relaunch) override;

 private:
  bool run_one();
  // Moves the delayed jobs that are due into the queue; answers when the next one falls due.
  std::optional<std::chrono::steady_clock::time_point> queue_due_locked();

  const std::thread::id main_ = std::this_thread::get_id();
  std::filesystem::path root_;
  Folders folders_;
  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> delayed_;
  std::optional<int> exit_code_;
  bool relaunched_ = false;
  FakeWindowManager windows_;
};

// The whole file at `path` (empty when it cannot be read): what a test reads back of the folders.
std::string file_contents(const std::filesystem::path& path);

}  // namespace shell
