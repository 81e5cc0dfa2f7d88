#pragma once
// The assembly of the whole application, independent of the toolkit: the backend it runs on is
// handed in by the program's entry (the GTK backend) or by a test (the in-memory backend).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/answer.hpp"
#include "shell/core/app_context.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/run_event.hpp"
#include "shell/core/tray.hpp"

namespace quilvane {

// What the assembly needs from the backend and the desktop.
struct Backend {
  // First of all, before anything else is set up: makes the program the session's one copy. When
  // another copy runs, this launch has been handed over to it and the answer is this process's exit
  // status; nothing when this process is the running copy. Left empty: always the running copy.
  std::function<std::optional<int>(const std::string& identifier)> hand_over;
  // Builds the application from the builder and context and runs its event loop on the calling
  // (main) thread until it ends; answers the exit code. Every run event goes to the handler. The
  // context is taken once the program is the running copy.
  std::function<int(shell::Builder&&, shell::PendingContext&&, shell::RunHandler)> run;
  shell::TrayFactory make_tray;
  // The system-wide hotkeys' plugin (its init manages shell::GlobalShortcuts).
  std::function<shell::Result<std::unique_ptr<shell::Plugin>>()> global_shortcut_plugin;
  // The process's own command line, program path first (read by the deep-link plugin).
  std::vector<std::string> command_line;
};

// Hands a second launch over to the running copy; otherwise assembles the whole application in its
// fixed order, starts building the application context on its own thread, and hands the main thread
// to the backend's event loop. Returns the process's exit status.
int app_run(Backend backend);

}  // namespace quilvane
