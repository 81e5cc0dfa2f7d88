/*
 * Runs the application on a GtkApplication's main loop. The run method builds the web context, the
 * windows and the core first, then enters the loop, where the first command-line signal starts the
 * application and later ones are handed over as second launches. Ending the loop only records an
 * exit code and a relaunch flag; run acts on them after the loop has returned and the windows are
 * destroyed.
 */
#include "shell/gtk/backend.hpp"

#include <cstdio>
#include <cstdlib>

#include "shell/core/body_pipes.hpp"
#include "shell/core/command_line.hpp"
#include "shell/gtk/bridge_message.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/relaunch.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {
namespace {

void set_default_icon(const Icon& icon) {
  // The pixel data must be exactly four bytes per pixel, or GdkPixbuf would read past the buffer:
  // a 32 by 32 icon needs 4096 bytes, with rows of 128. The empty check catches a 0 by 0 icon,
  // whose size matches. Either way the default icon stays as it was.
  if (icon.rgba.size() != std::size_t{icon.width} * icon.height * 4 || icon.rgba.empty()) return;
  g_autoptr(GBytes) bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  g_autoptr(GdkPixbuf) pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  gtk_window_set_default_icon(pixbuf);
}

// A context holding just the identifier, enough for AppCore to be constructed before the full
// configuration is taken in build.
AppContext identified(std::string identifier) {
  AppContext context;
  context.config.identifier = std::move(identifier);
  return context;
}

}  // namespace

GtkBackend::GtkBackend(GtkApplication* app, std::optional<DataLock> data_lock, PendingContext context,
                       std::vector<std::string> argv)
    : AppCore(identified(std::move(context.identifier))),
      take_context_(std::move(context.take)),
      argv_(std::move(argv)),
      invoke_key_(make_invoke_key()),
      app_(app),
      data_lock_(std::move(data_lock)) {
  automation_ = has_flag(argv_, "--automation");
}

GtkBackend::~GtkBackend() {
  stop_workers();  // no job may outlive the windows and the web context
  // Windows go before the web context their views were set up with. The signal handlers carry this
  // object as their data, so they are disconnected before the application reference is given up.
  windows_.reset();
  web_.reset();
  if (app_) {
    for (gulong id : app_handlers_) g_signal_handler_disconnect(app_, id);
    g_object_unref(app_);
  }
}

bool GtkBackend::on_main_thread() const { return gtk::on_main_thread(); }

void GtkBackend::post_main(std::function<void()> fn) { post_to_main(std::move(fn)); }
void GtkBackend::post_main_after(std::chrono::milliseconds delay, std::function<void()> fn) {
  post_to_main_after(delay, std::move(fn));
}

void GtkBackend::fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  // Ends the process at once, without destructors or exit handlers, which is why stderr is flushed
  // by hand.
  std::_Exit(101);
}

int GtkBackend::run(Builder builder, RunHandler handler) {
  set_run_handler(std::move(handler));
  build(std::move(builder));
  app_handlers_.push_back(g_signal_connect(app_, "command-line", G_CALLBACK(on_command_line), this));
  std::vector<char*> args;
  args.reserve(argv_.size());
  // The pointers refer to the strings inside argv_, which must stay unchanged while the loop runs.
  for (auto& a : argv_) args.push_back(a.data());
  const int status = g_application_run(G_APPLICATION(app_), static_cast<int>(args.size()), args.data());
  if (windows_) windows_->destroy_all();
  if (relaunch_) {
    data_lock_.reset();  // the new copy takes it
    relaunch(argv_);
  }
  // If the command-line handler never ran, GTK's own status is the only meaningful result;
  // otherwise the code given to end_loop counts, or 0.
  return started_ ? exit_code_ : status;
}

int GtkBackend::on_command_line(GApplication*, GApplicationCommandLine* line, gpointer self) {
  return static_cast<GtkBackend*>(self)->command_line(line);
}

// The running copy: GTK is up. The web context is made while the configuration thread may still
// run (the web host reads the context only once views exist); the rest is built on the finished
// context.
void GtkBackend::build(Builder builder) {
  g_application_hold(G_APPLICATION(app_));  // the loop ends through the exit protocol only
  appearance_.emplace(g_application_get_dbus_connection(G_APPLICATION(app_)));
  auto data_dir = Folders::ensure(folders().local_data / "webview");
  if (!data_dir) fatal("error while building the application: " + data_dir.error().text);
  auto cache_dir = Folders::ensure(folders().cache / "webview");
  if (!cache_dir) fatal("error while building the application: " + cache_dir.error().text);
  // Finds the window label that owns the view, then claims the channel's body under that label. It
  // reads windows_ when called, and that is still null here, so it may run only after the window
  // manager is made.
  auto claim_body = [this](WebKitWebView* view, const std::string& channel) -> Result<int> {
    for (const auto& label : windows_->labels())
      if (windows_->view_of(label) == view) return app_body_pipes(*this)->claim(label, channel);
    return fail("read body", "unknown view");
  };
  // Also evaluated late: at this point the context has just the identifier, and the declared
  // windows arrive with the finished configuration. With none declared, it asks for the empty
  // label.
  auto first_view = [this] {
    const auto& declared = context().config.windows;
    return windows_->view_of(declared.empty() ? "" : declared.front().label);
  };
  web_ = std::make_unique<WebHost>(context(), WebHost::Options{*data_dir, *cache_dir, automation_, claim_body},
                                   std::move(first_view));
  mark_startup("web context made");
  mutable_context() = take_context_();
  mark_startup("configuration built");
  set_default_icon(context().default_icon);
  // Needs both the web context and the finished configuration, whose global scripts go into the
  // setup.
  ViewSetup setup{web_->context(), automation_, invoke_key_, context().global_scripts,
                  [this](Call call, Responder responder) { dispatch(std::move(call), std::move(responder)); }};
  windows_ =
      std::make_unique<GtkWindowManager>(std::move(setup), events(), [this] { finish_exit_request(std::nullopt); });
  windows_->set_application(app_);
  if (auto built = assemble(std::move(builder)); !built)
    fatal("error while building the application: " + built.error().text);
}

// The first call is this copy's own launch: the loop is ready. Later calls are second launches
// handed over by them; they end with the status returned here.
int GtkBackend::command_line(GApplicationCommandLine* line) {
  if (started_) {
    hand_over_second_launch(*this, line);
    return 0;
  }
  // Set before start, so a second command line is never taken for the first and run reports
  // exit_code_ from here on.
  started_ = true;
  if (auto ready = start(); !ready) fatal("Failed to setup app: " + ready.error().text);
  mark_startup("views made");
  return 0;
}

Result<void> GtkBackend::create_declared_window(const WindowConfig& config) {
  WindowOptions options = window_options(config);
  auto made = windows_->create(options);
  if (!made) return std::unexpected(made.error());
  return {};
}

// Quitting makes g_application_run return despite the hold taken in build; the relaunch itself
// waits until run has destroyed the windows and released the data lock.
void GtkBackend::end_loop(int code, bool relaunch) {
  exit_code_ = code;
  relaunch_ = relaunch;
  g_application_quit(G_APPLICATION(app_));
}

}  // namespace shell::gtk
