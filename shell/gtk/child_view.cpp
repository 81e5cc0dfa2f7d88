/*
 * Lays a second web view over a window's own and ties its life to GTK's signals. The overlay asks
 * on_child_position for the rectangle at each layout, so moving the view means changing bounds_
 * and asking for a new layout. However the widget ends, view_ turns null, and the methods test it
 * on the main thread before using the widget. Destruction by GTK, close() or destroy() passes
 * through on_destroy, which reports it; the destructor reports nothing.
 */
#include "shell/gtk/child_view.hpp"

#include <cmath>

#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/media_permission.hpp"
#include "shell/gtk/navigation_policy.hpp"
#include "shell/gtk/software_gl.hpp"

namespace shell::gtk {

GtkChildView::GtkChildView(GtkOverlay* overlay, const ChildViewOptions& options, const ViewSetup& setup, Gone gone)
    : label_(options.label),
      bounds_(options.bounds),
      navigation_(options.navigation),
      on_event_(options.on_event),
      gone_(std::move(gone)) {
  // A content manager of its own: the bridge's scripts and handlers never reach this view.
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  if (options.document_start_script) {
    WebKitUserScript* script =
        webkit_user_script_new(options.document_start_script->c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  view_ =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", setup.context, "is-controlled-by-automation",
                                   setup.automation, "user-content-manager", manager, nullptr));
  // The view holds its own reference to the manager, so ours is given up here.
  g_object_unref(manager);
  turn_off_compositing_only_features(webkit_web_view_get_settings(view_));
  disable_media_streams(view_);
  connect(view_, "permission-request", G_CALLBACK(on_refused_permission_request));
  // Connected before the view is added, so that its first layout already uses bounds_.
  connect(overlay, "get-child-position", G_CALLBACK(on_child_position));
  connect(view_, "destroy", G_CALLBACK(on_destroy));
  // New windows stay refused: nothing answers the view's "create" signal.
  if (navigation_) connect(view_, "decide-policy", G_CALLBACK(on_decide_policy));
  gtk_overlay_add_overlay(overlay, GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
  webkit_web_view_load_uri(view_, options.url.c_str());
}

// Disconnects first, so destroying the widget does not call on_destroy: neither the event handler
// nor gone_ runs on this path. A null view_ means on_destroy has already done the work.
GtkChildView::~GtkChildView() {
  if (!view_) return;
  disconnect_all();
  gtk_widget_destroy(GTK_WIDGET(view_));
}

void GtkChildView::connect(gpointer instance, const char* signal, GCallback callback) {
  handlers_.emplace_back(instance, g_signal_connect(instance, signal, callback, this));
}

// One handler sits on the overlay, which can outlive this object; left connected, it would be
// called with a dangling pointer.
void GtkChildView::disconnect_all() {
  for (auto [instance, id] : handlers_) g_signal_handler_disconnect(instance, id);
  handlers_.clear();
}

void GtkChildView::raise(WindowEventKind kind) {
  if (on_event_) on_event_(WindowEvent{label_, kind, nullptr});
}

gboolean GtkChildView::on_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer self) {
  auto* v = static_cast<GtkChildView*>(self);
  // The signal comes for each child laid over the overlay. FALSE leaves the others to their own
  // handlers.
  if (widget != GTK_WIDGET(v->view_)) return FALSE;
  // Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11.
  allocation->x = static_cast<int>(std::lround(v->bounds_.x));
  allocation->y = static_cast<int>(std::lround(v->bounds_.y));
  allocation->width = static_cast<int>(std::lround(v->bounds_.width));
  allocation->height = static_cast<int>(std::lround(v->bounds_.height));
  return TRUE;
}

// view_ is cleared before the event is raised, so a handler that calls back finds the view
// destroyed. The callbacks are then dropped with what they captured, and gone_ runs last: nothing
// here touches the object after it.
void GtkChildView::on_destroy(GtkWidget*, gpointer self) {
  auto* v = static_cast<GtkChildView*>(self);
  v->disconnect_all();
  v->view_ = nullptr;
  v->raise(WindowEventKind::Destroyed);
  v->navigation_ = nullptr;
  v->on_event_ = nullptr;
  if (v->gone_) v->gone_(v->label_);
}

gboolean GtkChildView::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                        gpointer self) {
  return decide_navigation(decision, type, static_cast<GtkChildView*>(self)->navigation_);
}

Result<void> GtkChildView::set_position(Point logical) {
  return call_on_main([this, logical]() -> Result<void> {
    if (!view_) return fail("view " + label_, "destroyed");
    bounds_.x = logical.x;
    bounds_.y = logical.y;
    // Only the place changes, the size stays; the new layout makes the overlay ask
    // on_child_position again.
    gtk_widget_queue_resize(GTK_WIDGET(view_));
    return {};
  });
}

Result<void> GtkChildView::close() {
  // Through the main loop's queue, as a window's close: a close asked from a handler never re-enters it.
  post_to_main([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self || !self->view_) return;
    self->raise(WindowEventKind::CloseRequested);
    // Tested again because the handler just called may have destroyed the view itself. Unlike a
    // window's, this close request cannot be refused: raise() returns nothing.
    if (self->view_) gtk_widget_destroy(GTK_WIDGET(self->view_));
  });
  return {};
}

// Skips the close request; the Destroyed event still follows from on_destroy.
Result<void> GtkChildView::destroy() {
  return call_on_main([this]() -> Result<void> {
    if (!view_) return fail("view " + label_, "destroyed");
    gtk_widget_destroy(GTK_WIDGET(view_));
    return {};
  });
}

}  // namespace shell::gtk
