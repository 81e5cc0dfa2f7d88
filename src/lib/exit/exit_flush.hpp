#pragma once
// The exit protocol: the first exit request is held back while the pages of `main` and
// `quick-memo` save their editors. "app-exit-flush" goes to every page; the process ends once the
// awaited windows answered with `finish_app_quit`, or when the time-out passes, whichever is first.
// State only moves forward (idle -> flush requested -> done); once a quit has started the program
// ends. A restart is never held back, though its flush event is still sent.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/app_handle.hpp"
#include "shell/core/run_event.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

// "main" then "quick-memo", each if such a window exists (open, visible or hidden).
std::vector<std::string> editor_windows_to_flush(shell::AppHandle& app);

class ExitFlush {
 public:
  enum State : std::uint8_t { Idle = 0, Requested = 1, Done = 2 };

  explicit ExitFlush(std::chrono::milliseconds timeout = std::chrono::milliseconds(1200));

  // Every ExitRequested run event (main thread).
  void on_exit_requested(shell::AppHandle& app, shell::ExitRequested& request);
  // A window answered. True when that answer finished the flush: the caller ends the process.
  // Outside a flush, for a window not awaited, or for one that answered before: false.
  bool mark_window_flushed(const std::string& label);
  // `finish_app_quit` from `label`: requests exit code 0 when it finished the flush.
  void finish(shell::AppHandle& app, const std::string& label);
  State state() const { return static_cast<State>(shared_->state.load()); }

 private:
  struct Shared {
    std::atomic<std::uint8_t> state{Idle};
    std::mutex mu;
    std::vector<std::string> waiting;
    // Exactly one of the competing 1 -> 2 moves succeeds.
    bool finish_flush() {
      std::uint8_t expected = Requested;
      return state.compare_exchange_strong(expected, Done);
    }
  };
  // Shared with the detached time-out thread, which may outlive this object in tests.
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::chrono::milliseconds timeout_;
};

// The process-wide protocol that the run-event handler and `finish_app_quit` use.
ExitFlush& exit_flush();

namespace exit_commands {
shell::Answer finish_app_quit(const Invocation& in);  // null, always
}  // namespace exit_commands

}  // namespace quilvane
