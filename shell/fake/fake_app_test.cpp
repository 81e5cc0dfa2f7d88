/*
 * Checks the in-memory backend through the public interface of the application core: assembly and
 * start, event delivery, window events, subscriptions, commands, exit and cleanup. Each test
 * builds its own FakeApp, acts on it from the test's thread, which thereby is the main thread, and
 * compares recorded strings or counters. Several tests compare a whole list, so a missing, extra
 * or reordered event fails them as well.
 */
#include "shell/fake/fake_app.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Copies its configuration out during init. The pointer belongs to the test and has to be valid
// until then.
struct ConfigPlugin : Plugin {
  nlohmann::json* seen;
  explicit ConfigPlugin(nlohmann::json* s) : seen(s) {}
  std::string_view name() const override { return "updater"; }
  void init(PluginContext& ctx) override { *seen = ctx.config(); }
};

// Appends its name to a shared list during init, which makes the order of initialisation visible.
// name() returns a view into `n`, so it is valid as long as the plugin lives.
struct Named : Plugin {
  std::string n;
  std::vector<std::string>* order;
  Named(std::string name, std::vector<std::string>* o) : n(std::move(name)), order(o) {}
  std::string_view name() const override { return n; }
  void init(PluginContext&) override { order->push_back(n); }
};

TEST(FakeApp, AssembleAppliesBuilderAndStartRunsDeclaredWindowsThenHooks) {
  AppContext ctx;
  ctx.config.windows.push_back(WindowConfig{
      .label = "main", .title = "quilvane", .width = 1200, .height = 800, .center = true, .visible = false});
  // Declared but not created at start, so it must be absent from labels() below.
  ctx.config.windows.push_back(WindowConfig{.label = "later", .create = false});
  ctx.config.plugins = {{"updater", {{"endpoints", {"https://u.example/updates/latest.json"}}}}};
  FakeApp app(ctx);

  std::vector<std::string> order;
  nlohmann::json updater_config;
  Builder b;
  b.plugin(std::make_unique<Named>("single-instance", &order))
      .manage(std::make_shared<int>(7))
      .plugin(std::make_unique<ConfigPlugin>(&updater_config))
      .plugin(std::make_unique<Named>("sql", &order))
      .setup([&](AppHandle& h) -> Result<void> {
        // Finding "main" here proves that declared windows are opened before the setup hooks run.
        order.emplace_back(h.windows().get("main") ? "setup saw main" : "setup without main");
        return {};
      });
  app.set_run_handler([&](AppHandle&, RunEvent& e) {
    if (std::holds_alternative<Ready>(e)) order.emplace_back("ready");
  });
  ASSERT_TRUE(app.assemble(std::move(b)));
  EXPECT_EQ(*app.state_of<int>(), 7);
  // Read before start(), so this also shows that assemble has already initialised the plugins.
  EXPECT_EQ(updater_config["endpoints"][0], "https://u.example/updates/latest.json");
  EXPECT_EQ(app.plugins().names(), (std::vector<std::string>{"single-instance", "updater", "sql"}));

  ASSERT_TRUE(app.start());
  // The updater plugin is missing from this list because ConfigPlugin writes to updater_config
  // instead.
  EXPECT_EQ(order, (std::vector<std::string>{"single-instance", "sql", "setup saw main", "ready"}));
  EXPECT_EQ(app.fake_windows().labels(), std::vector<std::string>{"main"});
  auto main = app.window("main");
  EXPECT_EQ(*main->is_visible(), false);
  EXPECT_EQ(*main->title(), "quilvane");
  EXPECT_EQ(main->outer_position()->x, 360);  // centred in the 1920 wide work area

  EXPECT_FALSE(app.add_plugin(std::make_unique<Named>("sql", &order)));
}

// assemble succeeds because the hook has not run yet; start runs it and hands its error back. The
// two arguments of `fail` arrive joined as "tray: no icon".
TEST(FakeApp, FailingSetupHookStopsStart) {
  FakeApp app;
  Builder b;
  b.setup([](AppHandle&) -> Result<void> { return fail("tray", "no icon"); });
  ASSERT_TRUE(app.assemble(std::move(b)));
  auto started = app.start();
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().text, "tray: no icon");
}

TEST(FakeApp, EventsReachBridgeViewsOnly) {
  FakeApp app;
  app.open({.label = "main"});
  app.open({.label = "note-window-1"});
  // Without a bridge the window is not registered as a view on the event bus, so it has no record
  // at all. The quick-memo window below is registered, but its messages are dropped because its
  // page is an https one.
  app.open({.label = "clip-capture", .url = "https://example.com", .bridge = false});
  auto quick = app.open({.label = "quick-memo"});
  ASSERT_TRUE(quick->navigate("https://foreign.example/"));  // a foreign page inside a bridge window
  app.emit("app-exit-flush", nullptr);
  app.emit_to("note-window-1", "fetch-body", {{"id", 3}});
  ASSERT_TRUE(app.window("note-window-1")->close());
  // note-window-1 is closed by now and gets nothing more, yet its two earlier events can still be
  // read: closing removes the view, not the record.
  app.emit("open-memo", "m1");

  nlohmann::json flush = {{"event", "app-exit-flush"}, {"payload", nullptr}};
  EXPECT_EQ(app.events("main"), (std::vector<nlohmann::json>{flush, {{"event", "open-memo"}, {"payload", "m1"}}}));
  EXPECT_EQ(app.events("note-window-1"),
            (std::vector<nlohmann::json>{flush, {{"event", "fetch-body"}, {"payload", {{"id", 3}}}}}));
  EXPECT_TRUE(app.events("clip-capture").empty());
  EXPECT_TRUE(app.events("quick-memo").empty());
}

TEST(FakeApp, WindowEventsFocusAndPreventedClose) {
  FakeApp app;
  std::vector<std::string> seen;
  Builder b;
  b.on_window_event([&](AppHandle&, const WindowEvent& e) {
    if (e.kind == WindowEventKind::Focused) seen.push_back("focus " + e.label);
    if (e.kind == WindowEventKind::Blurred) seen.push_back("blur " + e.label);
    if (e.kind == WindowEventKind::Destroyed) seen.push_back("gone " + e.label);
  });
  ASSERT_TRUE(app.assemble(std::move(b)));
  // The subscription must be held in a variable. Dropping it would remove the handler, and main
  // would then really close.
  auto holding_back = app.fake_windows().on_event(
      [](const WindowEvent& e) { return e.kind == WindowEventKind::CloseRequested && e.label == "main"; });

  auto main = app.open({.label = "main"});
  // Opened hidden, so it does not take the focus on creation; the focus events come from the
  // set_focus call that follows.
  auto quick = app.open({.label = "quick-memo", .visible = false});
  ASSERT_TRUE(quick->set_focus());
  ASSERT_TRUE(main->close());  // the close box only hides main: prevented here
  EXPECT_FALSE(main->destroyed());
  ASSERT_TRUE(quick->close());
  EXPECT_TRUE(quick->destroyed());
  EXPECT_EQ(quick->show().error().text, "window is destroyed");
  // Closing the focused quick-memo yields "gone" without a "blur" before it, and main does not get
  // the focus back by itself.
  EXPECT_EQ(seen, (std::vector<std::string>{"focus main", "blur main", "focus quick-memo", "gone quick-memo"}));
  EXPECT_FALSE(app.open({.label = "main"}));  // the label is taken
}

TEST(FakeApp, ADroppedSubscriptionHearsNothingMore) {
  FakeApp app;
  auto main = app.open({.label = "main"});
  std::vector<std::string> seen;
  auto hear = [&](std::string who) {
    return app.fake_windows().on_event([&seen, who](const WindowEvent& e) {
      if (e.kind == WindowEventKind::Moved) seen.push_back(who);
      return false;
    });
  };
  // A baseline rather than zero, since the application itself may already listen.
  const std::size_t before = app.fake_windows().listeners();
  auto first = hear("first");
  std::optional<Subscription> second = hear("second");
  ASSERT_TRUE(main->set_position({10, 10}));
  second.reset();
  ASSERT_TRUE(main->set_position({20, 20}));
  // Moving a subscription hands over the registration: the handler still hears {30, 30} and stops
  // when `moved` is reset, not when `first` is left empty.
  Subscription moved = std::move(first);
  ASSERT_TRUE(main->set_position({30, 30}));
  moved.reset();
  ASSERT_TRUE(main->set_position({40, 40}));
  // {10, 10} gives "first" and "second", {20, 20} and {30, 30} give "first" each, and {40, 40}
  // gives nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "first", "first"}));
  EXPECT_EQ(app.fake_windows().listeners(), before);
}

// A handler that drops the next one's subscription keeps it from hearing the event being raised.
TEST(FakeApp, AHandlerDroppedDuringAnEventIsNotCalledForIt) {
  FakeApp app;
  auto main = app.open({.label = "main"});
  int later_heard = 0;
  // Declared before `dropper`, whose handler captures it by reference, and assigned afterwards so
  // that its handler is registered second.
  Subscription later;
  auto dropper = app.fake_windows().on_event([&](const WindowEvent&) {
    later.reset();
    return false;
  });
  later = app.fake_windows().on_event([&](const WindowEvent&) { return ++later_heard, false; });
  ASSERT_TRUE(main->set_position({10, 10}));
  EXPECT_EQ(later_heard, 0);
}

TEST(FakeApp, WindowOperationsFromTasksRunOnMain) {
  FakeApp app;
  app.allow("plugin:w|resize");
  struct P : Plugin {
    std::string_view name() const override { return "w"; }
    void init(PluginContext& ctx) override {
      // call.window is "main" here, from the default argument of FakeApp::call. The resize and the
      // read both go through run_main, and the pump inside app.call runs main-thread jobs while it
      // waits for the answer.
      ctx.task("resize", [](Call call, AppHandle& h, Responder r) {
        auto w = h.windows().get(call.window);
        if (auto ok = w->set_size({900, 700}); !ok) return r.reject(ok.error().text);
        r.resolve(w->inner_size()->width);
      });
    }
  };
  ASSERT_TRUE(app.add_plugin(std::make_unique<P>()));
  app.open({.label = "main"});
  auto a = app.call("plugin:w|resize");
  ASSERT_TRUE(a) << a.error().value;
  EXPECT_EQ(*a, 900.0);
}

TEST(FakeApp, ExitRequestsAndRestart) {
  struct Case {
    const char* name;
    bool prevent;
    bool restart;
    // An empty code stands for a loop that did not end, in which case no Exit event may be raised
    // either.
    std::optional<int> code;
  } cases[] = {
      {"passes", false, false, 0},
      {"held back", true, false, std::nullopt},
      {"restart is never held back", true, true, kRestartExitCode},
  };
  for (const auto& c : cases) {
    FakeApp app;
    int requested = 0, exited = 0;
    app.set_run_handler([&](AppHandle&, RunEvent& e) {
      if (auto* r = std::get_if<ExitRequested>(&e)) {
        ++requested;
        if (c.prevent) r->prevent_exit();
      }
      if (std::holds_alternative<Exit>(e)) ++exited;
    });
    // Both ways raise ExitRequested once. In the third case the handler asks to prevent the exit
    // and the restart goes ahead regardless.
    c.restart ? app.restart() : app.request_exit(0);
    app.run_until_idle();
    EXPECT_EQ(requested, 1) << c.name;
    EXPECT_EQ(exited, c.code ? 1 : 0) << c.name;
    EXPECT_EQ(app.exit_code(), c.code) << c.name;
    EXPECT_EQ(app.relaunched(), c.restart) << c.name;
  }
}

TEST(FakeApp, FoldersAreTemporary) {
  std::filesystem::path root;
  {
    FakeApp app;
    root = app.folders().app_data.parent_path();
    ASSERT_TRUE(Folders::ensure(app.folders().app_data));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace shell
