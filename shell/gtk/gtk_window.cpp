/*
 * Wraps a GTK window with its web view, turning GTK's signals into window events and method calls
 * into GTK calls. Most methods go through on_gtk, which runs them on the main thread and fails
 * once the window is destroyed; close, deliver and eval_result queue work there with a weak
 * pointer instead. Signals reach static handlers, which call raise: the sink may prevent a close,
 * the window's own handler is merely told. on_destroyed is the common end: it clears the widget
 * pointers that the other methods test.
 */
#include "shell/gtk/gtk_window.hpp"

#include "shell/gtk/bridge_message.hpp"
#include "shell/gtk/bridge_scripts.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/media_permission.hpp"
#include "shell/gtk/monitors.hpp"
#include "shell/gtk/navigation_policy.hpp"
#include "shell/gtk/software_gl.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {
namespace {

bool prefers_dark() {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark;
}

std::string theme_name() { return prefers_dark() ? "dark" : "light"; }

}  // namespace

std::string view_url(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "app://"})
    if (url.starts_with(scheme)) return std::string(url);
  while (url.starts_with('/')) url.remove_prefix(1);
  return std::string(kOwnOrigin) + "/" + std::string(url);
}

// Main thread. The order matters: the bridge's content manager has to exist before the view, which
// takes it at construction, and the signals are connected before the load starts, so that its
// first events are seen. The window is shown last, with everything in place.
GtkShellWindow::GtkShellWindow(GtkApplication* app, const WindowOptions& options, const ViewSetup& setup,
                               EventSink sink, GtkWindow* parent)
    : label_(options.label),
      bridge_(options.bridge),
      sink_(std::move(sink)),
      navigation_(options.navigation),
      own_events_(options.on_event) {
  window_ = GTK_WINDOW(gtk_application_window_new(app));
  gtk_window_set_title(window_, options.title.c_str());
  gtk_window_set_default_size(window_, static_cast<int>(options.size.width), static_cast<int>(options.size.height));
  gtk_window_set_resizable(window_, options.resizable);
  gtk_window_set_decorated(window_, options.decorations);
  gtk_window_set_keep_above(window_, options.always_on_top);
  gtk_window_set_skip_taskbar_hint(window_, options.skip_taskbar);
  gtk_window_set_focus_on_map(window_, options.focus);
  if (parent) gtk_window_set_transient_for(window_, parent);
  // An explicit position wins over centring; with neither, the window manager places the window.
  if (options.position) {
    gtk_window_move(window_, static_cast<int>(options.position->x), static_cast<int>(options.position->y));
  } else if (options.center) {
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  }
  if (options.min_size) {
    GdkGeometry hints{};
    hints.min_width = static_cast<int>(options.min_size->width);
    hints.min_height = static_cast<int>(options.min_size->height);
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }

  WebKitUserContentManager* manager = nullptr;
  if (bridge_) {
    // The bridge's own scripts go first, so that the extra scripts find its globals in place.
    auto scripts = bridge_scripts(setup.invoke_key, label_, label_);
    scripts.insert(scripts.end(), setup.extra_scripts.begin(), setup.extra_scripts.end());
    view_bridge_ =
        std::make_unique<ViewBridge>(setup.invoke_key, ViewBridge::Labels{label_, label_}, scripts, setup.dispatch);
    manager = view_bridge_->content_manager();
  }
  // Without a manager of ours (no bridge) the view makes its own empty one. A related view brings its
  // context and automation along: WebKit refuses (and complains of) either given beside it.
  const bool related = setup.related_view != nullptr;
  GObject* view =
      static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", related ? nullptr : setup.context,
                                         "is-controlled-by-automation", related ? FALSE : setup.automation,
                                         "user-content-manager", manager, "related-view", setup.related_view, nullptr));
  view_ = WEBKIT_WEB_VIEW(view);
  if (view_bridge_) view_bridge_->attach(view_);
  if (bridge_) {
    // The bridge decides about media as well: a view with it gets streams and a handler that can
    // weigh the request, a view without it has them switched off and its permission requests
    // refused.
    enable_media_streams(view_);
    connect(view_, "permission-request", G_CALLBACK(on_media_permission_request));
  } else {
    disable_media_streams(view_);
    connect(view_, "permission-request", G_CALLBACK(on_refused_permission_request));
  }
  if (options.user_agent)
    webkit_settings_set_user_agent(webkit_web_view_get_settings(view_), options.user_agent->c_str());
  turn_off_compositing_only_features(webkit_web_view_get_settings(view_));
  // The view lies in an overlay, where child views can be laid over it.
  overlay_ = GTK_OVERLAY(gtk_overlay_new());
  gtk_container_add(GTK_CONTAINER(overlay_), GTK_WIDGET(view_));
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(overlay_));
  gtk_widget_show(GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(overlay_));

  connect(window_, "delete-event", G_CALLBACK(on_delete));
  connect(window_, "destroy", G_CALLBACK(on_destroy));
  connect(window_, "focus-in-event", G_CALLBACK(on_focus_in));
  connect(window_, "focus-out-event", G_CALLBACK(on_focus_out));
  connect(window_, "configure-event", G_CALLBACK(on_configure));
  connect(window_, "notify::scale-factor", G_CALLBACK(on_scale));
  // The settings object is shared by the whole process, so each window hears of a theme change and
  // raises its own event.
  connect(gtk_settings_get_default(), "notify::gtk-application-prefer-dark-theme", G_CALLBACK(on_theme));
  // Connected under automation alone; elsewhere a page's wish to close its view has no effect
  // here.
  if (setup.automation) connect(view_, "close", G_CALLBACK(on_view_close));
  connect(view_, "load-changed", G_CALLBACK(on_load_changed));
  // New windows stay refused: nothing answers the view's "create" signal.
  if (navigation_) connect(view_, "decide-policy", G_CALLBACK(on_decide_policy));

  // With a related view, or an empty address, no load is started here.
  if (!related && !options.url.empty()) webkit_web_view_load_uri(view_, view_url(options.url).c_str());
  if (options.visible) gtk_widget_show(GTK_WIDGET(window_));
}

GtkShellWindow::~GtkShellWindow() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));  // runs on_destroyed
}

// Runs fn on the main thread and hands its result back to the caller. window_ is tested there too,
// on the thread that clears it, so it cannot vanish between the test and fn. After destruction the
// answer is an error such as "window main: destroyed". The lambda holds a bare this, so the caller
// must keep the window object alive until the call returns.
template <class F>
auto GtkShellWindow::on_gtk(F fn) const {
  using R = std::invoke_result_t<F>;
  return call_on_main([this, fn = std::move(fn)]() -> R {
    if (!window_) return fail("window " + label_, "destroyed");
    return fn();
  });
}

void GtkShellWindow::connect(gpointer instance, const char* signal, GCallback callback) {
  handlers_.emplace_back(instance, g_signal_connect(instance, signal, callback, this));
}

// Needed because the theme handler sits on GTK's settings, which outlive the window, and would
// otherwise be called with a dangling pointer.
void GtkShellWindow::disconnect_all() {
  for (auto [instance, id] : handlers_) g_signal_handler_disconnect(instance, id);
  handlers_.clear();
}

// Tells the sink first, then the window's own handler. Only the sink's answer is returned, and
// without a sink nothing is prevented. Callers other than the two close paths ignore the result.
bool GtkShellWindow::raise(WindowEventKind kind, nlohmann::json detail) const {
  const WindowEvent event{label_, kind, std::move(detail)};
  const bool prevented = sink_ && sink_(event);
  if (own_events_) own_events_(event);
  return prevented;
}

// Runs the callback at once if a page has been committed already, otherwise keeps it for
// first_commit_done. Each callback runs once.
void GtkShellWindow::after_first_commit(std::function<void()> run) {
  if (first_committed_) return run();
  after_first_commit_.push_back(std::move(run));
}

void GtkShellWindow::first_commit_done() {
  // The flag is set and the list emptied before the callbacks run: one that calls
  // after_first_commit again is then served at once and does not change the list being walked.
  first_committed_ = true;
  for (auto& run : std::exchange(after_first_commit_, {})) run();
}

void GtkShellWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  // A load that fails before it is committed still ends with FINISHED, so waiting callbacks are
  // not held up by a page that never came.
  if (!window->first_committed_ && (event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED))
    window->first_commit_done();
}

// The steps depend on their order. Waiting callbacks run first, so none is lost when the window
// goes before its first page. The pointers are null before Destroyed is raised, so a handler that
// asks the window something gets the "destroyed" error instead of a dead widget. The window's own
// callbacks are dropped last, since raise still needs own_events_.
void GtkShellWindow::on_destroyed() {
  first_commit_done();
  disconnect_all();
  view_bridge_.reset();
  view_ = nullptr;
  overlay_ = nullptr;
  window_ = nullptr;
  raise(WindowEventKind::Destroyed);
  navigation_ = nullptr;
  own_events_ = nullptr;
}

gboolean GtkShellWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  // TRUE stops GTK from destroying the window; FALSE lets it go on, which leads to on_destroy.
  return static_cast<GtkShellWindow*>(self)->raise(WindowEventKind::CloseRequested);
}

void GtkShellWindow::on_destroy(GtkWidget*, gpointer self) { static_cast<GtkShellWindow*>(self)->on_destroyed(); }

gboolean GtkShellWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->raise(WindowEventKind::Focused);
  // FALSE lets GTK's own focus handling run as well.
  return FALSE;
}

gboolean GtkShellWindow::on_focus_out(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->raise(WindowEventKind::Blurred);
  return FALSE;
}

// GTK sends one signal for moves and size changes alike, also when neither value is new. Comparing
// with the last values splits it: after 1200x800 at (100, 50), the same size at (110, 50) raises
// Moved alone.
gboolean GtkShellWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* w = static_cast<GtkShellWindow*>(self);
  const Point position{static_cast<double>(event->x), static_cast<double>(event->y)};
  const Size size{static_cast<double>(event->width), static_cast<double>(event->height)};
  if (position.x != w->last_position_.x || position.y != w->last_position_.y) {
    w->last_position_ = position;
    w->raise(WindowEventKind::Moved, {{"x", position.x}, {"y", position.y}});
  }
  if (size.width != w->last_size_.width || size.height != w->last_size_.height) {
    w->last_size_ = size;
    w->raise(WindowEventKind::Resized, {{"width", size.width}, {"height", size.height}});
  }
  return FALSE;
}

void GtkShellWindow::on_scale(GObject*, GParamSpec*, gpointer self) {
  auto* w = static_cast<GtkShellWindow*>(self);
  w->raise(WindowEventKind::ScaleChanged, {{"scaleFactor", gtk_widget_get_scale_factor(GTK_WIDGET(w->window_))}});
}

void GtkShellWindow::on_theme(GObject*, GParamSpec*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->raise(WindowEventKind::ThemeChanged, {{"theme", theme_name()}});
}

// Destroys the window directly, so no CloseRequested is raised and no handler can hold it back.
void GtkShellWindow::on_view_close(WebKitWebView*, gpointer self) {
  gtk_widget_destroy(GTK_WIDGET(static_cast<GtkShellWindow*>(self)->window_));
}

gboolean GtkShellWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                          gpointer self) {
  return decide_navigation(decision, type, static_cast<GtkShellWindow*>(self)->navigation_);
}

// Can be called from any thread that may use the payload: it is turned into text before the work
// is handed over, so it need not live longer than the call. An event for a window that has gone is
// dropped without an error.
void GtkShellWindow::deliver(std::string_view event, const nlohmann::json& payload) {
  if (!bridge_) return;
  run_on_main([weak = weak_from_this(), text = event_message_text(event, payload)] {
    auto self = weak.lock();
    if (!self || !self->view_) return;
    const char* uri = webkit_web_view_get_uri(self->view_);
    // Checked at delivery and not when the event was sent, because the view may have moved to
    // another site meanwhile; such a page must not receive our events. A view without an address
    // yet fails the test too.
    if (origin_of(uri ? uri : "") != kOwnOrigin) return;
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    // The text goes in as an argument of the script, so quotes or line ends in it need no
    // escaping.
    g_variant_dict_insert_value(&args, "message", g_variant_new_string(text.c_str()));
    webkit_web_view_call_async_javascript_function(self->view_, kEventDeliveryBody, -1, g_variant_dict_end(&args),
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  });
}

Result<void> GtkShellWindow::show() {
  return on_gtk([this]() -> Result<void> {
    mark_startup("reveal");
    gtk_widget_show(GTK_WIDGET(window_));
    return {};
  });
}

Result<void> GtkShellWindow::hide() {
  return on_gtk([this]() -> Result<void> {
    gtk_widget_hide(GTK_WIDGET(window_));
    return {};
  });
}

Result<void> GtkShellWindow::set_focus() {
  return on_gtk([this]() -> Result<void> {
    // Also shows a hidden window, unlike a mere request for focus.
    gtk_window_present(window_);
    return {};
  });
}

Result<void> GtkShellWindow::minimize() {
  return on_gtk([this]() -> Result<void> {
    gtk_window_iconify(window_);
    return {};
  });
}

Result<void> GtkShellWindow::unminimize() {
  return on_gtk([this]() -> Result<void> {
    gtk_window_deiconify(window_);
    return {};
  });
}

Result<void> GtkShellWindow::maximize() {
  return on_gtk([this]() -> Result<void> {
    gtk_window_maximize(window_);
    return {};
  });
}

Result<void> GtkShellWindow::unmaximize() {
  return on_gtk([this]() -> Result<void> {
    gtk_window_unmaximize(window_);
    return {};
  });
}

Result<void> GtkShellWindow::close() {
  // Always through the main loop's queue, so a close asked from a handler never re-enters it. The
  // request is raised here rather than through the toolkit, which cannot close a window never shown.
  post_to_main([weak = weak_from_this()] {
    auto self = weak.lock();
    // A window already gone is left alone, and a request the sink prevents leaves it open. The
    // caller has had its success by then, so it learns the outcome from the events.
    if (self && self->window_ && !self->raise(WindowEventKind::CloseRequested))
      gtk_widget_destroy(GTK_WIDGET(self->window_));
  });
  return {};
}

// Asks nobody: destroying a widget sends no "delete-event", so handlers see Destroyed without a
// CloseRequested before it.
Result<void> GtkShellWindow::destroy() {
  return on_gtk([this]() -> Result<void> {
    gtk_widget_destroy(GTK_WIDGET(window_));
    return {};
  });
}

Result<bool> GtkShellWindow::is_visible() const {
  return on_gtk([this]() -> Result<bool> { return gtk_widget_get_visible(GTK_WIDGET(window_)); });
}

Result<bool> GtkShellWindow::is_minimized() const {
  return on_gtk([this]() -> Result<bool> {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    // A window not yet realised has no GdkWindow and counts as not minimized.
    return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED);
  });
}

Result<bool> GtkShellWindow::is_maximized() const {
  return on_gtk([this]() -> Result<bool> { return gtk_window_is_maximized(window_); });
}

Result<void> GtkShellWindow::set_fullscreen(bool on) {
  return on_gtk([this, on]() -> Result<void> {
    if (on) gtk_window_fullscreen(window_);
    else gtk_window_unfullscreen(window_);
    return {};
  });
}

Result<bool> GtkShellWindow::is_fullscreen() const {
  return on_gtk([this]() -> Result<bool> {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
  });
}

Result<bool> GtkShellWindow::is_focused() const {
  // Asked from reminder threads, also while the loop is stopping: bounded, and holding the window.
  constexpr std::chrono::milliseconds kBound{2000};
  // The lambda owns a reference to the window, because it may still run after the wait was given
  // up and the caller has let go; on_gtk's bare this would not do here.
  auto answer = call_on_main_within(kBound, [self = shared_from_this()]() -> Result<bool> {
    if (!self->window_) return fail("window " + self->label_, "destroyed");
    return gtk_window_is_active(self->window_);
  });
  // An empty outer answer means the time ran out; an error inside it means the window was
  // destroyed.
  if (!answer) return fail("window " + label_, "no focus answer within 2 s");
  return *answer;
}

Result<void> GtkShellWindow::set_title(const std::string& title) {
  return on_gtk([this, title]() -> Result<void> {
    gtk_window_set_title(window_, title.c_str());
    return {};
  });
}

Result<std::string> GtkShellWindow::title() const {
  return on_gtk([this]() -> Result<std::string> {
    const char* t = gtk_window_get_title(window_);
    // GTK gives null for a window without a title, and a string cannot be built from null.
    return std::string(t ? t : "");
  });
}

Result<void> GtkShellWindow::set_size(Size logical) {
  return on_gtk([this, logical]() -> Result<void> {
    // Fractions are cut off, not rounded: 800.9 becomes 800.
    gtk_window_resize(window_, static_cast<int>(logical.width), static_cast<int>(logical.height));
    return {};
  });
}

Result<Size> GtkShellWindow::inner_size() const {
  return on_gtk([this]() -> Result<Size> {
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    return Size{static_cast<double>(w), static_cast<double>(h)};
  });
}

// The frame extents include the window manager's title bar and borders. Before the window is
// realised there is no frame to measure, and the inner size is returned instead.
Result<Size> GtkShellWindow::outer_size() const {
  return on_gtk([this]() -> Result<Size> {
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_))) {
      GdkRectangle frame{};
      gdk_window_get_frame_extents(gdk, &frame);
      return Size{static_cast<double>(frame.width), static_cast<double>(frame.height)};
    }
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    return Size{static_cast<double>(w), static_cast<double>(h)};
  });
}

Result<void> GtkShellWindow::set_position(Point logical) {
  return on_gtk([this, logical]() -> Result<void> {
    // A place of its own ends the centring: GTK would centre the window again at its next show.
    gtk_window_set_position(window_, GTK_WIN_POS_NONE);
    gtk_window_move(window_, static_cast<int>(logical.x), static_cast<int>(logical.y));
    return {};
  });
}

Result<Point> GtkShellWindow::outer_position() const {
  return on_gtk([this]() -> Result<Point> {
    int x = 0, y = 0;
    gtk_window_get_position(window_, &x, &y);
    return Point{static_cast<double>(x), static_cast<double>(y)};
  });
}

Result<void> GtkShellWindow::set_min_size(std::optional<Size> logical) {
  return on_gtk([this, logical]() -> Result<void> {
    GdkGeometry hints{};
    if (logical) {
      hints.min_width = static_cast<int>(logical->width);
      hints.min_height = static_cast<int>(logical->height);
    }
    // Without a size the call passes no hint flags, which lifts a minimum set earlier; the zeros
    // in hints are then not looked at.
    gtk_window_set_geometry_hints(window_, nullptr, &hints, logical ? GDK_HINT_MIN_SIZE : GdkWindowHints{});
    return {};
  });
}

Result<void> GtkShellWindow::set_decorations(bool on) {
  return on_gtk([this, on]() -> Result<void> {
    gtk_window_set_decorated(window_, on);
    return {};
  });
}

Result<void> GtkShellWindow::set_always_on_top(bool on) {
  return on_gtk([this, on]() -> Result<void> {
    gtk_window_set_keep_above(window_, on);
    return {};
  });
}

Result<void> GtkShellWindow::set_skip_taskbar(bool on) {
  return on_gtk([this, on]() -> Result<void> {
    gtk_window_set_skip_taskbar_hint(window_, on);
    return {};
  });
}

Result<double> GtkShellWindow::scale_factor() const {
  return on_gtk([this]() -> Result<double> { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); });
}

// A realised window is looked up by its GdkWindow, one never shown by the position GTK holds for
// it. Finding no monitor is a success with an empty value, distinct from the error for a destroyed
// window.
Result<std::optional<Monitor>> GtkShellWindow::current_monitor() const {
  return on_gtk([this]() -> Result<std::optional<Monitor>> {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkMonitor* monitor = nullptr;
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_))) {
      monitor = gdk_display_get_monitor_at_window(display, gdk);
    } else {
      int x = 0, y = 0;
      gtk_window_get_position(window_, &x, &y);
      monitor = gdk_display_get_monitor_at_point(display, x, y);
    }
    if (!monitor) return std::optional<Monitor>{};
    return std::optional<Monitor>(monitor_of(monitor));
  });
}

Result<std::string> GtkShellWindow::theme() const {
  return on_gtk([]() -> Result<std::string> { return theme_name(); });
}

Result<void> GtkShellWindow::navigate(const std::string& url) {
  return on_gtk([this, url]() -> Result<void> {
    // Resolved as in the constructor, so "settings.html" leads to a page of our own origin.
    webkit_web_view_load_uri(view_, view_url(url).c_str());
    return {};
  });
}

Result<void> GtkShellWindow::reload() {
  return on_gtk([this]() -> Result<void> {
    webkit_web_view_reload(view_);
    return {};
  });
}

// Starts the script in the page's own world and does not wait: success means that the window was
// there, not that the script ran without an error. eval_result is the way to get a value.
Result<void> GtkShellWindow::eval(const std::string& script) {
  return on_gtk([this, script]() -> Result<void> {
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    return {};
  });
}

namespace {

using EvalAnswer = std::promise<std::optional<std::string>>;

// Finishes the evaluation begun in eval_result. data is a shared pointer allocated there for this
// one call, and the unique_ptr frees it on return. The promise is fulfilled in each case, with no
// text if the script threw, so that the waiting thread does not sit out its timeout.
void on_eval_done(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<EvalAnswer>> answer(static_cast<std::shared_ptr<EvalAnswer>*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  std::optional<std::string> text;
  if (value) {
    // The result is JSON text: 1 + 1 gives 2, and a string comes with its quotes. A value JSON
    // cannot express, such as undefined, gives null here and so leaves text empty.
    if (char* json = jsc_value_to_json(value, 0)) {
      text = json;
      g_free(json);
    }
    g_object_unref(value);
  }
  if (error) g_error_free(error);
  (*answer)->set_value(std::move(text));
}

}  // namespace

// Evaluates a script in the named script world and blocks the calling thread for its result. An
// empty answer covers several cases alike: called on the main thread, no view left, a script
// error, a value without JSON form, or the timeout.
std::optional<std::string> GtkShellWindow::eval_result(const std::string& script, const std::string& world,
                                                       std::chrono::milliseconds timeout) {
  // The main thread would wait here for work that only its own loop can do, so it is turned away.
  if (on_main_thread()) return std::nullopt;
  // Shared with the queued work and the callback: if the wait below ends early, a late answer
  // still finds a living promise, and its value is simply not read.
  auto answer = std::make_shared<EvalAnswer>();
  auto value = answer->get_future();
  // A weak pointer, so a queued evaluation does not keep a closed window alive.
  post_to_main([weak = weak_from_this(), script, world, answer] {
    auto self = weak.lock();
    if (!self || !self->view_) return answer->set_value(std::nullopt);
    webkit_web_view_evaluate_javascript(self->view_, script.c_str(), -1, world.c_str(), nullptr, nullptr, on_eval_done,
                                        new std::shared_ptr<EvalAnswer>(answer));
  });
  if (value.wait_for(timeout) != std::future_status::ready) return std::nullopt;
  return value.get();
}

Result<std::string> GtkShellWindow::current_url() const {
  return on_gtk([this]() -> Result<std::string> {
    const char* uri = webkit_web_view_get_uri(view_);
    // The address is null until the view has begun a load, which gives an empty string.
    return std::string(uri ? uri : "");
  });
}

}  // namespace shell::gtk
