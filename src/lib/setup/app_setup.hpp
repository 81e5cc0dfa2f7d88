#pragma once
// The setup hook: runs once when the loop is ready and `main` exists. Deep links, the geometry
// stores, the hotkeys, `main`'s minimum size, restored geometry and handlers, the reveal
// watchdog, the hidden quick-memo window and the tray icon with its menu. Hotkey failures are
// one "[warn]" line each and setup goes on; the tray image, the quick-memo window and the tray
// fail the hook (the shell then stops with "Failed to setup app: " and the error).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/tray.hpp"

namespace quilvane {

struct SetupParts {
  // Builds the global-shortcut plugin, whose init manages shell::GlobalShortcuts; fails where no
  // system-wide hotkeys can exist (a Wayland session, say).
  std::function<shell::Result<std::unique_ptr<shell::Plugin>>()> global_shortcut_plugin;
  shell::TrayFactory make_tray;
  // The reveal watchdog's wait; none starts no watchdog (tests whose app ends sooner).
  std::optional<std::chrono::milliseconds> watchdog_delay = std::chrono::seconds(5);
};

shell::Result<void> app_setup(shell::AppHandle& app, const SetupParts& parts);
shell::SetupHook app_setup_hook(SetupParts parts);

// The tray menu's items in order: "open", "new-memo", "quit".
std::vector<shell::TrayMenuItem> tray_menu_items();
void handle_tray_menu_event(shell::AppHandle& app, const std::string& item_id);
// A left button's release shows `main`; every other click does nothing.
void on_tray_click(shell::AppHandle& app, const shell::TrayClick& click);

}  // namespace quilvane
