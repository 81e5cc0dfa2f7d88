#pragma once
// One top-level window and its web view.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/core/window.hpp"
#include "shell/gtk/view_bridge.hpp"

namespace shell::gtk {

// What every view shares.
struct ViewSetup {
  WebKitWebContext* context = nullptr;
  bool automation = false;  // views are driven by WebKitWebDriver
  std::string invoke_key;
  std::vector<std::string> extra_scripts;  // after the bridge's own scripts
  Dispatch dispatch;
  // A view whose web process the new view joins instead of starting one of its own. Such a view
  // loads no page by itself: its maker navigates it (see GtkWindowManager::create).
  WebKitWebView* related_view = nullptr;
};

// "app://main/<path>" for a path of our asset store; http(s) and app:// URLs stay as they are.
std::string view_url(std::string_view url);

class GtkShellWindow final : public Window, public std::enable_shared_from_this<GtkShellWindow> {
 public:
  using EventSink = std::function<bool(const WindowEvent&)>;  // answers true to prevent a close
  // Main thread only. The window is hidden until shown when `options.visible` is false.
  GtkShellWindow(GtkApplication* app, const WindowOptions& options, const ViewSetup& setup, EventSink sink,
                 GtkWindow* parent);
  ~GtkShellWindow() override;

  WebKitWebView* view() const { return view_; }  // main thread; null once destroyed
  bool bridged() const { return bridge_; }
  GtkWindow* widget() const { return window_; }
  GtkOverlay* overlay() const { return overlay_; }  // holds the view, and child views over it; main thread
  // Hands an event to the page when it shows our own origin; from any thread.
  void deliver(std::string_view event, const nlohmann::json& payload);
  // Runs `run` once the view's first page has committed or its load has ended (at once when that
  // happened already, and at the latest when the window goes); main thread.
  void after_first_commit(std::function<void()> run);

  std::string label() const override { return label_; }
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
  Result<void> set_fullscreen(bool on) override;
  Result<bool> is_fullscreen() const override;
  Result<bool> is_focused() const override;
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

 private:
  template <class F>
  auto on_gtk(F fn) const;
  bool raise(WindowEventKind kind, nlohmann::json detail = nullptr) const;
  void connect(gpointer instance, const char* signal, GCallback callback);
  void disconnect_all();
  void on_destroyed();

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static void on_scale(GObject*, GParamSpec*, gpointer self);
  static void on_theme(GObject*, GParamSpec*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  void first_commit_done();
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);

  std::string label_;
  bool bridge_;
  EventSink sink_;
  std::function<bool(const std::string&)> navigation_;
  std::function<void(const WindowEvent&)> own_events_;
  GtkWindow* window_ = nullptr;
  GtkOverlay* overlay_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<ViewBridge> view_bridge_;
  bool first_committed_ = false;
  std::vector<std::function<void()>> after_first_commit_;
  std::vector<std::pair<gpointer, gulong>> handlers_;
  Point last_position_{-1e9, -1e9};
  Size last_size_{-1, -1};
};

}  // namespace shell::gtk
