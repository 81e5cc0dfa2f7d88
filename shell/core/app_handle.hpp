#pragma once
// What every layer above shell/core sees of the running application. The GTK backend and the fake
// backend both implement it.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/folders.hpp"
#include "shell/core/runtime.hpp"
#include "shell/core/state.hpp"

namespace shell {

class WindowManager;  // shell/core/window.hpp
struct AppContext;    // shell/core/app_context.hpp
class Plugin;         // shell/core/plugin.hpp

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual Runtime& runtime() = 0;
  virtual StateRegistry& state() = 0;
  virtual const Folders& folders() const = 0;
  virtual WindowManager& windows() = 0;
  virtual const AppContext& context() const = 0;
  // Emits to every view that shows our own origin; safe from any thread.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
  // Emits to one view only (channels: fetch bodies, sockets); safe from any thread.
  virtual void emit_to(std::string_view webview, std::string_view event, const nlohmann::json& payload) = 0;

  // Ends the event loop with `code` without asking: no ExitRequested, only the final Exit event.
  virtual void exit(int code) = 0;
  // Asks to exit with `code`: the run-event callback sees ExitRequested and may hold the exit back.
  virtual void request_exit(int code) = 0;
  // Exits through ExitRequested with the restart code (never held back) and starts the program anew.
  virtual void restart() = 0;
  // Registers and initialises one more plugin while the application runs (a setup hook's
  // run-time plugins); fails when it cannot be registered.
  virtual Result<void> add_plugin(std::unique_ptr<Plugin> plugin) = 0;

  template <class T>
  std::shared_ptr<T> state_of() {
    return state().get<T>();
  }
};

}  // namespace shell
