#pragma once
// The application's window-state options: `main` and `quick-memo` keep their geometry in files of
// their own, note windows are never remembered and the web-clip and sign-in windows keep their fixed
// sizes, so the plugin remembers none of the application's windows; visibility is never restored.
#include <string_view>

#include "shell/plugins/window-state/window_state_plugin.hpp"

namespace shell {

// False for a note window's label: longer than 12 characters and beginning "note-window-".
bool window_state_filter(std::string_view label);

// Deny-list "quick-memo", "main", "clip-capture", "clip-login", "apple-login-auth", "wechat-login-auth";
// window_state_filter; every state but visibility (55).
WindowStateOptions app_window_state_options();

}  // namespace shell
