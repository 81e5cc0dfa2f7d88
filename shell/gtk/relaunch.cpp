#include "shell/gtk/relaunch.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gio/gio.h>

namespace shell::gtk {
namespace {

// Set in the relaunched copy's environment only, to the process id of the copy that started it; it
// removes it at once, so nothing it starts in turn inherits it.
constexpr const char* kRelaunchVariable = "QUILVANE_RELAUNCHED";

struct NameWait {
  bool free = false;
  bool timed_out = false;
};

}  // namespace

void relaunch(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  gchar** env = g_environ_setenv(g_get_environ(), kRelaunchVariable, std::to_string(getpid()).c_str(), TRUE);
  g_autoptr(GError) error = nullptr;
  // Not reaped by GLib: that would start the new copy through a process that ends at once, and the
  // new copy could no longer tell from its parent whether this copy is still there.
  if (!g_spawn_async(nullptr, args.data(), env, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                     nullptr, nullptr, &error))
    std::fprintf(stderr, "[warn] restart: %s\n", error->message);
  g_strfreev(env);
}

void wait_for_previous_copy(const std::string& bus_name) {
  const char* marked = g_getenv(kRelaunchVariable);
  if (!marked) return;
  // The copy that ends (its process id is the mark) started this one: it is this copy's parent
  // until it is gone.
  const pid_t previous = static_cast<pid_t>(std::strtol(marked, nullptr, 10));
  g_unsetenv(kRelaunchVariable);
  const auto deadline = std::chrono::steady_clock::now() + kRelaunchWait;
  while (previous > 0 && getppid() == previous && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
  g_autoptr(GError) error = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) return;  // no bus, no name to wait for: the data lock keeps copies apart then
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  NameWait wait;
  const guint watch = g_bus_watch_name_on_connection(
      bus, bus_name.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
      [](GDBusConnection*, const gchar*, gpointer data) { static_cast<NameWait*>(data)->free = true; }, &wait, nullptr);
  GSource* timer = g_timeout_source_new_seconds(static_cast<guint>(std::max<long long>(left.count(), 0)));
  g_source_set_callback(
      timer,
      [](gpointer data) {
        static_cast<NameWait*>(data)->timed_out = true;
        return G_SOURCE_REMOVE;
      },
      &wait, nullptr);
  g_source_attach(timer, context);
  while (!wait.free && !wait.timed_out) g_main_context_iteration(context, TRUE);
  g_source_destroy(timer);
  g_source_unref(timer);
  g_bus_unwatch_name(watch);
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  if (!wait.free)
    std::fprintf(stderr, "[warn] restart: the previous copy still holds %s after %lld s\n", bus_name.c_str(),
                 static_cast<long long>(kRelaunchWait.count()));
}

}  // namespace shell::gtk
