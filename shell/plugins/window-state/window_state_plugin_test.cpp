/*
 * Checks which labels the plugin remembers, and runs it inside a fake application to follow state
 * through the file and back. Files are written and read directly, so both the saved content and
 * the behaviour after a restart are covered. Event-driven results are checked after
 * run_until_idle.
 */
#include "shell/plugins/window-state/window_state_plugin.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "shell/fake/fake_app.hpp"
#include "shell/plugins/window-state/app_options.hpp"

namespace shell {
namespace {

// Runs the deny-list and the filter together through remembers, then the filter alone.
TEST(WindowStateFilter, Labels) {
  struct Case {
    const char* label;
    bool remembered;
  } cases[] = {
      {"note-window-", true},                         // the bare prefix, 12 characters
      {"note-window-a", false},                       // a note window
      {"note-window-8f3a", false},  {"main", false},  // denied, whatever the filter says
      {"quick-memo", false},        {"apple-login-auth", false},
      {"wechat-login-auth", false}, {"clip-capture", false},
      {"clip-login", false},        {"note-windows-x", true},  // not the prefix: no window of the app, but remembered
  };
  WindowStatePlugin plugin(app_window_state_options());
  for (const auto& c : cases) EXPECT_EQ(plugin.remembers(c.label), c.remembered) << c.label;
  // The filter alone admits "main", so its refusal above comes from the deny-list.
  EXPECT_TRUE(window_state_filter("main"));
  // All flags but visibility: 63 less 8 is 55.
  EXPECT_EQ(app_window_state_options().flags, 55u);
}

std::filesystem::path state_file(const FakeApp& app) { return app.folders().app_data / ".window-state.json"; }

// Saves in one application and restores in a second, with the JSON carried between them in a local
// variable.
TEST(WindowState, RemembersGeometryButNotVisibility) {
  nlohmann::json saved;
  {
    FakeApp app;
    ASSERT_TRUE(app.add_plugin(std::make_unique<WindowStatePlugin>(app_window_state_options())));
    for (const char* label : {"other-window", "main", "quick-memo", "note-window-1"}) {
      auto w = app.open(test_window(label));
      ASSERT_TRUE(w->set_size({700, 500}));
      ASSERT_TRUE(w->set_position({40, 30}));
      ASSERT_TRUE(w->close());
    }
    app.run_until_idle();
    std::ifstream in(state_file(app));
    saved = nlohmann::json::parse(in);
  }
  // Four windows were moved and closed, but only "other-window" passes both the deny-list and the
  // filter.
  ASSERT_EQ(saved.size(), 1u) << saved.dump();
  EXPECT_EQ(saved["other-window"]["width"], 700.0);
  EXPECT_EQ(saved["other-window"]["y"], 30.0);

  FakeApp next;
  // The folder must exist before the stream opens, since an ofstream creates a file but no
  // directories.
  ASSERT_TRUE(Folders::ensure(next.folders().app_data));
  std::ofstream(state_file(next)) << saved.dump();
  ASSERT_TRUE(next.add_plugin(std::make_unique<WindowStatePlugin>(app_window_state_options())));
  // Opened at 300 by 200, so the width of 700 checked below can only come from the saved entry.
  auto w = next.open(test_window("other-window", {300, 200}, false));
  next.run_until_idle();
  EXPECT_EQ(w->inner_size()->width, 700);
  EXPECT_EQ(w->outer_position()->x, 40);
  EXPECT_FALSE(*w->is_visible());  // shows only when the program shows it
  // "main" has no entry and is not remembered, so it keeps the 300 it was opened with.
  auto main = next.open(test_window("main", {300, 200}));
  next.run_until_idle();
  EXPECT_EQ(main->inner_size()->width, 300);
}

// Each case puts something unusable in the state file's place, then expects the plugin to start,
// warn and leave a new window at its own size.
TEST(WindowState, ADamagedFileStartsWithDefaultsAfterOneWarning) {
  // Builds nested objects by levels: deep(2) is {"other-window":{"other-window":{}}}. The brackets
  // balance, so depth is the sole reason for refusal.
  const auto deep = [](std::size_t levels) {
    std::string open, close;
    for (std::size_t i = 0; i < levels; ++i) open += R"({"other-window":)", close += "}";
    return open + "{}" + close;
  };
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* cause;
  } cases[] = {
      {"a valid object nested 100,000 deep", [&](const auto& f) { std::ofstream(f) << deep(100'000); },
       "nesting deeper than 512 levels"},
      {"a folder in the file's place", [](const auto& f) { std::filesystem::create_directories(f / "x"); },
       "not a regular file"},
      {"not JSON", [](const auto& f) { std::ofstream(f) << R"({"other-window":{"width":7)"; }, "not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeApp app;
    ASSERT_TRUE(Folders::ensure(app.folders().app_data));
    c.make(state_file(app));
    // Capture surrounds only add_plugin, so the exact comparison below also fails on a second
    // warning or a different text.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.add_plugin(std::make_unique<WindowStatePlugin>(app_window_state_options())));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[warn] read " + state_file(app).string() + ": " + c.cause + "\n");
    auto w = app.open(test_window("other-window", {300, 200}));
    app.run_until_idle();
    EXPECT_EQ(w->inner_size()->width, 300);
  }
}

// The width goes 640, 650, then 1920 once maximised; capture skips the size while maximised, so
// 650 is what gets saved.
TEST(WindowState, MaximisedWindowKeepsItsEarlierSize) {
  FakeApp app;
  WindowStatePlugin* plugin = nullptr;
  {
    auto p = std::make_unique<WindowStatePlugin>(app_window_state_options());
    // Taken before the move: the application owns the plugin afterwards, and this pointer is valid
    // only while app lives.
    plugin = p.get();
    ASSERT_TRUE(app.add_plugin(std::move(p)));
  }
  auto w = app.open(test_window("other-window", {640, 480}));
  ASSERT_TRUE(w->set_size({650, 490}));
  ASSERT_TRUE(w->maximize());
  ASSERT_TRUE(w->set_size({1920, 1080}));
  app.run_until_idle();
  // The window is still open, so the explicit save is what puts the current state in the file.
  ASSERT_TRUE(plugin->save());
  std::ifstream in(state_file(app));
  auto saved = nlohmann::json::parse(in)["other-window"];
  EXPECT_EQ(saved["width"], 650.0);
  EXPECT_EQ(saved["maximized"], true);
}

}  // namespace
}  // namespace shell
