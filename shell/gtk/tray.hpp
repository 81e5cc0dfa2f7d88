#pragma once
// The tray icon as a StatusNotifierItem (libayatana-appindicator) with a menu exported over
// D-Bus. An indicator reports no clicks on its icon, so TrayOptions::on_click is never called
// here; the menu opens on any click the desktop chooses. Main thread only.
#include "shell/core/tray.hpp"

namespace shell::gtk {

// Builds the indicator: the icon is written to a private temporary folder (indicators take a
// file path), removed again with the tray. Fails with "tray: <cause>".
TrayFactory tray_factory();

}  // namespace shell::gtk
