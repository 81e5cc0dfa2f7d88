#pragma once
// Windows and their web views, as everything above the backends sees them. Implemented by
// shell/gtk (GTK 3 + WebKitGTK) and shell/fake (in memory). Sizes and positions: logical pixels
// unless the name says physical; physical = logical * scale_factor.
// Every operation may be called from any thread: the backend runs it on the main thread (posting
// and waiting when called elsewhere). Failures are values with the backend's text.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/subscription.hpp"

namespace shell {

struct Point {
  double x = 0, y = 0;
};
struct Size {
  double width = 0, height = 0;
};
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Monitor {
  std::string name;
  Rect bounds;     // physical pixels
  Rect work_area;  // physical pixels
  double scale_factor = 1;
};

// Created: once, after the window and its view exist (before it is first shown).
// Navigated: the window's own view committed a new page load, a reload included.
enum class WindowEventKind {
  Focused,
  Blurred,
  Moved,
  Resized,
  CloseRequested,
  Destroyed,
  ThemeChanged,
  ScaleChanged,
  Created,
  Navigated
};

struct WindowEvent {
  std::string label;
  WindowEventKind kind;
  nlohmann::json detail;  // e.g. {"width":..,"height":..} for Resized, {"theme":"dark"} for ThemeChanged
};

struct WindowOptions {
  std::string label;
  // A path of our asset store ("index.html#/quick-memo") or an external http(s) URL; empty: the
  // window shows no page until navigate().
  std::string url;
  std::string title;
  Size size{800, 600};
  std::optional<Point> position;  // logical; centred when absent and `center`
  bool center = false;
  bool visible = true;
  bool resizable = true;
  bool decorations = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool focus = true;
  std::optional<Size> min_size;
  std::optional<std::string> parent;  // label of the owner window
  bool bridge = true;                 // false for windows that show foreign pages: no global object, no commands
  // Sent in place of the web view's own user agent.
  std::optional<std::string> user_agent;
  // Asked on the main thread before every navigation of the view (the first load and redirects
  // included) with the address it is about to load; false cancels it. Absent: every navigation goes.
  std::function<bool(const std::string& url)> navigation;
  // This window's own handler: sees each of its events on the main thread, after the manager's
  // handlers, and cannot prevent a close. Released, with the navigation hook, once the window is
  // destroyed, also while others still hold its handle.
  std::function<void(const WindowEvent&)> on_event;
};

// A second web view inside a window's client area, over the window's own view: it moves with the
// window and goes away with it. It shows an outside page without the bridge. Its events are
// CloseRequested (close()) and Destroyed (after close(), destroy(), or its window's destruction);
// they go to its own handler only, never to the manager's.
struct ChildViewOptions {
  std::string label;   // unique among windows and child views
  std::string parent;  // label of the window that holds it
  std::string url;     // an outside http(s) address
  Rect bounds;         // logical pixels of the parent's client area
  // Run at the start of every document of the view's top frame, before the page's own scripts.
  std::optional<std::string> document_start_script;
  std::function<bool(const std::string& url)> navigation;  // as in WindowOptions
  std::function<void(const WindowEvent&)> on_event;        // as in WindowOptions
};

class ChildView {
 public:
  virtual ~ChildView() = default;
  virtual std::string label() const = 0;
  // Moves its top-left corner within the parent's client area (logical pixels); the size stays.
  virtual Result<void> set_position(Point logical) = 0;
  virtual Result<void> close() = 0;    // CloseRequested, then destroyed
  virtual Result<void> destroy() = 0;  // at once: Destroyed without CloseRequested
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string label() const = 0;

  virtual Result<void> show() = 0;
  virtual Result<void> hide() = 0;
  virtual Result<void> set_focus() = 0;
  virtual Result<void> minimize() = 0;
  virtual Result<void> unminimize() = 0;
  virtual Result<void> maximize() = 0;
  virtual Result<void> unmaximize() = 0;
  virtual Result<void> close() = 0;  // asks to close: CloseRequested handlers may prevent it
  virtual Result<void> destroy() = 0;
  virtual Result<bool> is_visible() const = 0;
  virtual Result<bool> is_minimized() const = 0;
  virtual Result<bool> is_maximized() const = 0;
  virtual Result<bool> is_focused() const = 0;
  virtual Result<void> set_fullscreen(bool on) = 0;
  virtual Result<bool> is_fullscreen() const = 0;

  virtual Result<void> set_title(const std::string& title) = 0;
  virtual Result<std::string> title() const = 0;
  virtual Result<void> set_size(Size logical) = 0;
  virtual Result<Size> inner_size() const = 0;  // logical
  virtual Result<Size> outer_size() const = 0;  // logical
  virtual Result<void> set_position(Point logical) = 0;
  virtual Result<Point> outer_position() const = 0;  // logical
  virtual Result<void> set_min_size(std::optional<Size> logical) = 0;
  virtual Result<void> set_decorations(bool on) = 0;
  virtual Result<void> set_always_on_top(bool on) = 0;
  virtual Result<void> set_skip_taskbar(bool on) = 0;
  virtual Result<double> scale_factor() const = 0;
  virtual Result<std::optional<Monitor>> current_monitor() const = 0;
  virtual Result<std::string> theme() const = 0;  // "light" | "dark"

  // The window's own web view.
  virtual Result<void> navigate(const std::string& url) = 0;
  virtual Result<void> reload() = 0;
  virtual Result<void> eval(const std::string& script) = 0;  // fire and forget
  // Evaluates the expression `script` in the script world named `world` of the top document (a world
  // of its own, so the page's scripts neither see nor change what the probe uses) and waits at most
  // `timeout` for its value: the value's JSON text, or nothing when the view is gone, the script
  // threw, the value has no JSON form or no answer came in time. Never from the main thread: it
  // answers nothing there.
  virtual std::optional<std::string> eval_result(const std::string& script, const std::string& world,
                                                 std::chrono::milliseconds timeout) = 0;
  virtual Result<std::string> current_url() const = 0;
};

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  virtual Result<std::shared_ptr<Window>> create(const WindowOptions& options) = 0;
  virtual std::shared_ptr<Window> get(const std::string& label) = 0;  // null when absent
  virtual std::vector<std::string> labels() const = 0;
  virtual std::vector<Monitor> monitors() const = 0;
  virtual std::optional<Monitor> primary_monitor() const = 0;
  // Handlers see every window event on the main thread; for CloseRequested, returning true
  // prevents the close. The handler stays until its subscription is dropped.
  using EventHandler = std::function<bool(const WindowEvent&)>;
  [[nodiscard]] virtual Subscription on_event(EventHandler handler) = 0;

  // A child view in the window `options.parent`; fails when that window is absent or the label taken.
  virtual Result<std::shared_ptr<ChildView>> create_child(const ChildViewOptions& options) = 0;
  virtual std::shared_ptr<ChildView> child(const std::string& label) = 0;  // null when absent
};

}  // namespace shell
