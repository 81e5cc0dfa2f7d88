#pragma once
// The main window's reveal: the interface's boot asks for it once its first frame is painted.
#include "shell/core/app_handle.hpp"

namespace quilvane {

// Set once `reveal_main_window` has run; never cleared. The start-up watchdog reads it.
bool main_revealed();

// Sets the revealed flag first (even without a `main` window), then shows and focuses `main`;
// window errors are dropped.
void reveal_main_window(shell::AppHandle& app);

}  // namespace quilvane
