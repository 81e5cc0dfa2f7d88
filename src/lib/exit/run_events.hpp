#pragma once
// The application's run-event callback: exit requests go through the exit protocol; the final
// exit saves the main window's geometry. Every other run event is ignored.
#include "shell/core/app_handle.hpp"
#include "shell/core/run_event.hpp"
#include "src/lib/exit/exit_flush.hpp"

namespace quilvane {

void handle_run_event(ExitFlush& flush, shell::AppHandle& app, shell::RunEvent& event);
// With the process-wide protocol.
void run_event_handler(shell::AppHandle& app, shell::RunEvent& event);

}  // namespace quilvane
