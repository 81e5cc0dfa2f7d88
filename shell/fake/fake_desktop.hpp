#pragma once
// Stand-ins for the desktop pieces a backend hands the application: the tray icon and the
// system-wide hotkeys of the global-shortcut plugin.
//
//   auto tray = std::make_shared<FakeTray>();             parts.make_tray = tray->factory();
//   auto keys = std::make_shared<FakeShortcuts>();        parts.global_shortcut_plugin = keys->plugin();
//   keys->press(app, "CommandOrControl+Shift+O");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/global_shortcut.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/tray.hpp"

namespace shell {

// A tray whose desktop shows icons when `host` is true; keeps the options it was built with.
class FakeTray final : public Tray, public std::enable_shared_from_this<FakeTray> {
 public:
  explicit FakeTray(bool host = true) : host(host) {}
  bool host_present() const override { return host; }
  // A factory that hands out this tray, taking the options it is given.
  TrayFactory factory();

  bool host;
  TrayOptions options;
};

// Holds one handler per accelerator and records every operation ("+keys", "-keys"). Refuses texts
// beginning "Bad" as unparsable, those in `taken` as held by another program, and a second
// registration of the same keys.
class FakeShortcuts final : public GlobalShortcuts, public std::enable_shared_from_this<FakeShortcuts> {
 public:
  Result<void> register_shortcut(std::string_view accelerator, Handler handler) override;
  Result<void> unregister_shortcut(std::string_view accelerator) override;
  // Calls the handler of `accelerator` as a press and then a release.
  void press(AppHandle& app, const std::string& accelerator);
  // A global-shortcut plugin factory whose plugin manages this registrar.
  std::function<Result<std::unique_ptr<Plugin>>()> plugin();

  std::vector<std::string> taken;
  std::map<std::string, Handler, std::less<>> held;
  std::vector<std::string> log;
};

}  // namespace shell
