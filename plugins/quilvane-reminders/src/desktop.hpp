#pragma once
// The plugin's command bodies on the desktop. Only `sync_reminders` reads an argument; the others
// ignore whatever a call carries.
#include "plugins/quilvane-reminders/src/reminder_scheduler.hpp"
#include "shell/core/answer.hpp"
#include "shell/core/call.hpp"

namespace shell {
class AppHandle;
}

namespace quilvane {

// {"canScheduleExact": true, "platform": "linux", "supportsSystemNotifications": true}
shell::Answer capabilities();
// "granted", always: nothing is asked or read.
shell::Answer permission_state();
shell::Answer request_permission();
// Starts the desktop's notification settings; null, or the launcher's rejection.
shell::Answer open_settings();
// `requests`: replaces the schedule (the previous one stays when the argument is malformed).
shell::Answer sync_reminders(ReminderScheduler& scheduler, shell::AppHandle& app, const shell::Call& call);
// Cancels every reminder and drops every pending event; null, also with a broken lock.
shell::Answer cancel_all(ReminderScheduler& scheduler);
// {"fired": [...], "tapped": [...]}; held events become tapped when a window has the focus.
shell::Answer take_pending_events(ReminderScheduler& scheduler, shell::AppHandle& app);

}  // namespace quilvane
