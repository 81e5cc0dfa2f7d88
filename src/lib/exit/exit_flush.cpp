/*
 * Holds back the first exit request until the editor pages have answered or a timer runs out, then
 * asks for the exit again. on_exit_requested moves the state on and starts the timer; answers
 * reach finish through the command, under the label of the calling window. Both ways meet in
 * finish_flush, whose single winner sends the new request, and that one passes because the state
 * is Done.
 */
#include "src/lib/exit/exit_flush.hpp"

#include <algorithm>
#include <thread>

#include "shell/core/window.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane {

std::vector<std::string> editor_windows_to_flush(shell::AppHandle& app) {
  std::vector<std::string> awaited;
  for (const char* label : {kMainWindowLabel, kQuickMemoWindowLabel})
    if (app.windows().get(label)) awaited.emplace_back(label);
  return awaited;
}

ExitFlush::ExitFlush(std::chrono::milliseconds timeout) : timeout_(timeout) {}

void ExitFlush::on_exit_requested(shell::AppHandle& app, shell::ExitRequested& request) {
  const auto awaited = editor_windows_to_flush(app);
  std::uint8_t expected = Idle;
  // A failed exchange puts the actual state into expected: Requested means the flush still runs,
  // so this request is held as well, while Done lets it through.
  if (!shared_->state.compare_exchange_strong(expected, Requested)) {
    if (expected == Requested) request.prevent_exit();
    return;
  }
  {
    std::lock_guard lock(shared_->mu);
    shared_->waiting = awaited;
  }
  if (awaited.empty()) {
    shared_->state.store(Done);
    return;
  }
  request.prevent_exit();
  app.emit("app-exit-flush", nullptr);
  std::thread([shared = shared_, timeout = timeout_, &app] {
    std::this_thread::sleep_for(timeout);
    if (shared->finish_flush()) app.request_exit(0);
  }).detach();
}

bool ExitFlush::mark_window_flushed(const std::string& label) {
  if (shared_->state.load() != Requested) return false;
  {
    std::lock_guard lock(shared_->mu);
    auto& waiting = shared_->waiting;
    const auto it = std::find(waiting.begin(), waiting.end(), label);
    if (it == waiting.end()) return false;
    waiting.erase(it);
    if (!waiting.empty()) return false;
  }
  // The timer may have won since the check above; then this is false and only the timer asks for
  // the exit.
  return shared_->finish_flush();
}

void ExitFlush::finish(shell::AppHandle& app, const std::string& label) {
  if (mark_window_flushed(label)) app.request_exit(0);
}

ExitFlush& exit_flush() {
  static ExitFlush process_wide;
  return process_wide;
}

shell::Answer exit_commands::finish_app_quit(const Invocation& in) {
  exit_flush().finish(in.app, in.call.window);
  return nullptr;
}

}  // namespace quilvane
