// The program's entry: the application on the GTK backend.
#include "shell/gtk/run.hpp"
#include "shell/gtk/startup_marks.hpp"
#include "shell/gtk/tray.hpp"
#include "shell/plugins/global-shortcut/global_shortcut_plugin.hpp"
#include "src/lib/app/app_run.hpp"

int main() {
  shell::gtk::mark_startup("process start");
  // Declared before the Backend because two of its callbacks capture this object by reference, so
  // it has to outlive the app_run call.
  shell::gtk::Launch launch;
  return quilvane::app_run(quilvane::Backend{
      .hand_over = [&launch](const std::string& identifier) { return launch.hand_over(identifier); },
      .run =
          [&launch](shell::Builder&& builder, shell::PendingContext&& context, shell::RunHandler handler) {
            // Builder, context and handler are each used once, so they are moved on; as named
            // parameters they would otherwise be passed as lvalues.
            return launch.run(std::move(builder), std::move(context), std::move(handler));
          },
      .make_tray = shell::gtk::tray_factory(),
      .global_shortcut_plugin = shell::global_shortcut_plugin,
      .command_line = shell::own_command_line(),
  });
}
