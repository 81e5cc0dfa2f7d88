#pragma once
// In-memory windows and monitors for unit tests. Every operation runs on the fake main thread
// (posted and waited for from other threads, like the real backend) and fires the window events a
// real window would: Created, Focused/Blurred, Moved, Resized, CloseRequested, Destroyed,
// ThemeChanged, ScaleChanged, Navigated. Test hooks (non-virtual) read what was done: evals, navigations, flags.
// A window's child views (fake_child_view.hpp) are destroyed with it.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/event_bus.hpp"
#include "shell/core/runtime.hpp"
#include "shell/core/subscription.hpp"
#include "shell/core/window.hpp"
#include "shell/fake/fake_child_view.hpp"

namespace shell {

class FakeWindowManager;

class FakeWindow final : public Window {
 public:
  FakeWindow(FakeWindowManager& manager, const WindowOptions& options, double scale);

  std::string label() const override { return options_.label; }
  Result<void> show() override;
  Result<void> hide() override;
  Result<void> set_focus() override;
  Result<void> minimize() override;
  Result<void> unminimize() override;
  Result<void> maximize() override;
  Result<void> unmaximize() override;
  Result<void> close() override;
  Result<void> destroy() override;
  Result<bool> is_visible() const override;
  Result<bool> is_minimized() const override;
  Result<bool> is_maximized() const override;
  Result<bool> is_focused() const override;
  Result<void> set_fullscreen(bool on) override;
  Result<bool> is_fullscreen() const override;
  Result<void> set_title(const std::string& title) override;
  Result<std::string> title() const override;
  Result<void> set_size(Size logical) override;
  Result<Size> inner_size() const override;
  Result<Size> outer_size() const override;
  Result<void> set_position(Point logical) override;
  Result<Point> outer_position() const override;
  Result<void> set_min_size(std::optional<Size> logical) override;
  Result<void> set_decorations(bool on) override;
  Result<void> set_always_on_top(bool on) override;
  Result<void> set_skip_taskbar(bool on) override;
  Result<double> scale_factor() const override;
  Result<std::optional<Monitor>> current_monitor() const override;
  Result<std::string> theme() const override;
  Result<void> navigate(const std::string& url) override;
  Result<void> reload() override;
  Result<void> eval(const std::string& script) override;
  std::optional<std::string> eval_result(const std::string& script, const std::string& world,
                                         std::chrono::milliseconds timeout) override;
  Result<std::string> current_url() const override;

  // Test hooks.
  const WindowOptions& options() const { return options_; }  // as created, without its hooks
  std::vector<std::string> evals() const;
  std::vector<std::string> navigations() const;  // admitted by the navigation hook
  std::vector<std::string> refused() const;      // cancelled by it, the first page included
  std::string url() const;                       // the current page, read without waiting for the main thread
  int reloads() const;
  bool destroyed() const;
  bool decorated() const;
  bool always_on_top() const;
  bool skips_taskbar() const;
  std::optional<Size> min_size() const;
  void set_theme(std::string theme);  // fires ThemeChanged {"theme": ...}
  void set_scale(double scale);       // fires ScaleChanged {"scaleFactor": ...}

 private:
  friend class FakeWindowManager;
  template <class F>
  auto on_main(F fn) const;
  template <class F>
  Result<void> update(F change);  // main thread, under the lock, failing on a destroyed window
  template <class F>
  auto read(F get) const -> Result<decltype(get())>;
  Result<void> alive() const;
  Result<void> loaded(Result<void> done);    // fires Navigated after a successful load
  void own_event(const WindowEvent& event);  // main thread

  FakeWindowManager& manager_;
  const WindowOptions options_;
  // Main thread only; released once destroyed.
  std::function<bool(const std::string&)> navigation_;
  std::function<void(const WindowEvent&)> on_event_;
  mutable std::mutex mu_;
  bool visible_, minimized_ = false, maximized_ = false, fullscreen_ = false, focused_ = false, destroyed_ = false;
  bool decorations_, always_on_top_, skip_taskbar_;
  std::string title_, url_, theme_ = "light";
  Size size_;
  Point position_;
  std::optional<Size> min_size_;
  double scale_;
  std::vector<std::string> evals_, navigations_, refused_;
  int reloads_ = 0;
};

class FakeWindowManager final : public WindowManager {
 public:
  // Views of windows created with `bridge` are registered on `events`; what they receive is recorded.
  FakeWindowManager(Runtime& runtime, EventBus& events);

  Result<std::shared_ptr<Window>> create(const WindowOptions& options) override;
  std::shared_ptr<Window> get(const std::string& label) override;
  std::vector<std::string> labels() const override;
  std::vector<Monitor> monitors() const override;
  std::optional<Monitor> primary_monitor() const override;
  [[nodiscard]] Subscription on_event(EventHandler handler) override;
  Result<std::shared_ptr<ChildView>> create_child(const ChildViewOptions& options) override;
  std::shared_ptr<ChildView> child(const std::string& label) override;

  // Test hooks.
  std::shared_ptr<FakeWindow> fake(const std::string& label) const;           // null when absent
  std::shared_ptr<FakeChildView> fake_child(const std::string& label) const;  // null when absent
  void set_monitors(std::vector<Monitor> monitors);                           // the first is primary
  // Runs the handlers with a scripted event on the main thread; true when one prevented it.
  bool fire(const WindowEvent& event);
  // How many handlers on_event holds now.
  std::size_t listeners() const;
  // Every {"event", "payload"} message the view of `label` received, also after it closed.
  std::vector<nlohmann::json> events(const std::string& label) const;
  Runtime& runtime() { return runtime_; }
  // Answers Window::eval_result of every window: (label, script, world) -> the value's JSON text or
  // nothing. Without one every evaluation answers nothing. Called on the caller's thread.
  using EvalResponder =
      std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>;
  void respond_to_evals(EvalResponder responder);

 private:
  friend class FakeWindow;
  void focus(const std::string& label);        // main thread
  void remove(const std::string& label);       // main thread; destroys its child views
  bool taken(const std::string& label) const;  // under mu_

  Runtime& runtime_;
  EventBus& bus_;
  mutable std::mutex mu_;
  std::map<std::string, std::shared_ptr<FakeWindow>> windows_;
  std::map<std::string, std::shared_ptr<FakeChildView>> children_;
  std::vector<std::string> order_;  // creation order
  std::vector<Monitor> monitors_;
  HandlerList<EventHandler> handlers_;
  EvalResponder eval_responder_;
  std::map<std::string, std::vector<nlohmann::json>> delivered_;
};

// Options of a plain test window with our own page.
inline WindowOptions test_window(std::string label, Size size = {800, 600}, bool visible = true) {
  WindowOptions o;
  o.label = std::move(label);
  o.size = size;
  o.visible = visible;
  return o;
}

}  // namespace shell
