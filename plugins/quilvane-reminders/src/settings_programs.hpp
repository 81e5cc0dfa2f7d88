#pragma once
// The desktop's notification settings: the first program found on PATH of a fixed list (the
// notification pages of the GNOME, KDE Plasma and Xfce settings), started directly, never through a
// shell line.
#include "shell/core/answer.hpp"

namespace quilvane {

// "open_settings: no notification settings program found" when none is installed;
// "open_settings: <cause>" when the one found cannot start.
shell::Result<void> open_notification_settings();

}  // namespace quilvane
