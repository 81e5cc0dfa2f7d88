#pragma once
// What the application's run-event callback sees.
#include <functional>
#include <optional>
#include <variant>

#include "shell/core/window.hpp"

namespace shell {

class AppHandle;

// The exit code of a restart request: such a request is never held back.
inline constexpr int kRestartExitCode = 0x7fffffff;

// The event loop is running: declared windows exist and the setup hooks have run.
struct Ready {};

// An exit was asked for (code absent when the shell itself asks). prevent_exit() holds it back,
// except for a restart.
class ExitRequested {
 public:
  explicit ExitRequested(std::optional<int> code) : code_(code) {}
  std::optional<int> code() const { return code_; }
  void prevent_exit() { prevented_ = true; }
  bool prevented() const { return prevented_ && code_ != kRestartExitCode; }

 private:
  std::optional<int> code_;
  bool prevented_ = false;
};

// The event loop is ending; the last event.
struct Exit {
  int code = 0;
};

using RunEvent = std::variant<Ready, ExitRequested, Exit, WindowEvent>;
using RunHandler = std::function<void(AppHandle&, RunEvent&)>;

}  // namespace shell
