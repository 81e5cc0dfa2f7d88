#include "shell/gtk/run.hpp"

#include <cstdio>
#include <cstdlib>

#include "shell/core/folders.hpp"
#include "shell/gtk/backend.hpp"
#include "shell/gtk/desktop_libraries.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/relaunch.hpp"
#include "shell/gtk/software_gl.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {
namespace {

// Whether a copy of the program owns `name` on the session bus; no when there is no bus.
bool name_has_owner(const std::string& name) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply) g_variant_get(reply, "(b)", &owned);
  return owned;
}

// Registers `app` on the session bus; a failure is printed.
bool registered(GApplication* app) {
  g_autoptr(GError) error = nullptr;
  if (g_application_register(app, nullptr, &error)) return true;
  std::fprintf(stderr, "Failed to register: %s\n", error->message);
  return false;
}

// Hands this launch's command line to the copy that registered `app`'s name: the exit status it
// answers.
int run_remote(GApplication* app, std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  return g_application_run(app, static_cast<int>(args.size()), args.data());
}

}  // namespace

Launch::Launch(std::vector<std::string> argv) : argv_(std::move(argv)) {}

Launch::~Launch() {
  if (app_) g_object_unref(app_);
}

std::optional<int> Launch::hand_over(const std::string& identifier) {
  mark_main_thread();
  setenv("GDK_BACKEND", "x11", 0);  // positions and keep-above need X11; a user's choice stays
  wait_for_previous_copy(identifier);
  if (name_has_owner(identifier)) {
    // A second launch: handed over by GIO alone, before the desktop libraries load. Should the
    // running copy have ended meanwhile, dropping this application gives its name up again.
    g_autoptr(GApplication) light = g_application_new(identifier.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
    if (!registered(light)) return 1;
    // The running copy's command-line handler answers this process's exit status.
    if (g_application_get_is_remote(light)) return run_remote(light, argv_);
  }
  paint_without_software_gl();
  if (auto loaded = load_desktop_libraries(); !loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().text.c_str());
    return 1;
  }
  mark_startup("desktop libraries loaded");
  app_ = gtk_application_new(identifier.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
  if (!registered(G_APPLICATION(app_))) return 1;
  // Another copy took the name since.
  if (g_application_get_is_remote(G_APPLICATION(app_))) return run_remote(G_APPLICATION(app_), argv_);
  mark_startup("GTK ready");
  // Without a session bus no second launch can find this copy: the lock file keeps a second one
  // off the same data instead.
  if (g_application_get_dbus_connection(G_APPLICATION(app_))) return std::nullopt;
  auto dir = Folders::ensure(Folders::resolve(identifier).app_data);
  Result<DataLock> lock = dir ? DataLock::take(*dir) : Result<DataLock>(std::unexpected(dir.error()));
  if (!lock) {
    std::fprintf(stderr, "%s\n", lock.error().text.c_str());
    return 1;
  }
  data_lock_.emplace(std::move(*lock));
  return std::nullopt;
}

int Launch::run(Builder&& builder, PendingContext&& context, RunHandler handler) {
  GtkBackend backend(std::exchange(app_, nullptr), std::move(data_lock_), std::move(context), argv_);
  return backend.run(std::move(builder), std::move(handler));
}

int run(Builder&& builder, PendingContext&& context, RunHandler handler) {
  Launch launch;
  if (auto status = launch.hand_over(context.identifier)) return *status;
  return launch.run(std::move(builder), std::move(context), std::move(handler));
}

}  // namespace shell::gtk
