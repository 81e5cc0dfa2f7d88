/*
 * Drives the router through FakeApp: tests grant addresses, register a TestPlugin, send calls and
 * compare the answers as text. Where a task may answer from a pool thread, the sink either posts
 * the result to the main thread or touches only an atomic, and the test pumps the main queue until
 * the answer is in. That wait also matters for lifetime, because the sinks capture test locals by
 * reference. The last test exercises Responder alone, without an app.
 */
#include "shell/core/router.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <numeric>
#include <thread>

#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

// A resolved string is dumped as JSON and keeps its quotes, while a rejection is read as a bare
// string, so the expected texts tell the two apart.
std::string text(const Answer& a) { return a ? a->dump() : a.error().value.get<std::string>(); }

// A plugin registering whatever commands a test needs.
struct TestPlugin : Plugin {
  std::string plugin_name;
  std::function<void(PluginContext&)> setup;
  TestPlugin(std::string n, std::function<void(PluginContext&)> s) : plugin_name(std::move(n)), setup(std::move(s)) {}
  std::string_view name() const override { return plugin_name; }
  void init(PluginContext& ctx) override { setup(ctx); }
};

TEST(CommandRouter, BareNamesGoToTheInvokeHandler) {
  FakeApp app;
  app.router().set_invoke_handler([](Call& call, AppHandle&, Responder& r) {
    if (call.command == "get_token") {
      r.resolve(nlohmann::json::array({nullptr, nullptr}));
      return true;
    }
    // Returns true for this name without touching the responder, so the router sends no rejection
    // of its own and the responder's destructor answers.
    return call.command == "claims_but_keeps_nothing";
  });
  // Names must match exactly: a capital letter or a trailing space makes another command, and that
  // space shows up as a double one in the message.
  struct Case {
    const char* command;
    const char* answer;
  } cases[] = {
      {"get_token", "[null,null]"},
      {"open_urls", "Command open_urls not found"},
      {"Get_Token", "Command Get_Token not found"},
      {"get_token ", "Command get_token  not found"},
      {"claims_but_keeps_nothing", "command dropped without an answer"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(app.call(c.command)), c.answer) << c.command;
}

TEST(CommandRouter, PluginCallsPassTheTableBeforeLookup) {
  FakeApp app;
  app.allow("plugin:process|exit", {"main"});
  app.allow("plugin:sql|select", {"main", "note-window-*"});
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("sql", [](PluginContext& ctx) {
    ctx.command("select", [](const Call&, AppHandle&) -> Answer { return "rows"; });
    ctx.command("execute", [](const Call&, AppHandle&) -> Answer { return "done"; });
  })));
  // The two refusals differ in text: the table's gives the full address, the lookup's only the
  // part after the bar, which shows how far a call got. The pattern note-window-* admits
  // note-window-abc but not quick-memo.
  struct Case {
    const char* command;
    const char* window;
    const char* answer;
  } cases[] = {
      {"plugin:sql|select", "note-window-abc", "\"rows\""},
      {"plugin:sql|select", "quick-memo", "Command plugin:sql|select not allowed by ACL"},
      {"plugin:sql|execute", "main", "Command plugin:sql|execute not allowed by ACL"},  // handled, not granted
      {"plugin:process|exit", "note-window-abc", "Command plugin:process|exit not allowed by ACL"},
      {"plugin:process|exit", "main", "Command exit not found"},  // granted, no plugin handles it
      {"plugin:nothing", "main", "Command plugin:nothing not allowed by ACL"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(app.call(c.command, {}, c.window)), c.answer) << c.command << " " << c.window;
}

TEST(CommandRouter, AdmittedCallsCarryGrantAndGlobalScopes) {
  FakeApp app;
  // Three grants share one address. The window main matches the first two, of which the second
  // carries no scope, and the third is for other windows. So the command should see the first
  // grant's entry, followed by the global one.
  app.allow("plugin:opener|open_url", {"main"}, Scope{{{{"url", "app-settings:*"}}}, {}});
  app.allow("plugin:opener|open_url", {"main", "quick-memo"});
  app.allow("plugin:opener|open_url", {"note-window-*"}, Scope{{{{"url", "never"}}}, {}});
  std::vector<nlohmann::json> seen;
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("opener", [&](PluginContext& ctx) {
    ctx.command("open_url", [&](const Call& call, AppHandle&) -> Answer {
      seen = call.scope_allow;
      return nullptr;
    });
  })));
  // Keyed by plugin name, not by address. It is set after the plugin was added and still counts,
  // so global scopes are read when a call is admitted.
  app.capabilities().global_scope["opener"] = Scope{{{{"url", "mailto:*"}}}, {}};
  Call c;
  c.command = "plugin:opener|open_url";
  c.window = "main";
  // Filled in beforehand to show that admission replaces the sender's list and does not append to
  // it.
  c.scope_allow = {"forged by the sender"};
  ASSERT_TRUE(app.call(c));
  EXPECT_EQ(seen, (std::vector<nlohmann::json>{{{"url", "app-settings:*"}}, {{"url", "mailto:*"}}}));
}

TEST(CommandRouter, PlainRunsOnMainTaskOnPoolAndSlowTaskDoesNotBlockPlain) {
  FakeApp app;
  app.allow("plugin:t|plain");
  app.allow("plugin:t|slow");
  std::promise<void> release;
  // Shared, because the router copies the task body and a plain future cannot be copied.
  auto released = release.get_future().share();
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("t", [&](PluginContext& ctx) {
    ctx.command("plain", [](const Call&, AppHandle& h) -> Answer { return h.runtime().on_main_thread(); });
    ctx.task("slow", [released](Call, AppHandle& h, Responder r) {
      bool on_main = h.runtime().on_main_thread();
      released.wait();
      r.resolve(on_main);
    });
  })));

  std::optional<Answer> slow;
  // The sink may be called on the pool thread, so it leaves the write to slow to the main thread,
  // which also reads it.
  app.dispatch(Call{.command = "plugin:t|slow", .window = "main", .webview = "main"},
               Responder([&](Answer a) { app.post_main([&, a] { slow = a; }); }));
  EXPECT_EQ(text(app.call("plugin:t|plain")), "true");  // answered while the task still waits
  // Still empty, since the promise has no value yet. Had the task run on the main thread, its wait
  // would have blocked before this point was reached.
  EXPECT_FALSE(slow);
  release.set_value();
  ASSERT_TRUE(app.pump_until([&] { return slow.has_value(); }));
  EXPECT_EQ(text(*slow), "false");
}

TEST(CommandRouter, EveryCallIsAnsweredExactlyOnce) {
  FakeApp app;
  for (const char* c : {"twice", "dropped", "throws"}) app.allow(std::string("plugin:t|") + c);
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("t", [](PluginContext& ctx) {
    // The first resolve uses up the sink, so the second finds none and 1 stays the answer.
    ctx.task("twice", [](Call, AppHandle&, Responder r) {
      r.resolve(1);
      r.resolve(2);
    });
    // The unnamed responder is destroyed with its sink unused, which makes its destructor reject.
    ctx.task("dropped", [](Call, AppHandle&, Responder) {});
    // Reading a JSON number as a string throws a type error derived from std::exception, which the
    // router turns into a rejection.
    ctx.command("throws", [](const Call&, AppHandle&) -> Answer { return nlohmann::json(1).get<std::string>(); });
  })));
  struct Case {
    const char* command;
    const char* answer;
  } cases[] = {
      {"plugin:t|twice", "1"},
      {"plugin:t|dropped", "command dropped without an answer"},
      {"plugin:t|throws", "command failed: [json.exception.type_error.302] type must be string, but is number"},
  };
  for (const auto& c : cases) {
    // Counted in the sink itself, possibly on a pool thread, so that a second delivery would be
    // seen even before it is posted.
    std::atomic<int> answers = 0;
    std::optional<Answer> got;
    app.dispatch(Call{.command = c.command, .window = "main", .webview = "main"}, Responder([&](Answer a) {
                   ++answers;
                   app.post_main([&, a] { got = a; });
                 }));
    ASSERT_TRUE(app.pump_until([&] { return got.has_value(); })) << c.command;
    // The condition never holds, so this pumps for a further 20 ms and gives a stray second answer
    // time to be counted.
    app.pump_until([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(answers, 1) << c.command;
    EXPECT_EQ(text(*got), c.answer);
  }
}

TEST(CommandRouter, DispatchFromAnotherThreadRunsOnMain) {
  FakeApp app;
  app.allow("plugin:t|where");
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("t", [](PluginContext& ctx) {
    ctx.command("where", [](const Call&, AppHandle& h) -> Answer { return h.runtime().on_main_thread(); });
  })));
  std::optional<Answer> got;
  // The thread is joined before any pumping, so the call waits in the main queue until pump_until
  // runs it. An answer of true then shows that the command did not run on the calling thread.
  std::thread([&] {
    app.dispatch(Call{.command = "plugin:t|where", .window = "main", .webview = "main"},
                 Responder([&](Answer a) { app.post_main([&, a] { got = a; }); }));
  }).join();
  ASSERT_TRUE(app.pump_until([&] { return got.has_value(); }));
  EXPECT_EQ(text(*got), "true");
}

TEST(CommandRouter, OrderedTasksOfAPluginRunOneAtATimeInArrivalOrder) {
  FakeApp app;
  app.allow("plugin:t|first");
  app.allow("plugin:t|second");
  std::mutex mu;
  std::vector<int> order;
  std::atomic<int> running = 0, overlapped = 0;
  ASSERT_TRUE(app.add_plugin(std::make_unique<TestPlugin>("t", [&](PluginContext& ctx) {
    // Two separately registered commands of one plugin, which must end up on the same queue.
    for (const char* name : {"first", "second"}) {
      ctx.ordered_task(name, [&](Call call, AppHandle&, Responder r) {
        // running is above zero here only while another body has not reached its decrement; the
        // yield widens the window in which an overlap would show.
        if (running++ > 0) ++overlapped;
        std::this_thread::yield();
        {
          std::lock_guard lock(mu);
          order.push_back(call.args["n"].get<int>());
        }
        --running;
        r.resolve(nullptr);
      });
    }
  })));
  std::atomic<int> answered = 0;
  // Even numbers go to first and odd ones to second, so 0 to 39 can be relied on to arrive in
  // sequence only if both commands share one queue.
  for (int n = 0; n < 40; ++n)
    app.dispatch(Call{.command = n % 2 ? "plugin:t|second" : "plugin:t|first",
                      .window = "main",
                      .webview = "main",
                      .args = {{"n", n}}},
                 Responder([&](Answer) { ++answered; }));
  ASSERT_TRUE(app.pump_until([&] { return answered == 40; }));
  std::vector<int> expected(40);
  std::iota(expected.begin(), expected.end(), 0);
  // Read without the mutex: each task appends its number before it answers, and all 40 answers are
  // in.
  EXPECT_EQ(order, expected);
  EXPECT_EQ(overlapped, 0);
}

TEST(Responder, DroppedOrReplacedUnansweredRejects) {
  std::vector<std::string> seen;
  auto sink = [&](Answer a) { seen.push_back(text(a)); };
  {
    Responder r(sink);
  }
  {
    Responder r(sink);
    // The assignment rejects the old call, which gives the second dropped message. The new sink
    // then receives ok, and the destructor has nothing left to reject.
    r = Responder(sink);
    r.resolve("ok");
  }
  Responder moved_from(sink);
  // The sink moves along, so taker delivers the rejection and moved_from holds no call to answer.
  Responder taker(std::move(moved_from));
  taker.reject("no");
  EXPECT_EQ(seen, (std::vector<std::string>{"command dropped without an answer", "command dropped without an answer",
                                            "\"ok\"", "no"}));
}

}  // namespace
}  // namespace shell
