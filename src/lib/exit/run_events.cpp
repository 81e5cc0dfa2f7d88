/*
 * Picks the action by the event's variant type; saving the geometry waits for Exit, as an exit
 * request may still be held back and come again.
 */
#include "src/lib/exit/run_events.hpp"

#include "src/lib/windows/main_geometry.hpp"

namespace quilvane {

void handle_run_event(ExitFlush& flush, shell::AppHandle& app, shell::RunEvent& event) {
  if (auto* request = std::get_if<shell::ExitRequested>(&event)) flush.on_exit_requested(app, *request);
  else if (std::holds_alternative<shell::Exit>(event)) persist_main_window_geometry(app);
}

void run_event_handler(shell::AppHandle& app, shell::RunEvent& event) { handle_run_event(exit_flush(), app, event); }

}  // namespace quilvane
