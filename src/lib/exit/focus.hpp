#pragma once
// The window that last gained keyboard focus, process-wide. It keeps the label of a window that
// has since closed until another window gains focus; menu actions read it to pick their window.
#include <optional>
#include <string>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"

namespace quilvane {

// The application-wide window-event handler: records the label on every Focused event.
void remember_focused_window(shell::AppHandle& app, const shell::WindowEvent& event);

std::optional<std::string> last_focused_window();

}  // namespace quilvane
