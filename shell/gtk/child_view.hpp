#pragma once
// A child view: a second web view laid into a window's GtkOverlay over the window's own view, at a
// rectangle of the window's client area. It shows an outside page without the bridge, with the
// view's own navigation hook and document-start script, and raises its events to its own handler.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/core/window.hpp"
#include "shell/gtk/gtk_window.hpp"

namespace shell::gtk {

class GtkChildView final : public ChildView, public std::enable_shared_from_this<GtkChildView> {
 public:
  // Runs on the main thread once the view is gone, with its label.
  using Gone = std::function<void(const std::string&)>;
  // Main thread.
  GtkChildView(GtkOverlay* overlay, const ChildViewOptions& options, const ViewSetup& setup, Gone gone);
  ~GtkChildView() override;

  WebKitWebView* view() const { return view_; }  // main thread; null once destroyed

  std::string label() const override { return label_; }
  Result<void> set_position(Point logical) override;
  Result<void> close() override;
  Result<void> destroy() override;

 private:
  void connect(gpointer instance, const char* signal, GCallback callback);
  void disconnect_all();
  void raise(WindowEventKind kind);

  static gboolean on_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);

  std::string label_;
  Rect bounds_;  // main thread
  std::function<bool(const std::string&)> navigation_;
  std::function<void(const WindowEvent&)> on_event_;
  Gone gone_;
  WebKitWebView* view_ = nullptr;
  std::vector<std::pair<gpointer, gulong>> handlers_;
};

}  // namespace shell::gtk
