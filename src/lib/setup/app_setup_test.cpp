/*
 * Runs the setup hook against a fake app, fake shortcuts and a fake tray and checks what it leaves
 * behind. The fixture opens a hidden `main` and fills the parts with the fakes; a test may change
 * either before run_setup(), which calls the hook, keeps its result and returns what it wrote to
 * stderr. So a failure that setup survives shows as warning text, and one that stops it as an
 * error in `result`. The handlers that the hook installs are then called through the fakes.
 */
#include "src/lib/setup/app_setup.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "shell/fake/fake_desktop.hpp"

namespace quilvane {
namespace {

struct Setup : testing::Test {
  Setup() {
    shell::WindowOptions o;
    o.label = "main";
    // Hidden at the start, so a visible `main` later proves that the hotkey, click or menu item
    // showed it.
    o.visible = false;
    main = app.open(o);
    parts.watchdog_delay.reset();
    parts.global_shortcut_plugin = shortcuts->plugin();
    parts.make_tray = tray->factory();
  }
  std::string run_setup() {
    testing::internal::CaptureStderr();
    result = app_setup(app, parts);
    return testing::internal::GetCapturedStderr();
  }
  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> main;
  std::shared_ptr<shell::FakeShortcuts> shortcuts = std::make_shared<shell::FakeShortcuts>();
  std::shared_ptr<shell::FakeTray> tray = std::make_shared<shell::FakeTray>();
  SetupParts parts;
  shell::Result<void> result;
};

TEST_F(Setup, WiresMainTheHiddenQuickMemoWindowTheHotkeyAndTheTray) {
  EXPECT_EQ(run_setup(), "");
  ASSERT_TRUE(result) << result.error().text;
  EXPECT_EQ(main->min_size()->width, 900);
  EXPECT_TRUE(main->decorated()) << "keeps the desktop's frame";

  auto quick = app.window("quick-memo");
  ASSERT_TRUE(quick);
  EXPECT_FALSE(quick->is_visible().value());
  EXPECT_EQ(quick->url(), "") << "its page loads once main's first screen is ready";
  EXPECT_EQ(quick->options().title, "快速笔记");
  EXPECT_FALSE(quick->decorated());
  EXPECT_TRUE(quick->skips_taskbar());

  // The fake knows the hotkey by its long spelling, while the warning text writes
  // "CmdOrCtrl+Shift+O"; `held`, `taken` and press() need the long one.
  ASSERT_TRUE(shortcuts->held.contains("CommandOrControl+Shift+O"));
  shortcuts->press(app, "CommandOrControl+Shift+O");
  EXPECT_TRUE(main->is_visible().value()) << "the toggle hotkey shows a hidden main";

  ASSERT_EQ(app.state_of<shell::Tray>(), tray);
  std::vector<std::string> ids;
  // Captions are compared here, in menu order; the item ids are used in TrayItemsAndClicks.
  for (const auto& item : tray->options.menu) ids.push_back(item.caption);
  EXPECT_EQ(ids, (std::vector<std::string>{"打开应用", "新建笔记", "退出"}));
  EXPECT_FALSE(tray->options.menu_on_left_click);
}

TEST_F(Setup, AHotkeyHeldElsewhereIsOneWarningAndSetupGoesOn) {
  shortcuts->taken = {"CommandOrControl+Shift+O"};
  EXPECT_EQ(run_setup(),
            "[warn] CmdOrCtrl+Shift+O global shortcut unavailable (likely taken by another app), window-toggle "
            "hotkey disabled this run: HotKey already registered\n");
  EXPECT_TRUE(result);
  // The tray is there, so the hook went on past the refused hotkey.
  EXPECT_EQ(app.state_of<shell::Tray>(), tray);
}

TEST_F(Setup, APluginThatCannotStartDisablesTheHotkeysWithOneWarning) {
  parts.global_shortcut_plugin = [] -> shell::Result<std::unique_ptr<shell::Plugin>> {
    return shell::fail("global-shortcut: X11 grabs never fire in a Wayland session");
  };
  EXPECT_EQ(run_setup(),
            "[warn] global-shortcut plugin init failed; hotkeys disabled this run: global-shortcut: X11 grabs never "
            "fire in a Wayland session\n");
  EXPECT_TRUE(result);
}

TEST_F(Setup, ATrayThatCannotBeBuiltFailsTheHook) {
  parts.make_tray = [](shell::TrayOptions) -> shell::Result<std::shared_ptr<shell::Tray>> {
    return shell::fail("tray: no session bus");
  };
  run_setup();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text, "tray: no session bus");
}

TEST_F(Setup, TrayItemsAndClicks) {
  run_setup();
  ASSERT_TRUE(result);
  // One left click is a press and a release; acting on the release alone makes it count once. The
  // right button's release and the left button's press must leave `main` hidden.
  tray->options.on_click({shell::TrayButton::Right, shell::TrayButtonState::Up});
  tray->options.on_click({shell::TrayButton::Left, shell::TrayButtonState::Down});
  EXPECT_FALSE(main->is_visible().value());
  tray->options.on_click({shell::TrayButton::Left, shell::TrayButtonState::Up});
  EXPECT_TRUE(main->is_visible().value());

  // Hidden again, or the "open" item's effect could not be told from the click's.
  ASSERT_TRUE(main->hide());
  tray->options.on_menu_item("open");
  EXPECT_TRUE(main->is_visible().value());
  tray->options.on_menu_item("quit");
  // Lets the loop finish what the quit item queued before the exit code is read.
  app.run_until_idle();
  EXPECT_EQ(app.exit_code(), 0);
}

}  // namespace
}  // namespace quilvane
