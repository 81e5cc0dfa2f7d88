#include "shell/gtk/run.hpp"

#include <cstdio>
#include <cstdlib>

#include "shell/core/folders.hpp"
#include "shell/gtk/backend.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/relaunch.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {

Launch::Launch(std::vector<std::string> argv) : argv_(std::move(argv)) {}

Launch::~Launch() {
  if (app_) g_object_unref(app_);
}

std::optional<int> Launch::hand_over(const std::string& identifier) {
  mark_main_thread();
  setenv("GDK_BACKEND", "x11", 0);  // positions and keep-above need X11; a user's choice stays
  wait_for_previous_copy(identifier);
  app_ = gtk_application_new(identifier.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
  g_autoptr(GError) error = nullptr;
  if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
    std::fprintf(stderr, "Failed to register: %s\n", error->message);
    return 1;
  }
  if (g_application_get_is_remote(G_APPLICATION(app_))) {
    // The running copy's command-line handler answers this process's exit status.
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    return g_application_run(G_APPLICATION(app_), static_cast<int>(args.size()), args.data());
  }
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
