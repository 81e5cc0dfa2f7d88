/*
 * Carries the application from assembly to exit. assemble takes in the builder's parts, start
 * opens the declared windows and runs the setup hooks, and the exit calls post their work to the
 * main thread, where the closing events are raised and the loop ends. Handlers are copied under
 * handlers_mu_ and called after it is released, so they may themselves call functions that take
 * the lock.
 */
#include "shell/core/app_core.hpp"

namespace shell {

// Fields such as fullscreen, maximized and devtools are not copied here; a backend that honours
// them overrides create_declared_window.
WindowOptions window_options(const WindowConfig& c) {
  WindowOptions o;
  o.label = c.label;
  o.url = c.url;
  o.title = c.title;
  o.size = Size{c.width, c.height};
  o.center = c.center;
  o.visible = c.visible;
  o.resizable = c.resizable;
  o.decorations = c.decorations;
  o.always_on_top = c.always_on_top;
  o.skip_taskbar = c.skip_taskbar;
  o.focus = c.focus;
  return o;
}

// folders_ reads the identifier from context_, not from the moved-from parameter, so context_ must
// stay declared before it.
AppCore::AppCore(AppContext context, PoolSizes pools)
    : context_(std::move(context)),
      folders_(Folders::resolve(context_.config.identifier)),
      async_(pools.async),
      blocking_(pools.blocking) {
  router_.set_capabilities(&context_.capabilities);
}

AppCore::~AppCore() { stop_workers(); }

// Runs twice when a backend's destructor has called it before ~AppCore, so shutdown has to accept
// a repeated call.
void AppCore::stop_workers() {
  async_.shutdown();
  blocking_.shutdown();
}

Result<void> AppCore::assemble(Builder builder) {
  // State goes in before the plugins, which are handed this application as they are added and may
  // look it up.
  for (auto& apply : builder.state_) apply(state_);
  if (builder.invoke_) router_.set_invoke_handler(std::move(builder.invoke_));
  for (auto& p : builder.plugins_)
    if (auto added = add_plugin(std::move(p)); !added) return added;
  {
    std::lock_guard lock(handlers_mu_);
    for (auto& h : builder.window_handlers_) window_handlers_.push_back(std::move(h));
    for (auto& h : builder.setup_) setup_.push_back(std::move(h));
  }
  window_events_ = windows().on_event([this](const WindowEvent& e) {
    deliver_window_event(e);
    return false;
  });
  return {};
}

Result<void> AppCore::add_plugin(std::unique_ptr<Plugin> plugin) {
  return plugins_.add(std::move(plugin), *this, router_);
}

void AppCore::set_run_handler(RunHandler handler) {
  std::lock_guard lock(handlers_mu_);
  run_handler_ = std::move(handler);
}

Result<void> AppCore::create_declared_window(const WindowConfig& config) {
  auto w = windows().create(window_options(config));
  if (!w) return std::unexpected(w.error());
  return {};
}

Result<void> AppCore::start() {
  for (const auto& w : context_.config.windows)
    if (w.create)
      if (auto made = create_declared_window(w); !made) return made;
  // A hook that calls set_run_handler would deadlock if the lock were still held, as std::mutex is
  // not recursive.
  std::vector<SetupHook> hooks;
  {
    std::lock_guard lock(handlers_mu_);
    hooks = setup_;
  }
  for (auto& hook : hooks)
    if (auto r = hook(*this); !r) return r;
  RunEvent ready = Ready{};
  raise(ready);
  return {};
}

// The event is passed by mutable reference so that a handler's change to ExitRequested reaches
// finish_exit_request, which reads it afterwards.
void AppCore::raise(RunEvent& event) {
  RunHandler handler;
  {
    std::lock_guard lock(handlers_mu_);
    handler = run_handler_;
  }
  if (handler) handler(*this, event);
}

void AppCore::dispatch(Call call, Responder responder) {
  router_.dispatch(std::move(call), *this, std::move(responder));
}

void AppCore::deliver_window_event(const WindowEvent& event) {
  std::vector<WindowEventHandler> handlers;
  {
    std::lock_guard lock(handlers_mu_);
    handlers = window_handlers_;
  }
  for (auto& h : handlers) h(*this, event);
  RunEvent e = event;
  raise(e);
}

void AppCore::emit(std::string_view event, const nlohmann::json& payload) { events_.emit(event, payload); }

void AppCore::emit_to(std::string_view webview, std::string_view event, const nlohmann::json& payload) {
  events_.emit_to(webview, event, payload);
}

void AppCore::finish_exit_request(std::optional<int> code) {
  RunEvent requested = ExitRequested(code);
  raise(requested);
  if (std::get<ExitRequested>(requested).prevented()) return;
  const int final_code = code.value_or(0);
  RunEvent ending = Exit{final_code};
  raise(ending);
  // An absent code never equals the restart code, so it ends with 0 and no relaunch. request_exit
  // with the restart code relaunches just as restart does.
  end_loop(final_code, code == kRestartExitCode);
}

void AppCore::exit(int code) {
  post_main([this, code] {
    RunEvent ending = Exit{code};
    raise(ending);
    // No relaunch here, even if the code equals the restart code.
    end_loop(code, false);
  });
}

void AppCore::request_exit(int code) {
  post_main([this, code] { finish_exit_request(code); });
}

void AppCore::restart() {
  post_main([this] { finish_exit_request(kRestartExitCode); });
}

}  // namespace shell
