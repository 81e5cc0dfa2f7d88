/*
 * Turns the results of the scheduler and the settings launcher into command answers: success
 * becomes null or a JSON value, and a failure goes through to_rejection.
 */
#include "plugins/quilvane-reminders/src/desktop.hpp"

#include "plugins/quilvane-reminders/src/delivery.hpp"
#include "plugins/quilvane-reminders/src/settings_programs.hpp"
#include "shell/core/args.hpp"

namespace quilvane {

using nlohmann::json;

shell::Answer capabilities() {
  return json{{"platform", "linux"}, {"supportsSystemNotifications", true}, {"canScheduleExact", true}};
}

shell::Answer permission_state() { return "granted"; }

shell::Answer request_permission() { return "granted"; }

shell::Answer open_settings() {
  if (auto opened = open_notification_settings(); !opened) return std::unexpected(shell::to_rejection(opened.error()));
  return nullptr;
}

shell::Answer sync_reminders(ReminderScheduler& scheduler, shell::AppHandle& app, const shell::Call& call) {
  // The list is decoded as a whole, so one bad entry returns below and the scheduler never sees
  // the good ones.
  auto requests = shell::Args("sync_reminders", call).required<std::vector<ReminderRequest>>("requests");
  if (!requests) return std::unexpected(requests.error());
  if (auto synced = scheduler.sync(app, *requests); !synced)
    return std::unexpected(shell::to_rejection(synced.error()));
  return nullptr;
}

shell::Answer cancel_all(ReminderScheduler& scheduler) {
  scheduler.cancel_all();
  return nullptr;
}

shell::Answer take_pending_events(ReminderScheduler& scheduler, shell::AppHandle& app) {
  // The focus is asked for before the scheduler is entered, because the query waits for the main
  // thread, which may itself be waiting for the scheduler's lock.
  const bool focused = app_has_focused_window(app);
  auto events = scheduler.take_pending(focused);
  if (!events) return std::unexpected(shell::to_rejection(events.error()));
  return *events;
}

}  // namespace quilvane
