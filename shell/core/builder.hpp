#pragma once
// Collects what the application registers before it is built, in order; AppCore::assemble applies
// it. Backend-independent: the backend only adds its loop.
#include <functional>
#include <memory>
#include <vector>

#include "shell/core/answer.hpp"
#include "shell/core/command.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/state.hpp"
#include "shell/core/window.hpp"

namespace shell {

class AppHandle;

using WindowEventHandler = std::function<void(AppHandle&, const WindowEvent&)>;
using SetupHook = std::function<Result<void>(AppHandle&)>;

class Builder {
 public:
  // Plugins are initialised during the build in registration order.
  Builder& plugin(std::unique_ptr<Plugin> p) {
    plugins_.push_back(std::move(p));
    return *this;
  }
  // Managed state, looked up later by type.
  template <class T>
  Builder& manage(std::shared_ptr<T> value) {
    state_.push_back([value = std::move(value)](StateRegistry& r) { r.manage<T>(value); });
    return *this;
  }
  // The handler of every command without the "plugin:" prefix (the last one installed wins).
  Builder& invoke_handler(InvokeHandler handler) {
    invoke_ = std::move(handler);
    return *this;
  }
  // Sees every window event of every window, on the main thread; handlers add up.
  Builder& on_window_event(WindowEventHandler handler) {
    window_handlers_.push_back(std::move(handler));
    return *this;
  }
  // Runs once when the loop is ready, after the declared windows exist; hooks add up.
  Builder& setup(SetupHook hook) {
    setup_.push_back(std::move(hook));
    return *this;
  }

 private:
  friend class AppCore;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::vector<std::function<void(StateRegistry&)>> state_;
  InvokeHandler invoke_;
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<SetupHook> setup_;
};

}  // namespace shell
