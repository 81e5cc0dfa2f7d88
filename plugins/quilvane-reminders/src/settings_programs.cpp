// The plugin's one desktop-facing file: GLib finds and starts the settings program.
#include "plugins/quilvane-reminders/src/settings_programs.hpp"

#include <glib.h>

#include <array>
#include <vector>

namespace quilvane {
namespace {

struct SettingsProgram {
  const char* program;
  const char* page;  // its argument naming the notification page, or null
};

// Order is preference: the loop starts the first entry found on PATH and tries no other, even if
// that start fails. With both systemsettings and systemsettings5 installed, only systemsettings is
// run.
constexpr std::array<SettingsProgram, 4> kPrograms = {{
    {"gnome-control-center", "notifications"},
    {"systemsettings", "kcm_notifications"},
    {"systemsettings5", "kcm_notifications"},
    {"xfce4-notifyd-config", nullptr},
}};

}  // namespace

shell::Result<void> open_notification_settings() {
  for (const auto& p : kPrograms) {
    gchar* path = g_find_program_in_path(p.program);
    if (!path) continue;
    std::vector<gchar*> argv = {path};
    if (p.page) argv.push_back(const_cast<gchar*>(p.page));
    // GLib needs a null-terminated argument list: {path, "notifications", null} for GNOME, {path,
    // null} for the Xfce entry, which has no page.
    argv.push_back(nullptr);
    GError* error = nullptr;
    const bool started =
        g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    // Freed only after the spawn, because argv[0] points at this string.
    g_free(path);
    if (started) return {};
    // Copies the message before g_clear_error frees it.
    std::string cause = error ? error->message : "unknown error";
    g_clear_error(&error);
    return shell::fail("open_settings", cause);
  }
  return shell::fail("open_settings", "no notification settings program found");
}

}  // namespace quilvane
