// The command and its windows on the fake backend, the pages answered by a scripted responder.
#include "src/clip_capture/clip_capture_command.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "shell/fake/fake_app.hpp"
#include "src/clip_capture/clip_windows.hpp"
#include "src/clip_capture/page_scripts.hpp"
#include "src/lib/app/dispatcher.hpp"

namespace quilvane::clip {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A readiness answer holding the fields these tests vary. `captcha` stays false, so the walls met
// here are sign-in walls.
json probe(bool ready, bool signin, std::string href = "https://x.example/a") {
  return {{"ready", ready}, {"signin", signin}, {"captcha", false}, {"href", std::move(href)}};
}

// Plays the outside pages for the real command: each evaluated script is answered from a queue
// chosen by the window's label, so a test scripts the capture and the sign-in watcher separately.
class ClipCaptureCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Builder builder;
    builder.invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
    app.fake_windows().respond_to_evals([this](const std::string& label, const std::string& script,
                                               const std::string& world) -> std::optional<std::string> {
      // Evaluations come from the capture's pool thread and from the watcher's thread while the
      // test body fills or reads the same vectors.
      std::lock_guard lock(mu);
      worlds.push_back(world);
      if (script == page_html_extractor)
        return json{{"html", "<!DOCTYPE html><html><body>x</body></html>"},
                    {"href", "https://x.example/final"},
                    {"title", "Final"}}
            .dump();
      // Whatever is not the extractor is taken for a readiness probe and uses up one queued
      // answer.
      auto& queue = label == kLoginLabel ? login_probes : capture_probes;
      // With its queue used up a window sees a ready page without a wall, so a test queues just
      // the answers that differ.
      if (queue.empty()) return fallback.dump();
      json next = queue.front();
      queue.erase(queue.begin());
      return next.is_null() ? std::nullopt : std::optional(next.dump());
    });
  }

  // Folds success and rejection into one value, so a single comparison checks both which of the
  // two came and what it holds.
  json call(json args) {
    const auto a = app.call("clip_capture", std::move(args));
    return a ? json{{"ok", *a}} : json{{"rejected", a.error().value}};
  }

  shell::FakeApp app;
  std::mutex mu;
  std::vector<json> capture_probes, login_probes;  // null: no answer
  json fallback = probe(true, false);
  std::vector<std::string> worlds;
};

TEST_F(ClipCaptureCommand, CapturesInAHiddenOutsideWindowThenDestroysIt) {
  // One left by an earlier run goes first.
  app.open(capture_window_options("https://left.example/"));
  {
    std::lock_guard lock(mu);
    // Not ready, then no answer, then ready: the first two make the task poll again, and the
    // single ready answer is enough to extract.
    capture_probes = {probe(false, false), json(nullptr), probe(true, false)};
  }
  // The spaces and capitals around the address are accepted. The `url` answered is the extractor's
  // `href`, not the address that was passed in.
  EXPECT_EQ(call({{"url", "  HTTPS://X.EXAMPLE  "}}), (json{{"ok",
                                                             {{"html", "<!DOCTYPE html><html><body>x</body></html>"},
                                                              {"title", "Final"},
                                                              {"url", "https://x.example/final"}}}}));
  EXPECT_EQ(app.window(kCaptureLabel), nullptr);
  std::lock_guard lock(mu);
  EXPECT_EQ(worlds.size(), 4u);  // three probes, one extraction
  for (const auto& w : worlds) EXPECT_EQ(w, "quilvane-clip");
}

TEST_F(ClipCaptureCommand, TheCaptureWindowIsHiddenWithADesktopIdentityAndStaysOnTheWeb) {
  const auto o = capture_window_options("https://x.example/");
  EXPECT_EQ(o.label, "clip-capture");
  EXPECT_EQ(o.title, "剪藏");
  EXPECT_FALSE(o.visible);
  EXPECT_TRUE(o.skip_taskbar);
  EXPECT_FALSE(o.bridge);
  EXPECT_EQ(o.size.width, 1280);
  EXPECT_EQ(o.size.height, 900);
  EXPECT_EQ(o.user_agent,
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/122.0.0.0 Safari/537.36");
  const auto login = login_window_options("https://x.example/");
  EXPECT_EQ(login.title, "登录");
  EXPECT_TRUE(login.visible);
  EXPECT_FALSE(login.bridge);
  EXPECT_EQ(login.user_agent, o.user_agent);

  // Opened for real, because the navigation guard among the options shows its effect when a page
  // tries to move: the file address is refused and the window then still follows the https one.
  auto w = app.open(login);
  ASSERT_TRUE(w->navigate("file:///etc/passwd"));
  ASSERT_TRUE(w->navigate("https://x.example/next"));
  EXPECT_EQ(w->refused(), std::vector<std::string>{"file:///etc/passwd"});
  EXPECT_EQ(w->url(), "https://x.example/next");
}

TEST_F(ClipCaptureCommand, BadAddressesAreRefusedBeforeAnyWindow) {
  // Without a scheme the address is not absolute. The ftp address below is absolute but of the
  // wrong kind, so it gets the same code with another message.
  EXPECT_EQ(call({{"url", "example.com/a"}}),
            (json{{"rejected", {{"code", "invalid_url"}, {"message", "the url is not a valid absolute url"}}}}));
  EXPECT_EQ(call({{"url", "ftp://example.com/a"}}),
            (json{{"rejected", {{"code", "invalid_url"}, {"message", "only http and https pages can be captured"}}}}));
  // A missing argument is rejected with a plain string, not with the {code, message} object of a
  // failed capture.
  EXPECT_EQ(call(json::object()),
            (json{{"rejected",
                   "invalid args `url` for command `clip_capture`: command clip_capture missing required key url"}}));
  EXPECT_TRUE(app.fake_windows().labels().empty());
}

TEST_F(ClipCaptureCommand, AWallOpensTheSignInWindowWhoseWatcherClosesItOncePastTheWall) {
  {
    std::lock_guard lock(mu);
    capture_probes = {probe(false, true), probe(false, true), probe(false, true)};
    // Wall, then clear twice at a sign-in address (kept open), then clear elsewhere (destroyed).
    login_probes = {probe(false, true), probe(false, false, "https://x.example/PASSPORT"),
                    probe(false, false, "https://x.example/passport/2"), probe(false, false)};
  }
  EXPECT_EQ(call({{"url", "https://x.example/a"}}),
            (json{{"rejected", {{"code", "login_required"}, {"message", "the page requires sign-in"}}}}));
  // No pumping is needed before this look-up: the command opens the window before it rejects.
  auto login = app.window(kLoginLabel);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->url(), "https://x.example/a");

  // The flag was released: a second capture runs now and only brings the open window forward.
  EXPECT_TRUE(call({{"url", "https://x.example/b"}}).contains("ok"));
  EXPECT_EQ(app.window(kLoginLabel), login);
  EXPECT_EQ(login->url(), "https://x.example/a");

  // The watcher's clear count goes 0 at the wall, 1 at /PASSPORT, 2 at /passport/2, where the
  // address keeps the window open, and 3 at /a, where it is destroyed. Four ticks of 1.2 s make
  // about 5 s, well inside the 30 s limit.
  EXPECT_TRUE(app.pump_until([&] { return login->destroyed(); }, 30s));
  std::lock_guard lock(mu);
  // An empty queue proves that the watcher took all four answers and did not close the window at a
  // sign-in address.
  EXPECT_TRUE(login_probes.empty());
}

}  // namespace
}  // namespace quilvane::clip
