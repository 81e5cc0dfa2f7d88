#include "shell/plugins/window-state/app_options.hpp"

namespace shell {

bool window_state_filter(std::string_view label) { return !(label.size() > 12 && label.starts_with("note-window-")); }

WindowStateOptions app_window_state_options() {
  return WindowStateOptions{
      // A remembered size would override the clip windows' fixed ones and change the probe's layout.
      .denylist = {"quick-memo", "main", "clip-capture", "clip-login"},
      .filter = window_state_filter,
      .flags = kStateAll & ~kStateVisible,
  };
}

}  // namespace shell
