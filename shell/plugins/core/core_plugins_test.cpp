/*
 * Runs the app, event, path and window plugins in a fake application with two windows, `main` and
 * `note-window-1`, calling commands by address as a page would. The tests check the answers, the
 * state of the fake windows and the events each view received. Those that read events call
 * `run_until_idle` first, so that queued deliveries have happened.
 */
#include "shell/plugins/core/core_plugins.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

using nlohmann::json;

struct CorePluginsTest : ::testing::Test {
  void SetUp() override {
    AppContext ctx;
    ctx.config.product_name = "quilvane";
    ctx.config.version = "1.7.6";
    app = std::make_unique<FakeApp>(ctx);
    // Every command the tests below call is allowed here for all windows; a test of a further
    // command adds its address.
    for (auto* c : {"app|name", "app|version", "event|emit", "event|emit_to", "path|resolve_directory", "path|join",
                    "window|minimize", "window|toggle_maximize", "window|close", "window|hide", "window|is_maximized",
                    "window|theme", "window|is_visible", "window|set_always_on_top"})
      app->allow(std::string("plugin:") + c, {"*"});
    // The list needs functions of one type, which `menu_plugin` with its backend parameter doesn't
    // have; the menu has its own test file.
    for (auto make : {app_plugin, event_plugin, path_plugin, window_plugin}) ASSERT_TRUE(app->add_plugin(make()));
    main = app->open(unfocused("main"));
    note = app->open(unfocused("note-window-1"));
  }
  // Opened without the focus, so views receive only the events a test causes.
  static WindowOptions unfocused(std::string label) {
    auto options = test_window(std::move(label));
    options.focus = false;
    return options;
  }
  // Calls come from `main` unless a window is named, which matters for the window commands: they
  // act on the caller.
  Answer call(const std::string& address, json args = json::object(), const std::string& window = "main") {
    return app->call("plugin:" + address, std::move(args), window);
  }
  std::unique_ptr<FakeApp> app;
  std::shared_ptr<FakeWindow> main, note;
};

TEST_F(CorePluginsTest, AppNameAndVersion) {
  EXPECT_EQ(*call("app|name"), "quilvane");
  EXPECT_EQ(*call("app|version"), "1.7.6");
}

TEST_F(CorePluginsTest, EmitReachesEveryViewAndEmitToOne) {
  ASSERT_TRUE(call("event|emit", {{"event", "open-memo"}, {"payload", "abc"}}));
  // Sent without a payload on purpose: the view must then receive an explicit null, as the
  // expected "ping" event shows.
  ASSERT_TRUE(call("event|emit_to", {{"target", "note-window-1"}, {"event", "ping"}}));
  app->run_until_idle();
  const json memo = {{"event", "open-memo"}, {"payload", "abc"}};
  // Only the broadcast may arrive here; a "ping" in this list would mean `emit_to` reached more
  // than its target.
  EXPECT_EQ(app->events("main"), std::vector<json>{memo});
  EXPECT_EQ(app->events("note-window-1"), (std::vector<json>{memo, {{"event", "ping"}, {"payload", nullptr}}}));
  auto bad = call("event|emit", {{"payload", 1}});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().value, "invalid args `event` for command `emit`: command emit missing required key event");
}

TEST_F(CorePluginsTest, Paths) {
  // Expected folders come from the fake application, so the cases don't depend on the machine's
  // own directories.
  const auto& f = app->folders();
  struct Case {
    const char* address;
    json args;
    json answer;
  } cases[] = {
      {"path|resolve_directory", {{"directory", "Download"}}, f.download.string()},
      {"path|resolve_directory", {{"directory", "Download"}, {"path", "notes.md"}}, (f.download / "notes.md").string()},
      {"path|resolve_directory", {{"directory", "AppData"}}, f.app_data.string()},
      {"path|resolve_directory", {{"directory", "AppLocalData"}}, f.local_data.string()},
      {"path|resolve_directory", {{"directory", "AppCache"}}, f.cache.string()},
      {"path|join", {{"paths", {"/home/u/Downloads", "a.png"}}}, "/home/u/Downloads/a.png"},
      {"path|join", {{"paths", {"/home/u/Downloads/", "./x/../a.png"}}}, "/home/u/Downloads/a.png"},
      {"path|join", {{"paths", {"a.png"}}}, "a.png"},
  };
  // The `join` cases also cover normalising: "/home/u/Downloads/" with "./x/../a.png" gives
  // "/home/u/Downloads/a.png", as "x" and ".." cancel out and the trailing slash isn't doubled. A
  // single relative part stays relative.
  for (const auto& c : cases) {
    auto a = call(c.address, c.args);
    ASSERT_TRUE(a) << c.args.dump() << " " << a.error().value;
    EXPECT_EQ(*a, c.answer) << c.args.dump();
  }
  // A name outside the known set is rejected with the argument and the command in the message,
  // rather than falling back to some folder.
  auto unknown = call("path|resolve_directory", {{"directory", "Home"}});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().value, "invalid args `directory` for command `resolve_directory`: unknown directory Home");
}

TEST_F(CorePluginsTest, WindowCommandsActOnTheCallingWindow) {
  EXPECT_EQ(*call("window|is_maximized"), false);
  ASSERT_TRUE(call("window|toggle_maximize"));
  EXPECT_EQ(*call("window|is_maximized"), true);
  // The same question from the other window shows that maximizing touched only the caller.
  EXPECT_EQ(*call("window|is_maximized", {}, "note-window-1"), false);
  ASSERT_TRUE(call("window|toggle_maximize"));
  EXPECT_EQ(*main->is_maximized(), false);

  ASSERT_TRUE(call("window|minimize", {}, "note-window-1"));
  EXPECT_EQ(*note->is_minimized(), true);
  EXPECT_EQ(*main->is_minimized(), false);
  EXPECT_EQ(*call("window|is_visible"), true);
  ASSERT_TRUE(call("window|hide"));
  EXPECT_EQ(*main->is_visible(), false);
  // A hidden window can still call commands; hiding doesn't destroy it.
  EXPECT_EQ(*call("window|is_visible"), false);
  ASSERT_TRUE(call("window|set_always_on_top", {{"value", true}}, "note-window-1"));
  EXPECT_TRUE(note->always_on_top());
  EXPECT_FALSE(main->always_on_top());
  // Without "value" the command must fail, not assume true or false.
  EXPECT_FALSE(call("window|set_always_on_top", {}, "note-window-1"));
  EXPECT_EQ(*call("window|theme"), "light");
  ASSERT_TRUE(call("window|close", {}, "note-window-1"));
  EXPECT_TRUE(note->destroyed());

  // Closing destroyed the window, so a later call under its label finds nothing to act on.
  auto gone = call("window|minimize", {}, "note-window-1");
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().value, "window not found");
}

TEST_F(CorePluginsTest, ResizeAndThemeEventsGoToTheWindowsOwnView) {
  ASSERT_TRUE(main->set_size({640, 480}));
  main->set_theme("dark");
  app->run_until_idle();
  // The whole list is compared, so the order counts too: the resize first, then the theme, and no
  // other event between or after them.
  EXPECT_EQ(app->events("main"),
            (std::vector<json>{{{"event", "window-resized"}, {"payload", {{"width", 640.0}, {"height", 480.0}}}},
                               {{"event", "window-theme-changed"}, {"payload", "dark"}}}));
  EXPECT_TRUE(app->events("note-window-1").empty());
}

TEST_F(CorePluginsTest, FocusChangesGoToTheWindowsOwnView) {
  ASSERT_TRUE(note->set_focus());
  app->run_until_idle();
  EXPECT_EQ(app->events("note-window-1"), (std::vector<json>{{{"event", "window-focus-changed"}, {"payload", true}}}));
  // `main` was opened without the focus, so it has none to lose and gets no blur event when the
  // note window takes it.
  EXPECT_TRUE(app->events("main").empty());
  ASSERT_TRUE(main->set_focus());
  app->run_until_idle();
  // Moving the focus to `main` must tell the note window that it lost it; only its newest event is
  // compared.
  EXPECT_EQ(app->events("note-window-1").back(), json({{"event", "window-focus-changed"}, {"payload", false}}));
}

}  // namespace
}  // namespace shell
