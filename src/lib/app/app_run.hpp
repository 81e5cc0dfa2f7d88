#pragma once

namespace quilvane {

// Assembles the whole application in its fixed order, builds the application context on its own
// thread, and hands the main thread to the event loop. Returns the process's exit status.
int app_run();

}  // namespace quilvane
