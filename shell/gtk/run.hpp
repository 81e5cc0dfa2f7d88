#pragma once
// The GTK backend's entry, in two steps, so that a second launch is handed over before the program
// builds anything:
//   1. hand_over: GDK_BACKEND=x11 for the process unless the user set it; a relaunched copy waits
//      for the ending one. When a copy runs already, it gets this launch's command line and its
//      answer is this process's exit status; that takes GIO alone. Otherwise the desktop libraries
//      load (desktop_libraries.hpp; their error ends this process, status 1) and one GtkApplication,
//      id = the identifier, handling its command line, registers on the session bus (GTK starts up
//      there in the running copy).
//      Without a session bus the data lock keeps a second copy off the same data (status 1).
//   2. run: builds the application from `builder` and `context` and runs the GTK main loop on the
//      calling (main) thread until the application exits; answers the exit code.
//      - plugins initialised in registration order; "--automation" on the command line lets
//        WebKitWebDriver drive the main view;
//      - at the ready signal the declared windows are created and the setup hooks run
//        ("Failed to setup app: " + error is fatal);
//      - every run event goes to `handler`.
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/core/app_context.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/command_line.hpp"
#include "shell/core/run_event.hpp"
#include "shell/gtk/single_instance.hpp"

namespace shell::gtk {

using shell::own_command_line;

class Launch {
 public:
  explicit Launch(std::vector<std::string> argv = own_command_line());
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;
  ~Launch();

  // Step 1, once, on the main thread: the exit status when this launch went to another copy (or
  // may not run beside it); nothing when this process is the running copy.
  std::optional<int> hand_over(const std::string& identifier);
  // Step 2, once, only after hand_over answered nothing.
  int run(Builder&& builder, PendingContext&& context, RunHandler handler);

 private:
  std::vector<std::string> argv_;
  GtkApplication* app_ = nullptr;
  std::optional<DataLock> data_lock_;
};

// Both steps at once, for programs whose context is ready.
int run(Builder&& builder, PendingContext&& context, RunHandler handler);

}  // namespace shell::gtk
