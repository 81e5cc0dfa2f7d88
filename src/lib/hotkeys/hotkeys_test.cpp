/*
 * Drives the hotkeys through the fake application's command call, the way a page would, and
 * through simulated key presses. The fake plugin logs "+" for a registration attempt and "-" for
 * an unregistration, which lets the table check both order and omissions. Because the stores
 * outlive each test's fake plugin, SetUp first turns both hotkeys off, and the tests on the
 * fixture build on that.
 */
#include "src/lib/hotkeys/hotkeys.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "shell/fake/fake_desktop.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/lib/state/token_state.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

class Hotkeys : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Builder builder;
    builder.manage(tokens).manage<shell::GlobalShortcuts>(shortcuts).invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
    // The stores are process-wide: start each test with both hotkeys off.
    ASSERT_TRUE(sync_app_lock_global_shortcut(app, ""));
    ASSERT_TRUE(sync_quick_memo_global_shortcut(app, ""));
    // Turning off a key left by an earlier test may log a "-", which must not count in this one.
    shortcuts->log.clear();
  }
  // A rejection comes back as an object around its value, so one json column covers both outcomes.
  json sync(const char* command, std::string accelerator) {
    auto a = app.call(command, {{"accelerator", std::move(accelerator)}});
    return a ? *a : json{{"rejected", a.error().value}};
  }

  std::shared_ptr<TokenState> tokens = std::make_shared<TokenState>();
  std::shared_ptr<shell::FakeShortcuts> shortcuts = std::make_shared<shell::FakeShortcuts>();
  shell::FakeApp app;
};

constexpr const char* kQuick = "sync_quick_memo_global_shortcut";
constexpr const char* kLock = "sync_app_lock_global_shortcut";

TEST_F(Hotkeys, SyncReplacesTheHotkey) {
  // The steps run in order on one application, each starting from the keys the earlier ones left.
  const struct {
    const char* command;
    std::string accelerator;
    json answer;
    std::vector<std::string> log;  // what reached the plugin
  } steps[] = {
      {kQuick, "CommandOrControl+Shift+N", nullptr, {"+CommandOrControl+Shift+N"}},
      {kQuick, "CommandOrControl+Shift+N", nullptr, {}},  // held already: the grab stays
      {kQuick, " \tAlt+Q\u3000", nullptr, {"-CommandOrControl+Shift+N", "+Alt+Q"}},
      {kQuick, "", nullptr, {"-Alt+Q"}},
      {kQuick, "Alt+W", nullptr, {"+Alt+W"}},  // nothing left to unregister
      {kQuick,
       "Bad+Key",
       json{{"rejected", "on_shortcut quick memo: couldn't parse accelerator: Bad+Key"}},
       {"-Alt+W", "+Bad+Key"}},
      {kQuick, "Alt+E", nullptr, {"+Alt+E"}},  // the failed one left the hotkey off
      {kLock, "CommandOrControl+Shift+L", nullptr, {"+CommandOrControl+Shift+L"}},
      // Onto the app-lock key: refused, quick memo is off, app lock keeps its key.
      {kQuick,
       "CommandOrControl+Shift+L",
       json{{"rejected", "on_shortcut quick memo: already registered: CommandOrControl+Shift+L"}},
       {"-Alt+E", "+CommandOrControl+Shift+L"}},
      {kQuick, "Alt+R", nullptr, {"+Alt+R"}},
      {kLock, "   ", nullptr, {"-CommandOrControl+Shift+L"}},
  };
  for (const auto& s : steps) {
    // Cleared per step, so the log holds only what this sync caused.
    shortcuts->log.clear();
    EXPECT_EQ(sync(s.command, s.accelerator), s.answer) << s.command << " " << s.accelerator;
    EXPECT_EQ(shortcuts->log, s.log) << s.command << " " << s.accelerator;
  }
  // Only Alt+R is left, since the last step turned app lock off; a key that was never given up
  // would raise the count.
  EXPECT_EQ(shortcuts->held.size(), 1u);
  EXPECT_TRUE(shortcuts->held.contains("Alt+R"));
}

TEST_F(Hotkeys, QuickMemoPressShowsMainSignedOutAndTheQuickMemoWindowSignedIn) {
  shell::WindowOptions o;
  o.label = "main";
  o.visible = false;
  auto main = app.open(o);
  o.label = "quick-memo";
  auto quick = app.open(o);
  ASSERT_TRUE(sync_quick_memo_global_shortcut(app, "Alt+N"));

  // The fixture's TokenState holds no token yet, so this press counts as signed out.
  shortcuts->press(app, "Alt+N");
  EXPECT_TRUE(main->is_visible().value());
  EXPECT_FALSE(quick->is_visible().value());

  // Hidden again, so the second press can prove that main stays out of it.
  main->hide().value();
  tokens->token = "t";
  shortcuts->press(app, "Alt+N");
  EXPECT_FALSE(main->is_visible().value());
  EXPECT_TRUE(quick->is_visible().value());
}

TEST_F(Hotkeys, AppLockPressSendsTheEventWhileMainStaysHidden) {
  ASSERT_TRUE(sync_app_lock_global_shortcut(app, "Alt+L"));
  shortcuts->press(app, "Alt+L");  // no main: nothing
  shell::WindowOptions o;
  o.label = "main";
  o.visible = false;
  auto main = app.open(o);
  shortcuts->press(app, "Alt+L");
  app.run_until_idle();
  // One event for two presses: the first came before main was there.
  EXPECT_EQ(app.events("main"), std::vector<json>({json{{"event", "app-lock-shortcut"}, {"payload", nullptr}}}));
  EXPECT_FALSE(main->is_visible().value());
}

// No GlobalShortcuts is managed here, so both syncs stop before they touch a store.
TEST(HotkeysWithoutPlugin, SyncRejectsWithTheFixedText) {
  shell::FakeApp app;
  shell::Builder builder;
  builder.invoke_handler(app_invoke_handler);
  ASSERT_TRUE(app.assemble(std::move(builder)));
  for (const char* command : {kQuick, kLock}) {
    auto a = app.call(command, {{"accelerator", "Alt+N"}});
    ASSERT_FALSE(a);
    EXPECT_EQ(a.error().value, "global-shortcut plugin not initialized");
  }
}

}  // namespace
}  // namespace quilvane
