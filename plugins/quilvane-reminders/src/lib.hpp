#pragma once
// The plugin `quilvane-reminders`: reminders handed over by the to-do pages, each waiting on a
// thread of its own and delivered as an in-app event or a system notification.
#include <memory>

#include "plugins/quilvane-reminders/src/reminder_scheduler.hpp"
#include "shell/core/plugin.hpp"

namespace quilvane {

// The plugin on the scheduler of the process.
std::unique_ptr<shell::Plugin> reminders_plugin_init();
// The plugin on `scheduler` (tests bring a fresh one with a clock of their own).
std::unique_ptr<shell::Plugin> reminders_plugin(std::shared_ptr<ReminderScheduler> scheduler);

}  // namespace quilvane
