// The GTK backend in a real main loop under a (virtual) display: declared windows, close requests
// that handlers hold back, the last window's close asking to exit, monitors, setup failures; and
// that a relaunched copy starts as a child of the copy that ends, marked with its process id.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <glib.h>

#include "shell/core/app_handle.hpp"
#include "shell/gtk/relaunch.hpp"
#include "shell/gtk/run.hpp"

namespace shell::gtk {
namespace {

// Fixture for tests that open real windows. SetUp gives each test a new temporary directory;
// without DISPLAY it skips before making one, so home_ stays empty and TearDown, which runs after
// a skip too, has nothing to remove.
class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tools/own-display.sh";
    char pattern[] = "/tmp/quilvane-gtk-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    // Must come before the test body calls run(), so that directories looked up from then on lie
    // under home_: XDG_DATA_HOME points at home_/XDG_DATA_HOME, and so on.
    for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      setenv(v, (home_ / v).c_str(), 1);
  }
  void TearDown() override {
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  // One hidden, centred 1200x800 window "main"; an identifier of this process only.
  static PendingContext context() {
    AppContext c;
    c.config.identifier = "com.quilvane.backendtest.p" + std::to_string(getpid());
    c.config.product_name = "backend-test";
    WindowConfig w;
    w.label = "main";
    w.url = "index.html";
    w.width = 1200;
    w.height = 800;
    w.center = true;
    w.visible = false;
    c.config.windows.push_back(w);
    return PendingContext::ready(std::move(c));
  }

  std::filesystem::path home_;
};

// Runs the main loop until `done` holds; gives up after 30 s, far beyond what a busy machine takes.
template <class F>
bool pump_until(F done) {
  // The iteration below does not block (FALSE), so the deadline is checked even when no event
  // arrives. The steady clock keeps a change of the system time from shortening or stretching the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
  // Asks once more rather than returning true: false here means the time ran out with the
  // condition still unmet.
  return done();
}

// The checks sit in the setup hook, where the window exists and the loop can be pumped by hand.
// The exit code 3 comes from the hook's last step, so getting it back from run() also shows that
// the hook reached its end.
TEST_F(Backend, DeclaredWindowIsCreatedHiddenAtItsSizeAndMonitorsAreReported) {
  // Cleared first, so the "x11" seen in the hook cannot be a value inherited from the caller's
  // environment.
  unsetenv("GDK_BACKEND");
  Builder builder;
  builder.setup([](AppHandle& app) -> Result<void> {
    EXPECT_STREQ(getenv("GDK_BACKEND"), "x11");
    auto main = app.windows().get("main");
    EXPECT_TRUE(main);
    // EXPECT_TRUE goes on after a failure and ASSERT_TRUE does not compile in a lambda that
    // returns a value, so the hook leaves by itself before main is dereferenced.
    if (!main) return fail("no main window");
    EXPECT_EQ(main->is_visible(), false);
    EXPECT_EQ(main->inner_size()->width, 1200);
    EXPECT_EQ(main->inner_size()->height, 800);
    EXPECT_EQ(main->current_url(), "app://main/index.html");
    const auto monitors = app.windows().monitors();
    EXPECT_EQ(monitors.size(), 1u);
    const auto primary = app.windows().primary_monitor();
    EXPECT_TRUE(primary);
    if (primary) {
      EXPECT_EQ(primary->scale_factor, 1);
      EXPECT_GT(primary->bounds.width, 0);
      EXPECT_LE(primary->work_area.width, primary->bounds.width);
    }
    EXPECT_TRUE(main->show());
    EXPECT_TRUE(pump_until([&] { return main->is_visible().value_or(false); }));
    app.exit(3);
    return {};
  });
  EXPECT_EQ(run(std::move(builder), context(), nullptr), 3);
}

TEST_F(Backend, HandlersHoldBackACloseAndTheLastWindowsCloseAsksToExit) {
  std::vector<std::string> seen;
  Builder builder;
  builder.setup([](AppHandle& app) -> Result<void> {
    // Shared pointers, because the hook and its event handler both use the two values: the hook
    // flips *hold and the handler sees it.
    auto hold = std::make_shared<bool>(true);
    auto held = std::make_shared<int>(0);
    auto holding_back = app.windows().on_event([hold, held](const WindowEvent& e) {
      // Counts refused closes alone: true adds 1, so *held is 1 after the first close and still 1
      // after the second, when *hold is false.
      const bool holding = e.kind == WindowEventKind::CloseRequested && *hold;
      *held += holding;
      return holding;
    });
    auto main = app.windows().get("main");
    // close() only queues the request, so its outcome shows after pumping.
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(pump_until([&] { return *held == 1; }));  // the handler has refused the close
    EXPECT_TRUE(app.windows().get("main"));
    *hold = false;
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(pump_until([&] { return !app.windows().get("main"); }));
    // The handle outlives the window it stood for: its calls then answer with an error.
    EXPECT_EQ(main->title().error().text, "window main: destroyed");
    return {};
  });
  auto handler = [&seen](AppHandle&, RunEvent& e) {
    if (std::holds_alternative<Ready>(e)) seen.emplace_back("ready");
    if (auto* w = std::get_if<WindowEvent>(&e)) {
      if (w->kind == WindowEventKind::CloseRequested) seen.push_back("close-requested " + w->label);
      if (w->kind == WindowEventKind::Destroyed) seen.push_back("destroyed " + w->label);
    }
    if (auto* x = std::get_if<ExitRequested>(&e))
      seen.emplace_back(x->code() ? "exit-requested with code" : "exit-requested");
    if (auto* x = std::get_if<Exit>(&e)) seen.push_back("exit " + std::to_string(x->code));
  };
  EXPECT_EQ(run(std::move(builder), context(), handler), 0);
  // Two requests for two close() calls, but one destruction. The exit request carries no code, as
  // it stems from the last window and not from app.exit(). "ready" comes last because both closes
  // are pumped inside the setup hook.
  const std::vector<std::string> expected = {
      "close-requested main", "close-requested main", "destroyed main", "exit-requested", "exit 0", "ready"};
  EXPECT_EQ(seen, expected);
}

TEST_F(Backend, AFailingSetupHookIsFatal) {
  // This style runs the test binary anew for the child instead of only forking, so no threads or
  // toolkit state of earlier tests are carried into it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Builder builder;
        builder.setup([](AppHandle&) -> Result<void> { return fail("boom"); });
        run(std::move(builder), context(), nullptr);
      },
      ::testing::ExitedWithCode(101), "^Failed to setup app: boom\n$");
}

TEST(Relaunch, TheNewCopyIsAChildOfTheCopyThatEndsAndCarriesItsId) {
  char pattern[] = "/tmp/quilvane-relaunch-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path out = std::filesystem::path(pattern) / "parent";
  // The script writes to a ".part" file and renames it, so the loop below cannot find the result
  // half written. For process 4242 the line is "4242 4242": the parent's id, then the variable's
  // value.
  relaunch({"/bin/sh", "-c",
            "echo \"$PPID $QUILVANE_RELAUNCHED\" > " + out.string() + ".part && mv " + out.string() + ".part " +
                out.string()});
  // If the file does not turn up in time, line stays empty and the comparison below fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) g_usleep(10'000);
  std::string line;
  if (FILE* f = fopen(out.c_str(), "r")) {
    char buf[64] = {};
    if (fgets(buf, sizeof buf, f)) line = buf;
    fclose(f);
  }
  const std::string me = std::to_string(getpid());
  EXPECT_EQ(line, me + " " + me + "\n");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace shell::gtk
