/*
 * Runs the quick-memo functions against a fake application with two monitors at scale 2. Env
 * subscribes the event handler on construction, and start then prepares the position file, loads
 * it and opens the window, so tests that use the window call start first or open one themselves.
 * Window positions in the tests are logical and those in the file physical, twice as large.
 */
#include "src/lib/windows/quick_memo.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;

// A fake app with two monitors at scale 2 and the quick-memo handler subscribed.
struct Env {
  // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
  // not allow.
  Env() {
    EXPECT_TRUE(app.assemble(shell::Builder{}));
    app.fake_windows().set_monitors(
        {{"m", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 2}, {"right", {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, 2}});
    listening =
        app.windows().on_event([this](const shell::WindowEvent& e) { return on_quick_memo_window_event(app, e); });
  }
  // The file is written before loading, as the position is read only at that point. Passing
  // nullopt means no file is written.
  void start(std::optional<std::string> file) {
    if (file) {
      fs::create_directories(app.folders().local_data);
      std::ofstream(position_file()) << *file;
    }
    load_quick_memo_position(app);
    shell::WindowOptions o;
    o.label = "quick-memo";
    o.visible = false;
    // Tests recognise a window that was not placed by finding it still at (5, 5).
    o.position = shell::Point{5, 5};
    window = app.open(o);
  }
  fs::path position_file() const { return app.folders().local_data / "quick-memo-position.json"; }
  std::string file_content() const {
    std::ifstream in(position_file());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  shell::Point at() const { return window->outer_position().value(); }

  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> window;
  // Declared last and so destroyed first, which ends the subscription while the application and
  // window its handler uses still exist.
  shell::Subscription listening;
};

class QuickMemo : public ::testing::Test, public Env {};

TEST(QuickMemoPlacement, SavedPositionOnAMonitorIsUsedAsItIs) {
  const struct {
    const char* file;
    shell::Point expected;  // logical, at scale 2
  } cases[] = {
      {R"({"x":0,"y":0})", {0, 0}},             // the top-left pixel is on the monitor
      {R"({"x":3000,"y":1000})", {1500, 500}},  // a secondary monitor, no clamping
      {R"({"x":3200,"y":10})", {5, 5}},         // one beyond the right edge: not placed
      {R"({"x":10,"y":1080})", {5, 5}},         // one below the bottom edge
      {R"({"x":"a"})", {5, 5}},                 // malformed: nothing saved
  };
  for (const auto& c : cases) {
    // A new application for each row, so no store or window state carries over.
    Env env;
    env.start(c.file);
    show_quick_memo_window(env.app);
    EXPECT_EQ(env.at().x, c.expected.x) << c.file;
    EXPECT_EQ(env.at().y, c.expected.y) << c.file;
    EXPECT_TRUE(env.window->is_visible().value());
    EXPECT_TRUE(env.window->is_focused().value());
    // Removed first, so a file found after the focus loss could only come from a new write.
    fs::remove(env.position_file());
    env.app.fake_windows().fire({"quick-memo", shell::WindowEventKind::Blurred, nullptr});
    EXPECT_FALSE(fs::exists(env.position_file())) << "our own placement is not written back";
  }
}

TEST_F(QuickMemo, ItsPageLoadsOnceWhenAskedOrShownAndNeverReplacesAPage) {
  start(std::nullopt);  // created as the setup hook creates it: no page
  EXPECT_EQ(window->url(), "");
  show_quick_memo_window(app);
  EXPECT_EQ(window->url(), "index.html#/quick-memo") << "shown before main was ready";
  // Stands for a page that has moved on by itself; loading again must not throw that state away.
  window->navigate("index.html#/quick-memo?draft=1").value();
  load_quick_memo_page(app);
  EXPECT_EQ(window->url(), "index.html#/quick-memo?draft=1");
}

TEST_F(QuickMemo, UserMoveIsWrittenOnFocusLossOnce) {
  start(std::nullopt);
  show_quick_memo_window(app);
  // Nothing was saved, so the program applied no position and this move counts as the user's.
  window->set_position({300, 200}).value();  // the user drags it: physical (600, 400)
  // A move alone is only remembered; the write waits for the focus loss.
  EXPECT_FALSE(fs::exists(position_file()));
  app.fake_windows().fire({"quick-memo", shell::WindowEventKind::Blurred, nullptr});
  EXPECT_EQ(file_content(), R"({"x":600,"y":400})");
  fs::remove(position_file());
  // The first write cleared the dirty flag, so this focus loss has nothing to write.
  app.fake_windows().fire({"quick-memo", shell::WindowEventKind::Blurred, nullptr});
  EXPECT_FALSE(fs::exists(position_file())) << "nothing moved since the last write";
}

// The applied position is physical (100, 100). Moving to logical (200, 200) saves (400, 400);
// moving to (50, 50) gives (100, 100) again, which is taken for the program's own placement, so
// (400, 400) stays pending.
TEST_F(QuickMemo, MoveBackToTheAppliedPositionIsIgnored) {
  start(R"({"x":100,"y":100})");
  show_quick_memo_window(app);
  window->set_position({200, 200}).value();
  window->set_position({50, 50}).value();  // exactly where the program put it
  app.fake_windows().fire({"quick-memo", shell::WindowEventKind::Blurred, nullptr});
  EXPECT_EQ(file_content(), R"({"x":400,"y":400})");
}

TEST_F(QuickMemo, CloseRequestHidesAndWritesThePendingMove) {
  start(std::nullopt);
  show_quick_memo_window(app);
  window->set_position({10, 20}).value();
  window->close().value();
  app.run_until_idle();
  // The close request was turned into a hide, so the window is still there after the queue has
  // run.
  ASSERT_TRUE(app.window("quick-memo"));
  EXPECT_FALSE(window->destroyed());
  EXPECT_FALSE(window->is_visible().value());
  // The test fires no focus loss itself; the close request has to write the move, (10, 20)
  // doubled.
  EXPECT_EQ(file_content(), R"({"x":20,"y":40})");
}

// Leaves out start on purpose, so first the window and then only the store is absent.
TEST_F(QuickMemo, NoWindowNoStore) {
  show_quick_memo_window(app);  // nothing to show, nothing fails
  shell::WindowOptions o;
  o.label = "quick-memo";
  window = app.open(o);
  window->set_position({1, 1}).value();  // no store: not recorded
  app.fake_windows().fire({"quick-memo", shell::WindowEventKind::Blurred, nullptr});
  EXPECT_FALSE(fs::exists(position_file()));
}

}  // namespace
}  // namespace quilvane
