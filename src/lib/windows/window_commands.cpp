/*
 * Thin command handlers that hand the invocation's application to the window functions and answer
 * null; only the toggle can fail, and its error is turned into a rejection.
 */
#include "src/lib/windows/window_commands.hpp"

#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/main_window.hpp"
#include "src/lib/windows/quick_memo.hpp"

namespace quilvane::window_commands {

shell::Answer app_ready(const Invocation& in) {
  // A call from another window loads nothing and still answers null.
  if (in.call.window == kMainWindowLabel) load_quick_memo_page(in.app);
  return nullptr;
}

shell::Answer reveal_main_window(const Invocation& in) {
  quilvane::reveal_main_window(in.app);
  return nullptr;
}

shell::Answer toggle_main_window_visibility(const Invocation& in) {
  if (auto r = toggle_main_window(in.app); !r) return std::unexpected(shell::to_rejection(r.error()));
  return nullptr;
}

}  // namespace quilvane::window_commands
