#pragma once
// What happens when a reminder falls due: an in-app event when a window of the application has the
// focus, else a system notification whose event waits for the user's return.
#include "plugins/quilvane-reminders/src/reminder_scheduler.hpp"

namespace shell {
class AppHandle;
}

namespace quilvane {

// True when a window has the keyboard focus, when a window's focus query fails, and when the
// application has no window. Waits for the main thread: never call it holding the lock.
bool app_has_focused_window(shell::AppHandle& app);

// Focused: the event goes to `fired`. Otherwise the notification (title and body, nothing else) is
// shown off the lock: shown, the event is held; failed, it goes to `fired` and the error is dropped.
void deliver_reminder(ReminderScheduler& scheduler, shell::AppHandle& app, const ReminderRequest& request);

}  // namespace quilvane
