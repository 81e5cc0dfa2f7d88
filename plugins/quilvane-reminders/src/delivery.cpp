/*
 * Picks one of two routes for a due reminder and reports either through scheduler.record, whose
 * flag says whether a notification was shown.
 */
#include "plugins/quilvane-reminders/src/delivery.hpp"

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "shell/plugins/notification/notification_plugin.hpp"

namespace quilvane {

bool app_has_focused_window(shell::AppHandle& app) {
  const auto labels = app.windows().labels();
  if (labels.empty()) return true;
  for (const auto& label : labels) {
    auto window = app.windows().get(label);
    if (!window) continue;  // closed since the list was taken
    auto focused = window->is_focused();
    // A failed query ends the search as if focus had been found, so doubt leads to an in-app event
    // and not to a notification.
    if (!focused || *focused) return true;
  }
  return false;
}

void deliver_reminder(ReminderScheduler& scheduler, shell::AppHandle& app, const ReminderRequest& request) {
  ReminderEvent event{request.id, request.task_key, request.reminder};
  if (app_has_focused_window(app)) return scheduler.record(std::move(event), false);
  const bool shown = shell::Notification(app).title(request.title).body(request.body).show().has_value();
  scheduler.record(std::move(event), shown);
}

}  // namespace quilvane
