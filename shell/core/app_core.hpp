#pragma once
// The backend-independent half of the running application: owns the context, folders, managed
// state, router, plugins, event bus and thread pools, and implements AppHandle and Runtime apart
// from what needs the toolkit. A backend derives from it and supplies the main thread
// (on_main_thread, post_main, post_main_after), the WindowManager and end_loop.
//
//   backend.assemble(std::move(builder));  // state, invoke handler, plugins in order, window handlers
//   backend.set_run_handler(handler);
//   ...loop ready...  backend.start();     // declared windows, setup hooks, then Ready
#include <cstddef>
#include <optional>
#include <vector>

#include "shell/core/app_context.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/event_bus.hpp"
#include "shell/core/plugin_registry.hpp"
#include "shell/core/router.hpp"
#include "shell/core/run_event.hpp"
#include "shell/core/subscription.hpp"
#include "shell/core/thread_pool.hpp"
#include "shell/core/window.hpp"

namespace shell {

struct PoolSizes {
  std::size_t async = 8;
  std::size_t blocking = 8;
};

// The options of a declared window that WindowOptions carries.
WindowOptions window_options(const WindowConfig& config);

class AppCore : public AppHandle, public Runtime {
 public:
  explicit AppCore(AppContext context, PoolSizes pools = {});
  ~AppCore() override;

  // Applies the builder: managed state, invoke handler, plugins (initialised in order), window
  // event handlers. Fails with the first plugin that cannot be registered.
  Result<void> assemble(Builder builder);
  // Registers and initialises one more plugin (also after start, e.g. from a setup hook).
  Result<void> add_plugin(std::unique_ptr<Plugin> plugin) override;
  void set_run_handler(RunHandler handler);
  // At the loop's ready signal, on the main thread: creates the declared windows marked `create`,
  // runs the setup hooks in order, then raises Ready. The backend stops with
  // "Failed to setup app: " and the error when this fails.
  Result<void> start();

  // Hands a call from a page to the router (the bridge has checked origin and invoke key).
  void dispatch(Call call, Responder responder);
  // The backend reports every window event here (main thread): window handlers, then the run handler.
  void deliver_window_event(const WindowEvent& event);

  CommandRouter& router() { return router_; }
  EventBus& events() { return events_; }
  PluginRegistry& plugins() { return plugins_; }

  // AppHandle
  Runtime& runtime() override { return *this; }
  StateRegistry& state() override { return state_; }
  const Folders& folders() const override { return folders_; }
  const AppContext& context() const override { return context_; }
  void emit(std::string_view event, const nlohmann::json& payload) override;
  void emit_to(std::string_view webview, std::string_view event, const nlohmann::json& payload) override;
  void exit(int code) override;
  void request_exit(int code) override;
  void restart() override;

  // Runtime (on_main_thread, post_main and post_main_after are the backend's)
  void spawn(std::function<void()> fn) override { async_.post(std::move(fn)); }
  void spawn_blocking(std::function<void()> fn) override { blocking_.post(std::move(fn)); }

 protected:
  // Ends the event loop with `code`; with `relaunch`, starts the program anew once it has ended.
  virtual void end_loop(int code, bool relaunch) = 0;
  // Creates one declared window; a backend may override it to honour more of the configuration.
  virtual Result<void> create_declared_window(const WindowConfig& config);
  // Main thread: raises ExitRequested and, unless it is held back, Exit, then ends the loop. A
  // backend also calls it when the shell itself asks to exit (code absent).
  void finish_exit_request(std::optional<int> code);
  // Joins the pools; a backend's destructor calls it before its own members go away.
  void stop_workers();
  void raise(RunEvent& event);
  // Before start only: a backend fills in the context it waited for; test backends adjust the
  // capability table through it.
  AppContext& mutable_context() { return context_; }

 private:
  AppContext context_;
  Folders folders_;
  StateRegistry state_;
  CommandRouter router_;
  EventBus events_;
  PluginRegistry plugins_;
  std::mutex handlers_mu_;
  RunHandler run_handler_;
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<SetupHook> setup_;
  Subscription window_events_;
  // Last, so they are joined before anything their jobs may use goes away.
  ThreadPool async_;
  ThreadPool blocking_;
};

}  // namespace shell
