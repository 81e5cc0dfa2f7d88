/*
 * Builds the plugin and ties each command name to a function that computes its answer. The
 * capability, permission and settings commands need no shared state. The other three capture one
 * shared scheduler, which the lambdas keep alive, so what a sync schedules is what a later cancel
 * or take works on.
 */
#include "plugins/quilvane-reminders/src/lib.hpp"

#include "plugins/quilvane-reminders/src/desktop.hpp"
#include "shell/core/responder.hpp"

namespace quilvane {
namespace {

using Body = std::function<shell::Answer(const shell::Call&, shell::AppHandle&)>;

// Turns a function that returns its answer into the shell's responder form: the body runs to its
// end first, then its result is handed to `done`.
shell::TaskCommand task_of(Body body) {
  return [body = std::move(body)](shell::Call call, shell::AppHandle& app, shell::Responder done) {
    done.answer(body(call, app));
  };
}

}  // namespace

std::unique_ptr<shell::Plugin> reminders_plugin(std::shared_ptr<ReminderScheduler> scheduler) {
  return shell::make_plugin("quilvane-reminders", [scheduler](shell::PluginContext& ctx) {
    // reminders_invoke_handler: every command runs as a task; names are matched exactly.
    ctx.task("capabilities", task_of([](const shell::Call&, shell::AppHandle&) { return capabilities(); }));
    ctx.task("permission_state", task_of([](const shell::Call&, shell::AppHandle&) { return permission_state(); }));
    ctx.task("request_permission", task_of([](const shell::Call&, shell::AppHandle&) { return request_permission(); }));
    ctx.task("open_settings", task_of([](const shell::Call&, shell::AppHandle&) { return open_settings(); }));
    // Hand-overs run one at a time in arrival order, so the newest one is what stays scheduled.
    ctx.ordered_task("sync_reminders", task_of([scheduler](const shell::Call& call, shell::AppHandle& app) {
                       return sync_reminders(*scheduler, app, call);
                     }));
    // Ordered like `sync_reminders`: a cancel that overtook an earlier hand-over would leave that
    // hand-over's reminders scheduled.
    ctx.ordered_task("cancel_all",
                     task_of([scheduler](const shell::Call&, shell::AppHandle&) { return cancel_all(*scheduler); }));
    // Needs no ordering: the lists are emptied under the scheduler's lock, so overlapping calls
    // can't both receive the same event.
    ctx.task("take_pending_events", task_of([scheduler](const shell::Call&, shell::AppHandle& app) {
               return take_pending_events(*scheduler, app);
             }));
  });
}

std::unique_ptr<shell::Plugin> reminders_plugin_init() { return reminders_plugin(ReminderScheduler::process()); }

}  // namespace quilvane
