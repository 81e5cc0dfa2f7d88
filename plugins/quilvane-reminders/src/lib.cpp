#include "plugins/quilvane-reminders/src/lib.hpp"

#include "shell/core/responder.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> reminders_plugin_init() {
  return shell::make_plugin("quilvane-reminders", [](shell::PluginContext& ctx) {
    for (const char* name : {"cancel_all", "capabilities", "open_settings", "sync_reminders", "permission_state",
                             "request_permission", "take_pending_events"}) {
      ctx.task(name, [name](shell::Call, shell::AppHandle&, shell::Responder done) {
        done.reject(std::string(name) + ": not built yet");
      });
    }
  });
}

}  // namespace quilvane
