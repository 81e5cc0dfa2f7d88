/*
 * Drives the reminders plugin through a fake application with a fixed wall clock, a recording
 * notifier and real reminder threads. A test hands over requests, then pumps the main thread until
 * the scheduler's lists or the process's thread count show the expected state. Requests due at
 * kNow + 1 fire almost at once, and those at kFar stay until they are cancelled. The fixture
 * shares its scheduler with the plugin, so tests can look into the lists under the lock; the
 * settings tests add a private PATH.
 */
#include "plugins/quilvane-reminders/src/desktop.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>

#include "plugins/quilvane-reminders/src/lib.hpp"
#include "shell/fake/fake_app.hpp"
#include "shell/plugins/notification/notification_plugin.hpp"

namespace quilvane {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::uint64_t kNow = 1'750'000'000'000;  // the tests' wall clock
constexpr double kFar = kNow + 1e12;               // some 30 years on: waits until cancelled
constexpr const char* kCommands[] = {"capabilities",   "permission_state", "request_permission", "open_settings",
                                     "sync_reminders", "cancel_all",       "take_pending_events"};

// Live reminder threads of this process, by the name the system keeps.
std::size_t reminder_threads() {
  std::size_t n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    // Linux keeps at most 15 characters of a thread name, and this text is exactly 15 long, so it
    // also matches a longer name that was cut.
    n += name == "quilvane-remind";
  }
  return n;
}

// Stands in for the desktop's notification server. The mutex is needed because a reminder thread
// may call show while the test reads seen().
struct RecordingNotifier final : shell::Notifier {
  shell::Result<void> show(const std::string& title, const std::string& body) override {
    std::lock_guard lock(mu);
    shown.emplace_back(title, body);
    // The attempt is recorded before it fails, so seen() counts attempts and not successes.
    if (failing) return shell::fail("show notification", "no server");
    return {};
  }
  std::vector<std::pair<std::string, std::string>> seen() {
    std::lock_guard lock(mu);
    return shown;
  }
  std::mutex mu;
  std::vector<std::pair<std::string, std::string>> shown;
  bool failing = false;
};

// The due time is JSON and not a number, so a test can also pass NaN, an infinity or a string.
json request(std::string id, json at_ms, std::string title = "Water the plants", std::string body = "Balcony") {
  return {
      {"id", id},     {"taskKey", "rarid/1:" + id}, {"reminder", "2026-06-15 08:00"}, {"title", title}, {"body", body},
      {"atMs", at_ms}};
}

// The part of a request that its event carries; the values must stay in step with those of
// request() for the same id.
json event(const std::string& id) {
  return {{"id", id}, {"taskKey", "rarid/1:" + id}, {"reminder", "2026-06-15 08:00"}};
}

class RemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline = reminder_threads();  // threads an earlier test left waiting for good
    for (const char* c : kCommands) app.allow(std::string("plugin:quilvane-reminders|") + c, {"main"});
    // The notification plugin gets the recording notifier, so an unfocused delivery shows nothing
    // on the real desktop.
    ASSERT_TRUE(app.add_plugin(std::make_unique<shell::NotificationPlugin>(notifier)));
    ASSERT_TRUE(app.add_plugin(reminders_plugin(scheduler)));
    main = app.open(shell::test_window("main"));
  }
  void TearDown() override {
    // Cancelling ends the waiting threads, and waiting for them to go keeps them out of the next
    // test's baseline.
    EXPECT_EQ(call("cancel_all"), json(nullptr));
    if (!leaves_threads) {
      EXPECT_TRUE(wait_threads(0)) << "reminder threads still waiting";
    }
  }

  json call(const std::string& command, json args = json::object()) {
    // A rejection is wrapped in an object, so tests compare both outcomes as plain JSON.
    auto a = app.call("plugin:quilvane-reminders|" + command, std::move(args));
    return a ? *a : json{{"rejected", a.error().value}};
  }
  json sync(json requests) { return call("sync_reminders", {{"requests", std::move(requests)}}); }
  json take() { return call("take_pending_events"); }

  // Delivered events not yet handed out, counted under the scheduler's lock.
  std::size_t delivered() {
    std::size_t n = 0;
    scheduler->locked([&](ReminderLists& l) { n = l.fired.size() + l.held.size(); });
    return n;
  }
  // Pumps the fake main thread until `done` holds (at most 10 s); reminder threads change what it
  // reads without posting anything.
  bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!app.pump_until(done, 5ms))
      if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
  }
  // Waiting has to pump: a delivery asks for the focus on the main thread, and that is the thread
  // this test runs on.
  bool wait_delivered(std::size_t n) {
    return eventually([&] { return delivered() >= n; });
  }
  // Waits until `n` reminder threads of this test are alive.
  bool wait_threads(std::size_t n) {
    // The count must match exactly, so this detects threads that failed to end as well as threads
    // that failed to start.
    return eventually([&] { return reminder_threads() == baseline + n; });
  }

  // Hiding takes the focus away but keeps the window in the application's list, so this is not the
  // case of an application without windows.
  void unfocus() { ASSERT_TRUE(main->hide()); }
  void focus() {
    ASSERT_TRUE(main->show());
    ASSERT_TRUE(main->set_focus());
  }

  shell::FakeApp app;
  std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
  // The clock stands still, so kNow + 1 is still in the future however slowly a test runs.
  std::shared_ptr<ReminderScheduler> scheduler = std::make_shared<ReminderScheduler>([] { return kNow; });
  std::shared_ptr<shell::FakeWindow> main;
  std::size_t baseline = 0;
  bool leaves_threads = false;
};

TEST_F(RemindersTest, FixedAnswers) {
  EXPECT_EQ(call("capabilities", {{"ignored", 1}}).dump(),
            R"({"canScheduleExact":true,"platform":"linux","supportsSystemNotifications":true})");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(call("permission_state"), "granted");
    EXPECT_EQ(call("request_permission"), "granted");
  }
  EXPECT_EQ(take().dump(), R"({"fired":[],"tapped":[]})");
  EXPECT_EQ(call("cancel_all"), json(nullptr));
  // Granted or not, a name is matched exactly.
  for (const char* variant : {"Sync_reminders", "sync-reminders", "take_pending_event"}) {
    app.allow(std::string("plugin:quilvane-reminders|") + variant, {"main"});
    EXPECT_EQ(call(variant), json({{"rejected", std::string("Command ") + variant + " not found"}}));
  }
}

TEST_F(RemindersTest, DueTimes) {
  // Skipped means that no thread starts, Fires that one event is delivered, and Waits that the
  // thread lives on without delivering. The rows set the boundary just after the present: kNow and
  // kNow + 0.5 are skipped, kNow + 1 fires.
  enum Outcome { Skipped, Fires, Waits };
  struct Case {
    json request;
    Outcome outcome;
  } cases[] = {
      {request("nan", std::nan("")), Skipped},
      {request("inf", std::numeric_limits<double>::infinity()), Skipped},
      {request("-inf", -std::numeric_limits<double>::infinity()), Skipped},
      {request("negative", -5.0), Skipped},
      {request("now", kNow), Skipped},
      {request("now+0.5", kNow + 0.5), Skipped},
      {request("blank", kNow + 1, "   "), Skipped},
      {request("wide-blank", kNow + 1, "\u3000\t"), Skipped},
      {request("now+1", kNow + 1.0), Fires},
      {request("integer", kNow + 1), Fires},
      {request("empty-body", kNow + 1, "Stretch", ""), Fires},
      {request("1e300", 1e300), Waits},
  };
  // Without focus a delivery goes through the notifier, so the title and body can be checked too.
  unfocus();
  for (const auto& c : cases) {
    // The dump writes NaN and the infinities as null, so the id is what tells those rows apart.
    SCOPED_TRACE(c.request.dump());
    // The notifier serves the whole table, and an earlier row's notification would spoil the
    // comparison below.
    notifier->shown.clear();
    EXPECT_EQ(sync(json::array({c.request})), json(nullptr));
    switch (c.outcome) {
      case Skipped:
        // Read at once and not awaited: a skipped request starts no thread, so the count must not
        // have moved.
        EXPECT_EQ(reminder_threads(), baseline);
        EXPECT_EQ(delivered(), 0u);
        break;
      case Fires:
        ASSERT_TRUE(wait_delivered(1));
        EXPECT_EQ(notifier->seen(),
                  (std::vector<std::pair<std::string, std::string>>{
                      {c.request["title"].get<std::string>(), c.request["body"].get<std::string>()}}));
        break;
      case Waits:
        // 1e300 milliseconds is far beyond a 64-bit integer, and the thread must still wait
        // instead of firing at once.
        EXPECT_TRUE(wait_threads(1));
        EXPECT_EQ(delivered(), 0u);
        break;
    }
    EXPECT_EQ(call("cancel_all"), json(nullptr));
    // Each row must end with no thread left, or the next row's count would be wrong.
    ASSERT_TRUE(wait_threads(0));
  }
}

TEST_F(RemindersTest, LooksAtTheFirst64RequestsOnly) {
  json requests = json::array();
  // The ten blank titles come first and use up places: 64 requests are looked at, 10 of them are
  // skipped, and 54 threads remain. If blanks did not count towards the limit, 60 would remain.
  for (int i = 0; i < 70; ++i) requests.push_back(request(std::to_string(i), kFar, i < 10 ? " " : "Task"));
  EXPECT_EQ(sync(requests), json(nullptr));
  EXPECT_TRUE(wait_threads(54));
  std::size_t stored = 0;
  scheduler->locked([&](ReminderLists& l) { stored = l.cancel_handles.size(); });
  EXPECT_EQ(stored, 54u);
}

TEST_F(RemindersTest, OfTwoRequestsWithOneIdTheLaterFires) {
  json first = request("same", kFar);
  first["taskKey"] = "first";
  // Only the later request is due soon, so a delivery at all shows that it replaced the earlier
  // one, and its taskKey confirms it.
  json second = request("same", kNow + 1);
  second["taskKey"] = "second";
  EXPECT_EQ(sync(json::array({first, second})), json(nullptr));
  ASSERT_TRUE(wait_delivered(1));
  EXPECT_TRUE(wait_threads(0)) << "the earlier thread was not cancelled";
  EXPECT_EQ(take()["fired"], json::array({{{"id", "same"}, {"taskKey", "second"}, {"reminder", "2026-06-15 08:00"}}}));
}

TEST_F(RemindersTest, AMalformedHandOverKeepsTheSchedule) {
  EXPECT_EQ(sync(json::array({request("kept", kFar)})), json(nullptr));
  ASSERT_TRUE(wait_threads(1));
  // The first entry is well formed, yet it must not be scheduled either, because the list is
  // decoded before the schedule is touched.
  EXPECT_EQ(sync(json::array({request("new", kFar), request("bad", "soon")})),
            json({{"rejected",
                   "invalid args `requests` for command `sync_reminders`: invalid type: string \"soon\", "
                   "expected f64"}}));
  std::vector<std::string> ids;
  scheduler->locked([&](ReminderLists& l) {
    for (const auto& [id, handle] : l.cancel_handles) ids.push_back(id);
  });
  EXPECT_EQ(ids, std::vector<std::string>{"kept"});
  EXPECT_EQ(reminder_threads(), baseline + 1);
  // An empty hand-over cancels everything and keeps the events.
  EXPECT_EQ(sync(json::array({request("soon", kNow + 1)})), json(nullptr));
  // The event has to be delivered before the empty hand-over, which would otherwise cancel the
  // reminder.
  ASSERT_TRUE(wait_delivered(1));
  EXPECT_EQ(sync(json::array()), json(nullptr));
  EXPECT_TRUE(wait_threads(0));
  EXPECT_EQ(take()["fired"], json::array({event("soon")}));
}

TEST_F(RemindersTest, FocusedDeliveryIsAnInAppEvent) {
  // The reminders are handed over one at a time, since a second hand-over would cancel a first
  // that had not fired.
  for (const char* id : {"a", "b"}) {
    EXPECT_EQ(sync(json::array({request(id, kNow + 1)})), json(nullptr));
    // Events add up until they are taken, so the second round waits for two.
    ASSERT_TRUE(wait_delivered(id[0] == 'a' ? 1 : 2));
  }
  unfocus();
  EXPECT_EQ(sync(json::array({request("c", kNow + 1)})), json(nullptr));
  ASSERT_TRUE(wait_delivered(3));
  EXPECT_EQ(notifier->seen().size(), 1u) << "only the unfocused delivery shows a notification";
  // Without focus the fired ones go out and the held one waits.
  EXPECT_EQ(take(), json({{"fired", {event("a"), event("b")}}, {"tapped", json::array()}}));
  // The held event is released by the focus alone; no new reminder is involved.
  focus();
  EXPECT_EQ(take(), json({{"fired", json::array()}, {"tapped", {event("c")}}}));
  EXPECT_EQ(take(), json({{"fired", json::array()}, {"tapped", json::array()}}));
}

TEST_F(RemindersTest, ANotificationThatFailsLeavesAFiredEvent) {
  unfocus();
  // The window has no focus, so only the failed notification can send the event to the fired list,
  // where it is taken without any focus.
  notifier->failing = true;
  EXPECT_EQ(sync(json::array({request("x", kNow + 1)})), json(nullptr));
  ASSERT_TRUE(wait_delivered(1));
  EXPECT_EQ(take(), json({{"fired", {event("x")}}, {"tapped", json::array()}}));
}

TEST_F(RemindersTest, AnApplicationWithoutWindowsCountsAsFocused) {
  // With its only window destroyed the application has no labels left, and the delivery must
  // bypass the notifier.
  ASSERT_TRUE(main->destroy());
  EXPECT_EQ(sync(json::array({request("x", kNow + 1)})), json(nullptr));
  ASSERT_TRUE(wait_delivered(1));
  EXPECT_TRUE(notifier->seen().empty());
  EXPECT_EQ(take(), json({{"fired", {event("x")}}, {"tapped", json::array()}}));
}

TEST_F(RemindersTest, CancelAllDropsEventsNotYetTaken) {
  unfocus();
  // The first reminder leaves an event in the held list and the second one in the fired list, so
  // the cancellation is tested on both.
  EXPECT_EQ(sync(json::array({request("held", kNow + 1)})), json(nullptr));
  ASSERT_TRUE(wait_delivered(1));
  focus();
  EXPECT_EQ(sync(json::array({request("fired", kNow + 1)})), json(nullptr));
  ASSERT_TRUE(wait_delivered(2));
  EXPECT_EQ(call("cancel_all"), json(nullptr));
  EXPECT_EQ(take(), json({{"fired", json::array()}, {"tapped", json::array()}}));
}

// Each round schedules a reminder one millisecond ahead and cancels it at once, so either side may
// win. A cancelled reminder leaves no entry in the map, and a delivered one must be counted
// exactly once.
TEST_F(RemindersTest, CancelRacingExpiryDeliversAtMostOnce) {
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(sync(json::array({request(std::to_string(i), kNow + 1)})), json(nullptr));
    EXPECT_EQ(sync(json::array()), json(nullptr));
  }
  // A thread that lost the race may still be delivering, so the events are taken only after all of
  // them have ended.
  ASSERT_TRUE(wait_threads(0));
  std::map<std::string, int> times;
  // Kept in a variable so that the loop does not walk a reference into a temporary.
  const json events = take();
  for (const auto& e : events["fired"]) ++times[e["id"]];
  for (const auto& [id, n] : times) EXPECT_EQ(n, 1) << id;
}

TEST_F(RemindersTest, OverlappingHandOversLeaveTheNewestSchedule) {
  json older = json::array();
  // The older list fills all 64 places, so any part of it that survived would show in the thread
  // count.
  for (int i = 0; i < 64; ++i) older.push_back(request("old" + std::to_string(i), kFar));
  json newer = json::array({request("new", kFar)});
  // Both reach the router before either runs.
  std::atomic<int> answered = 0;
  for (auto* requests : {&older, &newer}) {
    shell::Call c;
    c.command = "plugin:quilvane-reminders|sync_reminders";
    c.window = c.webview = "main";
    c.origin = "app://main";
    c.args = {{"requests", *requests}};
    // dispatch returns without an answer, unlike call, so the second request can be sent before
    // the main thread is pumped for the first.
    app.dispatch(std::move(c), shell::Responder([&](shell::Answer a) {
                   EXPECT_TRUE(a);
                   ++answered;
                 }));
  }
  ASSERT_TRUE(eventually([&] { return answered == 2; }));
  // One thread left means that the 64 older reminders were cancelled, or never started.
  EXPECT_TRUE(wait_threads(1));
  std::vector<std::string> ids;
  scheduler->locked([&](ReminderLists& l) {
    for (const auto& [id, handle] : l.cancel_handles) ids.push_back(id);
  });
  EXPECT_EQ(ids, std::vector<std::string>{"new"});
}

TEST_F(RemindersTest, ABrokenLock) {
  EXPECT_EQ(sync(json::array({request("before", kFar)})), json(nullptr));
  ASSERT_TRUE(wait_threads(1));
  // An exception inside the callback breaks the lock for good, and locked reports it by its result
  // instead of passing it on.
  EXPECT_FALSE(scheduler->locked([](ReminderLists&) { throw std::runtime_error("holder failed"); }));
  // Asked twice to show that a failed attempt does not repair the lock.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(take(), json({{"rejected", "poisoned lock: another task failed inside"}}));
  // Nothing new is scheduled, nothing is cancelled, and both answer null.
  EXPECT_EQ(sync(json::array({request("after", kFar)})), json(nullptr));
  EXPECT_EQ(call("cancel_all"), json(nullptr));
  EXPECT_TRUE(wait_threads(1));
  // cancel_all can no longer reach this thread, so TearDown must not wait for it; later tests
  // count it in their baseline.
  leaves_threads = true;  // the earlier reminder stays scheduled for good
}

// Replaces PATH with an empty directory of its own, so the launcher finds only the programs that a
// test installs. PATH belongs to the whole process and is put back in TearDown.
class OpenSettingsTest : public RemindersTest {
 protected:
  void SetUp() override {
    RemindersTest::SetUp();
    path_ = getenv("PATH");
    char pattern[] = "/tmp/quilvane-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    fs::remove_all(dir_);
    RemindersTest::TearDown();
  }
  void install(const std::string& program) {
    // The script writes its own path and arguments to a file. It names its shell by full path and
    // uses only the built-in echo, so it runs under the replaced PATH.
    std::ofstream(dir_ / program) << "#!/bin/sh\necho \"$0 $*\" > \"" << (dir_ / "started").string() << "\"\n";
    fs::permissions(dir_ / program, fs::perms::owner_all);
  }
  std::string path_;
  fs::path dir_;
};

TEST_F(OpenSettingsTest, StartsTheFirstSettingsProgramFound) {
  // Nothing is installed yet, so the search must fail with a rejection.
  EXPECT_EQ(call("open_settings"), json({{"rejected", "open_settings: no notification settings program found"}}));
  // The program installed first is not the one expected to start, so the launcher's own order
  // decides and not the order of creation.
  install("xfce4-notifyd-config");
  install("systemsettings");
  EXPECT_EQ(call("open_settings"), json(nullptr));
  std::string started;
  // The program runs on its own after the answer, and its file exists for a moment before the line
  // is in it, so the read is repeated until a line comes back.
  EXPECT_TRUE(eventually([&] {
    std::ifstream in(dir_ / "started");
    return static_cast<bool>(std::getline(in, started));
  }));
  EXPECT_EQ(started, (dir_ / "systemsettings").string() + " kcm_notifications");
}

}  // namespace
}  // namespace quilvane
