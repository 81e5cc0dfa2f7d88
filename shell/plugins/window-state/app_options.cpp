#include "shell/plugins/window-state/app_options.hpp"

namespace shell {

bool window_state_filter(std::string_view label) { return !(label.size() > 12 && label.starts_with("note-window-")); }

WindowStateOptions app_window_state_options() {
  return WindowStateOptions{
      // A remembered size would override the clip and sign-in windows' fixed ones (and change the
      // clip probe's layout). The QR view is a child view, no window: the memory never sees it.
      .denylist = {"quick-memo", "main", "clip-capture", "clip-login", "apple-login-auth", "wechat-login-auth"},
      .filter = window_state_filter,
      .flags = kStateAll & ~kStateVisible,
  };
}

}  // namespace shell
