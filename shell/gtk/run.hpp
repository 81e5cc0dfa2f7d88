#pragma once
// The GTK backend's entry: builds the application from `builder` and `context` and runs the GTK
// main loop on the calling (main) thread until the application exits; answers the exit code.
//   - GDK_BACKEND=x11 for the process unless the user set it;
//   - one GtkApplication, id = the context's identifier, handling its command line (a second
//     launch reaches the running copy's command-line handler); the rest of the context is taken
//     only once this copy is the running one;
//   - plugins initialised in registration order once GTK is up; "--automation" on the command
//     line lets WebKitWebDriver drive the main view;
//   - at the ready signal the declared windows are created and the setup hooks run
//     ("Failed to setup app: " + error is fatal);
//   - every run event goes to `handler`.
#include "shell/core/app_context.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/command_line.hpp"
#include "shell/core/run_event.hpp"

namespace shell::gtk {

using shell::own_command_line;

int run(Builder&& builder, PendingContext&& context, RunHandler handler);

}  // namespace shell::gtk
