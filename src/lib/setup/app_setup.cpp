/*
 * Brings the application up in a fixed order: deep links and saved window positions, global
 * hotkeys, the icon, the main window, the hidden quick memo window and finally the tray. Hotkey
 * trouble is only logged, while a bad icon, a failed quick memo window or a missing tray ends the
 * setup with an error. Listeners and the tray are handed to the application state so they outlive
 * the setup call. Callbacks hold the application by reference, so it has to outlive them.
 */
#include "src/lib/setup/app_setup.hpp"

#include <cstdio>

#include "shell/core/global_shortcut.hpp"
#include "shell/core/window.hpp"
#include "src/lib/deep_links/deep_links.hpp"
#include "src/lib/hotkeys/hotkeys.hpp"
#include "src/lib/setup/app_icon.hpp"
#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/main_geometry.hpp"
#include "src/lib/windows/main_window.hpp"
#include "src/lib/windows/note_windows.hpp"
#include "src/lib/windows/quick_memo.hpp"

namespace quilvane {
namespace {

void warn(const char* what, const std::string& cause) { std::fprintf(stderr, "[warn] %s%s\n", what, cause.c_str()); }

void on_toggle_main_hotkey(shell::AppHandle& app, const std::string&, shell::ShortcutState state) {
  // Reacts to the press only; acting on the release as well would toggle the window straight back.
  if (state == shell::ShortcutState::Pressed) (void)toggle_main_window(app);
}

// Installs the shortcut plugin and then the three hotkeys. Each failure is logged and setup goes
// on, and one hotkey that is taken does not stop the others.
void register_hotkeys(shell::AppHandle& app, const SetupParts& parts) {
  // A build without a backend is turned into an ordinary failure, so it takes the same path as a
  // plugin that fails to start.
  shell::Result<std::unique_ptr<shell::Plugin>> plugin = parts.global_shortcut_plugin
                                                             ? parts.global_shortcut_plugin()
                                                             : shell::fail("global-shortcut: no backend in this build");
  shell::Result<void> registered = plugin ? app.add_plugin(std::move(*plugin)) : std::unexpected(plugin.error());
  if (!registered) {
    warn("global-shortcut plugin init failed; hotkeys disabled this run: ", registered.error().text);
    // Without the plugin none of the hotkeys can work, so none is tried.
    return;
  }
  if (auto shortcuts = app.state_of<shell::GlobalShortcuts>()) {
    if (auto r = shortcuts->register_shortcut("CommandOrControl+Shift+O", on_toggle_main_hotkey); !r)
      warn(
          "CmdOrCtrl+Shift+O global shortcut unavailable (likely taken by another app), window-toggle hotkey "
          "disabled this run: ",
          r.error().text);
  }
  if (auto r = sync_app_lock_global_shortcut(app, "CommandOrControl+Shift+L"); !r)
    warn("app lock global shortcut unavailable (likely taken by another app), app-lock hotkey disabled this run: ",
         r.error().text);
  if (auto r = sync_quick_memo_global_shortcut(app, "CommandOrControl+Shift+N"); !r)
    warn("quick memo global shortcut unavailable (likely taken by another app): ", r.error().text);
}

// The setup's own window listeners, managed so that they last as long as the application.
struct SetupListeners {
  // Kept as members because a subscription held in a local variable would end with the setup
  // function.
  shell::Subscription main_window;
  shell::Subscription quick_memo;
};

shell::Subscription prepare_main_window(shell::AppHandle& app) {
  auto main = app.windows().get(kMainWindowLabel);
  // Without a main window there is nothing to listen for, and the empty subscription is stored in
  // its place.
  if (!main) return {};
  (void)main->set_min_size(shell::Size{900, 800});
  // `main` keeps the desktop's title bar and frame here: the page draws its own window controls
  // only on other systems, so a frameless window could be neither moved nor closed.
  restore_main_window_geometry(app, *main, 900, 800);
  return app.windows().on_event([&app](const shell::WindowEvent& e) {
    on_main_window_event(app, e);
    // Runs after the general handler, and its result becomes the listener's answer for the event.
    return hide_main_on_close(app, e);
  });
}

shell::WindowOptions quick_memo_options() {
  shell::WindowOptions o;
  o.label = kQuickMemoWindowLabel;
  // Its page loads once main's first screen is ready (load_quick_memo_page): the two pages share
  // one web process, and loading both at once held main's first screen back.
  o.title = "快速笔记";
  o.size = {480, 360};
  // Created hidden at startup; showing it is left to the menu, tray and hotkey actions.
  o.visible = false;
  o.decorations = false;
  o.skip_taskbar = true;
  return o;
}

}  // namespace

std::vector<shell::TrayMenuItem> tray_menu_items() {
  // A desktop indicator reports no click on its icon, so the item that shows the window comes first.
  return {{"open", "打开应用", "CmdOrCtrl+O"},
          {"new-memo", "新建笔记", "Shift+CmdOrCtrl+N"},
          {"quit", "退出", "CmdOrCtrl+Q"}};
}

// The ids are those set in `tray_menu_items`; an unknown id does nothing. Quitting asks for exit
// code 0, just like the "exit-app" menu action.
void handle_tray_menu_event(shell::AppHandle& app, const std::string& item_id) {
  if (item_id == "open") show_main_window(app);
  else if (item_id == "quit") app.request_exit(0);
  else if (item_id == "new-memo") show_quick_memo_window(app);
}

void on_tray_click(shell::AppHandle& app, const shell::TrayClick& click) {
  // Only the release of the left button counts, so one click shows the window once, not on both
  // press and release.
  if (click.button == shell::TrayButton::Left && click.state == shell::TrayButtonState::Up) show_main_window(app);
}

shell::Result<void> app_setup(shell::AppHandle& app, const SetupParts& parts) {
  register_deep_links(app);
  load_quick_memo_position(app);
  // A geometry object that is already managed is kept. It has to be in place before the saved
  // geometry is loaded and before the main window is restored from it.
  if (!app.state_of<MainWindowGeometry>()) app.state().manage(std::make_shared<MainWindowGeometry>());
  load_main_window_geometry(app);
  create_note_window_register(app);
  register_hotkeys(app, parts);

  const auto& icon = app_icon_png();
  // The decoded image is thrown away; this only proves that the bytes handed to the tray below are
  // a readable PNG.
  if (auto decoded = decode_png(icon); !decoded)
    return shell::fail("Failed to create icon from bytes: " + decoded.error().text);

  auto listeners = std::make_shared<SetupListeners>();
  // Managed while still empty and filled in later through the shared pointer, so a return further
  // down leaves the main window's listener in place.
  app.state().manage(listeners);
  listeners->main_window = prepare_main_window(app);
  // The watchdog is optional: without a delay in `parts` it is not started.
  if (parts.watchdog_delay) start_main_window_reveal_watchdog(app, *parts.watchdog_delay);

  auto quick_memo = app.windows().create(quick_memo_options());
  // An error here ends the setup after the main window has been prepared, and no tray is made.
  if (!quick_memo) return std::unexpected(quick_memo.error());
  listeners->quick_memo =
      app.windows().on_event([&app](const shell::WindowEvent& e) { return on_quick_memo_window_event(app, e); });

  // Unlike a missing shortcut backend, a missing tray backend fails the whole setup.
  if (!parts.make_tray) return shell::fail("tray: no backend in this build");
  shell::TrayOptions tray;
  tray.id = "main";
  // Copies the bytes, as `icon` refers to the vector shared by the whole process.
  tray.png = icon;
  tray.menu = tray_menu_items();
  // A left click is kept for showing the main window, which `on_click` does, so it must not open
  // the menu too.
  tray.menu_on_left_click = false;
  tray.on_menu_item = [&app](const std::string& id) { handle_tray_menu_event(app, id); };
  tray.on_click = [&app](const shell::TrayClick& c) { on_tray_click(app, c); };
  auto built = parts.make_tray(std::move(tray));
  if (!built) return std::unexpected(built.error());
  // Stored in the application state so that the tray does not depend on the local `built`.
  app.state().manage<shell::Tray>(*built);
  return {};
}

shell::SetupHook app_setup_hook(SetupParts parts) {
  // The hook owns `parts`, since it runs after this function has returned.
  return [parts = std::move(parts)](shell::AppHandle& app) { return app_setup(app, parts); };
}

}  // namespace quilvane
