/*
 * Runs the exit protocol on a fake application with real timers. Quit routes the fake's run events
 * through a flush of its own, so no test touches the process-wide one, and counts the final Exit
 * events, which is how tests see that a process ends only once. Answers are given by calling the
 * flush directly instead of through the command.
 */
#include "src/lib/exit/exit_flush.hpp"

#include <gtest/gtest.h>

#include <atomic>

#include "shell/fake/fake_app.hpp"
#include "src/lib/exit/run_events.hpp"

namespace quilvane {
namespace {

using namespace std::chrono_literals;

// A fake application whose run events go through its own exit protocol.
struct Quit {
  // The handler captures this, so a Quit must stay where it was built.
  explicit Quit(std::vector<std::string> windows, std::chrono::milliseconds timeout = 1200ms) : flush(timeout) {
    app.set_run_handler([this](shell::AppHandle& a, shell::RunEvent& e) {
      handle_run_event(flush, a, e);
      if (std::holds_alternative<shell::Exit>(e)) ++exits;
    });
    for (auto& label : windows) {
      shell::WindowOptions o;
      o.label = label;
      // quick-memo starts hidden: a hidden window is awaited all the same.
      o.visible = label != "quick-memo";
      app.open(o);
    }
  }
  std::size_t flush_events(const std::string& view) const {
    std::size_t n = 0;
    for (const auto& m : app.events(view)) n += m["event"] == "app-exit-flush" && m["payload"].is_null();
    return n;
  }
  bool exited_within(std::chrono::milliseconds t) {
    return app.pump_until([&] { return app.exit_code().has_value(); }, t);
  }

  // The protocol outlives the application: the fake's destructor still runs queued run events.
  ExitFlush flush;
  // The run handler counts here, so this too must be declared before app in order to outlive it.
  std::atomic<int> exits{0};
  shell::FakeApp app;
};

TEST(ExitFlush, WithoutEditorWindowsTheExitPassesAtOnceWithoutAnEvent) {
  Quit q({"sign-in"});
  q.app.request_exit(0);
  q.app.run_until_idle();
  EXPECT_EQ(q.app.exit_code(), 0);
  EXPECT_EQ(q.flush_events("sign-in"), 0u);
  EXPECT_EQ(q.flush.state(), ExitFlush::Done);
}

TEST(ExitFlush, MainAloneEndsTheQuitAsSoonAsItAnswers) {
  Quit q({"main"});
  q.app.request_exit(0);
  q.app.run_until_idle();
  EXPECT_FALSE(q.app.exit_code());
  EXPECT_EQ(q.flush_events("main"), 1u);
  const auto start = std::chrono::steady_clock::now();
  q.flush.finish(q.app, "main");
  ASSERT_TRUE(q.exited_within(1s));
  // Well under the 1200 ms time-out, so it was the answer that ended the quit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_EQ(q.app.exit_code(), 0);
}

TEST(ExitFlush, ASecondRequestIsHeldTooWithOneEventAndOneTimeOut) {
  Quit q({"main", "quick-memo"}, 100ms);
  q.app.request_exit(0);
  q.app.request_exit(0);
  q.app.run_until_idle();
  EXPECT_FALSE(q.app.exit_code());
  EXPECT_EQ(q.flush_events("main"), 1u);
  EXPECT_EQ(q.flush_events("quick-memo"), 1u);
  ASSERT_TRUE(q.exited_within(2s));
  // Gives a possible second 100 ms timer the time to fire, which would raise the count.
  std::this_thread::sleep_for(200ms);
  q.app.run_until_idle();
  EXPECT_EQ(q.exits, 1);
}

TEST(ExitFlush, AnswersThatAreNotAwaitedChangeNothing) {
  Quit q({"main", "quick-memo", "note-window-7"});
  EXPECT_FALSE(q.flush.mark_window_flushed("main")) << "outside a quit";
  q.app.request_exit(0);
  q.app.run_until_idle();
  EXPECT_FALSE(q.flush.mark_window_flushed("note-window-7"));
  EXPECT_FALSE(q.flush.mark_window_flushed("main"));
  EXPECT_FALSE(q.flush.mark_window_flushed("main")) << "twice from one window";
  EXPECT_EQ(q.flush.state(), ExitFlush::Requested);
  // The answers work through the two awaited labels: main left quick-memo waiting, so it gave
  // false; quick-memo empties the list, so it gives true.
  EXPECT_TRUE(q.flush.mark_window_flushed("quick-memo"));
  EXPECT_FALSE(q.flush.mark_window_flushed("quick-memo")) << "after the flush";
}

TEST(ExitFlush, TheTimeOutRacingTheLastAnswerEndsTheProcessExactlyOnce) {
  for (int round = 0; round < 20; ++round) {
    Quit q({"main"}, 2ms);
    q.app.request_exit(0);
    q.app.run_until_idle();
    // As long as the time-out, so timer and answer come close together and either may win; the
    // repeated rounds give both a chance.
    std::this_thread::sleep_for(2ms);
    q.flush.finish(q.app, "main");
    ASSERT_TRUE(q.exited_within(2s));
    // Leaves the loser time to send an exit of its own, which would show in the count.
    std::this_thread::sleep_for(10ms);
    q.app.run_until_idle();
    EXPECT_EQ(q.exits, 1) << "round " << round;
  }
}

TEST(ExitFlush, ARestartIsNeverHeldButStillAsksForTheFlush) {
  Quit q({"main"}, 10ms);
  q.app.restart();
  q.app.run_until_idle();
  std::this_thread::sleep_for(50ms);  // the time-out still runs out, against an ended loop
  EXPECT_TRUE(q.app.exit_code().has_value());
  EXPECT_TRUE(q.app.relaunched());
  EXPECT_EQ(q.flush_events("main"), 1u);
}

}  // namespace
}  // namespace quilvane
