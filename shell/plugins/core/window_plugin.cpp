/*
 * Lets a page control and query the window it calls from, and sends that window's changes back to
 * it as events. Most commands go through on_own_window, which looks the window up by the call's
 * label and answers with what the operation returns; the two helpers after it turn backend results
 * into answers. Events take the other direction: one subscription covers the application's windows
 * and forwards each event to the label it came from.
 */
#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/subscription.hpp"
#include "shell/core/window.hpp"
#include "shell/plugins/core/core_plugins.hpp"

namespace shell {
namespace {

// A command on the calling window: `op` answers the JSON value or the backend's failure.
template <class Op>
void on_own_window(PluginContext& ctx, std::string name, Op op) {
  // The window is looked up anew on each call, so a window that is gone by then gives a rejection.
  // `op` is copied into the handler, which outlives this function.
  ctx.task(std::move(name), [op](Call call, AppHandle& app, Responder done) {
    auto window = app.windows().get(call.window);
    if (!window) return done.reject("window not found");
    Answer a = op(*window);
    done.answer(std::move(a));
  });
}

// Success without a value is answered as JSON null.
Answer done_or_fail(Result<void> r) {
  if (!r) return std::unexpected(to_rejection(r.error()));
  return nullptr;
}

template <class T>
Answer value_or_fail(Result<T> r) {
  if (!r) return std::unexpected(to_rejection(r.error()));
  return *r;
}

// Reads the state first; if that fails, the window is left as it is and the failure is answered.
Answer toggle_maximize(Window& w) {
  auto maximized = w.is_maximized();
  if (!maximized) return std::unexpected(to_rejection(maximized.error()));
  return done_or_fail(*maximized ? w.unmaximize() : w.maximize());
}

// The page hears of its own window's size, focus and theme for as long as the plugin lives.
class WindowPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "window"; }
  void init(PluginContext& ctx) override {
    on_own_window(ctx, "minimize", [](Window& w) { return done_or_fail(w.minimize()); });
    on_own_window(ctx, "toggle_maximize", toggle_maximize);
    on_own_window(ctx, "internal_toggle_maximize", toggle_maximize);
    on_own_window(ctx, "close", [](Window& w) { return done_or_fail(w.close()); });
    on_own_window(ctx, "hide", [](Window& w) { return done_or_fail(w.hide()); });
    on_own_window(ctx, "is_maximized", [](Window& w) { return value_or_fail(w.is_maximized()); });
    on_own_window(ctx, "is_visible", [](Window& w) { return value_or_fail(w.is_visible()); });
    // Written out because it needs an argument, which on_own_window does not pass on; a bad
    // `value` is answered before the window is looked up.
    ctx.task("set_always_on_top", [](Call call, AppHandle& app, Responder done) {
      auto value = Args("set_always_on_top", call).required<bool>("value");
      if (!value) return done.answer(std::unexpected(value.error()));
      auto window = app.windows().get(call.window);
      if (!window) return done.reject("window not found");
      done.answer(done_or_fail(window->set_always_on_top(*value)));
    });
    on_own_window(ctx, "theme", [](Window& w) { return value_or_fail(w.theme()); });

    AppHandle* app = &ctx.app();
    // The callback outlives init, so it captures the application pointer and not `ctx`.
    window_events_ = app->windows().on_event([app](const WindowEvent& e) {
      if (e.kind == WindowEventKind::Resized) app->emit_to(e.label, "window-resized", e.detail);
      if (e.kind == WindowEventKind::Focused || e.kind == WindowEventKind::Blurred)
        app->emit_to(e.label, "window-focus-changed", e.kind == WindowEventKind::Focused);
      // value() throws on JSON that is not an object, hence the check; an object without "theme"
      // sends an empty text.
      if (e.kind == WindowEventKind::ThemeChanged && e.detail.is_object())
        app->emit_to(e.label, "window-theme-changed", e.detail.value("theme", ""));
      return false;
    });
  }

 private:
  Subscription window_events_;
};

}  // namespace

std::unique_ptr<Plugin> window_plugin() { return std::make_unique<WindowPlugin>(); }

}  // namespace shell
