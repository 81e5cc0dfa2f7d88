#pragma once
// The windows of the running application by label, the display's monitors, and the window events
// every handler sees.
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "shell/core/event_bus.hpp"
#include "shell/core/subscription.hpp"
#include "shell/gtk/child_view.hpp"
#include "shell/gtk/gtk_window.hpp"

namespace shell::gtk {

class GtkWindowManager final : public WindowManager {
 public:
  // `last_closed` runs on the main thread when the last window has been destroyed.
  GtkWindowManager(ViewSetup setup, EventBus& events, std::function<void()> last_closed);
  ~GtkWindowManager() override;

  // Main thread, before the first window is created.
  void set_application(GtkApplication* app) { app_ = app; }
  // Destroys every window (main thread), without raising the last-window callback.
  void destroy_all();
  // The view of a window, or null; main thread.
  WebKitWebView* view_of(const std::string& label);

  Result<std::shared_ptr<Window>> create(const WindowOptions& options) override;
  std::shared_ptr<Window> get(const std::string& label) override;
  std::vector<std::string> labels() const override;
  std::vector<Monitor> monitors() const override;
  std::optional<Monitor> primary_monitor() const override;
  [[nodiscard]] Subscription on_event(EventHandler handler) override;
  Result<std::shared_ptr<ChildView>> create_child(const ChildViewOptions& options) override;
  std::shared_ptr<ChildView> child(const std::string& label) override;

 private:
  bool raise(const WindowEvent& event);
  std::shared_ptr<GtkShellWindow> find(const std::string& label) const;
  std::shared_ptr<GtkShellWindow> bridged_window() const;

  ViewSetup setup_;
  EventBus& events_;
  std::function<void()> last_closed_;
  GtkApplication* app_ = nullptr;
  bool closing_all_ = false;
  mutable std::mutex mu_;
  std::map<std::string, std::shared_ptr<GtkShellWindow>> windows_;
  std::map<std::string, std::shared_ptr<GtkChildView>> children_;
  HandlerList<EventHandler> handlers_;
};

}  // namespace shell::gtk
