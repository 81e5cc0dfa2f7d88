#include "src/lib/app/app_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/fake/fake_app.hpp"
#include "shell/fake/fake_desktop.hpp"
#include "shell/plugins/deep-link/deep_link_plugin.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

// From the ready signal to the end of the exit protocol, on the assembled program.
void drive(shell::FakeApp& app, const shell::FakeTray& tray, const shell::FakeShortcuts& shortcuts) {
  // Plugins in registration order; the setup hook adds the global-shortcut plugin last.
  EXPECT_EQ(app.plugins().names(), (std::vector<std::string>{"single-instance",
                                                             "app",
                                                             "event",
                                                             "path",
                                                             "window",
                                                             "image",
                                                             "menu",
                                                             "resources",
                                                             "updater",
                                                             "process",
                                                             "http",
                                                             "websocket",
                                                             "sql",
                                                             "deep-link",
                                                             "opener",
                                                             "edge-to-edge",
                                                             "quilvane-wechat",
                                                             "quilvane-media",
                                                             "quilvane-updater",
                                                             "quilvane-apple-signin",
                                                             "quilvane-ocr",
                                                             "quilvane-paste",
                                                             "quilvane-reminders",
                                                             "quilvane-voice",
                                                             "quilvane-dynamic-type",
                                                             "fs",
                                                             "notification",
                                                             "dialog",
                                                             "window-state",
                                                             "global-shortcut"}));

  // The setup hook: hidden main and quick-memo windows, the three hotkeys, the tray menu.
  auto main = app.window("main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->is_visible(), false);
  auto quick_memo = app.window("quick-memo");
  ASSERT_TRUE(quick_memo);
  EXPECT_EQ(quick_memo->is_visible(), false);
  for (const char* keys : {"CommandOrControl+Shift+O", "CommandOrControl+Shift+L", "CommandOrControl+Shift+N"})
    EXPECT_TRUE(shortcuts.held.contains(keys)) << keys;
  EXPECT_EQ(app.state_of<shell::Tray>().get(), &tray);
  EXPECT_EQ(tray.options.menu.size(), 3u);

  // Bare names reach the application's dispatcher: main's page saying it is ready loads the
  // quick-memo window's page, no other window's does. The deep-link plugin took the backend's
  // command line.
  EXPECT_EQ(quick_memo->url(), "");
  EXPECT_EQ(app.call("app_ready", json::object(), "quick-memo"), json(nullptr));
  EXPECT_EQ(quick_memo->url(), "");
  EXPECT_EQ(app.call("app_ready"), json(nullptr));
  EXPECT_EQ(quick_memo->url(), "index.html#/quick-memo");
  auto links = app.state_of<shell::DeepLinks>();
  ASSERT_TRUE(links);
  EXPECT_EQ(links->current(), std::vector<std::string>{"quilvane://elsewhere"});

  // The reveal watchdog shows a main that no page revealed (and is done with the app then).
  ASSERT_TRUE(app.pump_until([&] { return main->is_visible() == true; }, std::chrono::seconds(30)));

  // Exit: held back while both editor windows flush, then the loop ends with code 0.
  app.request_exit(0);
  app.run_until_idle();
  const json flush = {{"event", "app-exit-flush"}, {"payload", nullptr}};
  const auto events = app.events("main");
  EXPECT_NE(std::ranges::find(events, flush), events.end());
  EXPECT_EQ(app.call("finish_app_quit", json::object(), "main"), json(nullptr));
  EXPECT_EQ(app.call("finish_app_quit", json::object(), "quick-memo"), json(nullptr));
  EXPECT_TRUE(app.pump_until([&] { return app.exit_code().has_value(); }));
}

// The whole program on the in-memory backend: app_run assembles it as on the desktop.
TEST(AppRun, AssemblesTheWholeProgramAndRunsItToItsExit) {
  auto tray = std::make_shared<shell::FakeTray>();
  auto shortcuts = std::make_shared<shell::FakeShortcuts>();
  Backend backend;
  backend.make_tray = tray->factory();
  backend.global_shortcut_plugin = shortcuts->plugin();
  // An accepted link that names no action: main stays hidden until the reveal watchdog shows it.
  backend.command_line = {"quilvane", "quilvane://elsewhere"};
  backend.run = [&](shell::Builder&& builder, shell::PendingContext&& context, shell::RunHandler handler) {
    shell::FakeApp app(context.take());
    if (auto built = app.assemble(std::move(builder)); !built) {
      ADD_FAILURE() << built.error().text;
      return -1;
    }
    app.set_run_handler(std::move(handler));
    if (auto started = app.start(); !started) {
      ADD_FAILURE() << "Failed to setup app: " << started.error().text;
      return -1;
    }
    drive(app, *tray, *shortcuts);
    return app.exit_code().value_or(-1);
  };
  EXPECT_EQ(app_run(std::move(backend)), 0);
}

// A launch the backend hands to the running copy ends with the status that copy gave, before
// anything of the program is built.
TEST(AppRun, ALaunchHandedOverEndsWithItsStatusAndBuildsNothing) {
  std::string asked_for;
  bool ran = false;
  Backend backend;
  backend.hand_over = [&](const std::string& identifier) -> std::optional<int> {
    asked_for = identifier;
    return 4;
  };
  backend.run = [&](shell::Builder&&, shell::PendingContext&&, shell::RunHandler) {
    ran = true;
    return 0;
  };
  EXPECT_EQ(app_run(std::move(backend)), 4);
  EXPECT_EQ(asked_for, "com.quilvane.desktop");
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quilvane
