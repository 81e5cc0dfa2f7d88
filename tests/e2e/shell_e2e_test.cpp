// The shell on a small test application, driven through WebKitWebDriver: a page of our own origin invokes commands and
// receives events; web platform features of a secure origin work; a foreign page gets no bridge
// and is refused; a wrong invoke key is refused.
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "session_test_base.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace e2e {
namespace {

// Adds window handling to the base: in_new_window leaves the driver in the window it opened and
// keeps that handle in opened_, so a test can go to another window and come back.
class ShellE2E : public SessionTest {
 protected:
  ShellE2E() : SessionTest(E2E_APP_PATH) {}

  // Opens a window through the test app, switches to it, and runs `body` there.
  nlohmann::json in_new_window(const std::string& label, const std::string& url, bool bridge, const std::string& body,
                               bool outside = false) {
    // The driver reports handles, not labels, so the new window is recognised as the one missing
    // from this earlier list. The call must start in a page that has the bridge, since open_window
    // is invoked from there.
    auto before = driver_->window_handles();
    EXPECT_TRUE(before) << before.error();
    EXPECT_EQ(invoke("open_window", {{"label", label}, {"url", url}, {"bridge", bridge}, {"outside", outside}}),
              nlohmann::json({{"ok", nullptr}}));
    opened_.clear();
    // The window may appear some time after the command has answered. With 100 rounds and 50 ms
    // between them this waits about five seconds, plus the time of the driver calls.
    for (int i = 0; i < 100 && opened_.empty(); ++i) {
      auto handles = driver_->window_handles();
      EXPECT_TRUE(handles) << handles.error();
      if (!handles) return nullptr;
      for (const auto& h : *handles)
        if (std::find(before->begin(), before->end(), h) == before->end()) opened_ = h;
      if (opened_.empty()) usleep(50 * 1000);
    }
    EXPECT_FALSE(opened_.empty()) << "the window " << label << " never appeared";
    // Null makes the caller's comparison fail, and the body never runs in the wrong window.
    if (opened_.empty()) return nullptr;
    // The driver stays here after the return; a caller that needs the main page must switch back
    // itself.
    EXPECT_TRUE(driver_->switch_to_window(opened_));
    wait_for_page();
    return run(body);
  }

  std::string opened_;  // handle of the window opened last
};

TEST_F(ShellE2E, PageInvokesCommandsAndGetsTheirAnswers) {
  EXPECT_EQ(invoke("greet", {{"name", "memo"}}), nlohmann::json({{"ok", "hello, memo"}}));
  EXPECT_EQ(invoke("who_am_i", nlohmann::json::object()),
            nlohmann::json({{"ok", {{"window", "main"}, {"origin", "app://main"}}}}));
  // A rejection may carry an object, as here, or a plain string, as in the two cases below; invoke
  // passes either on unchanged.
  EXPECT_EQ(invoke("refuse", nlohmann::json::object()),
            nlohmann::json({{"rejected", {{"code", "not_now"}, {"message", "later"}}}}));
  EXPECT_EQ(invoke("no_such_command", nlohmann::json::object()),
            nlohmann::json({{"rejected", "Command no_such_command not found"}}));
  EXPECT_EQ(invoke("greet", nlohmann::json::object()),
            nlohmann::json(
                {{"rejected", "invalid args `name` for command `greet`: command greet missing required key name"}}));
  EXPECT_EQ(run("done(window.shellBridge.metadata.currentWindow.label)"), "main");
  // The window is not visible, yet the scripts and commands above run in it all the same.
  EXPECT_EQ(run("done(document.visibilityState)"), "hidden");
}

TEST_F(ShellE2E, UserAgentNamesNoOtherPlatform) {
  const auto agent = run("done(navigator.userAgent)").get<std::string>();
  for (const char* word : {"Windows", "Macintosh", "Mac OS", "iPhone", "iPad", "Android"})
    EXPECT_EQ(agent.find(word), std::string::npos) << agent;
}

TEST_F(ShellE2E, PageReceivesAnEvent) {
  // ping_me is sent only once listen has resolved, since an event emitted earlier would find no
  // listener. Only the listener calls done, so a lost event shows up as a script that never
  // answers.
  const auto got = run(R"(
    window.shellApi.event.listen("pinged", (e) => done(e.payload))
      .then(() => window.shellBridge.invoke("ping_me", {text: "ding"}));)");
  EXPECT_EQ(got, nlohmann::json({{"text", "ding"}}));
}

TEST_F(ShellE2E, SecureOriginFeaturesWorkAndLocalStoragePersists) {
  // Browsers offer crypto.subtle and randomUUID only in a secure context, so these calls test more
  // than the isSecureContext flag. The digest of "abc" begins ba 78 16 bf, which is 186, 120, 22,
  // 191. A failure is returned as text and so appears in the comparison.
  const auto got = run(R"(
    crypto.subtle.digest("SHA-256", new TextEncoder().encode("abc")).then((d) => {
      localStorage.setItem("kept", "yes");
      done({
        secure: window.isSecureContext,
        uuid: typeof crypto.randomUUID(),
        digest: [...new Uint8Array(d)].slice(0, 4),
      });
    }, (e) => done(String(e)));)");
  EXPECT_EQ(got, nlohmann::json::parse(R"({"secure":true,"uuid":"string","digest":[186,120,22,191]})"));

  driver_.reset();  // ends the program
  // The second run uses the same home, so the value must have been written to disk by the first.
  launch();
  EXPECT_EQ(run(R"(done(localStorage.getItem("kept")))"), "yes");
}

TEST_F(ShellE2E, WrongInvokeKeyIsRefused) {
  // Posts to the message channel directly, because the bridge would supply the right key itself.
  // The page is of the accepted origin, which leaves the key as the only reason to refuse.
  const auto got = run(R"(
    window.webkit.messageHandlers.shellInvoke
      .postMessage(JSON.stringify({cmd: "greet", key: "0123456789abcdef0123456789abcdef", args: {name: "x"}}))
      .then((text) => done(JSON.parse(text)), (e) => done(String(e)));)");
  // A refusal at this level still resolves the promise: the answer is JSON text with an "err"
  // member.
  EXPECT_EQ(got, nlohmann::json({{"err", "invoke: invalid invoke key"}}));
}

TEST_F(ShellE2E, ForeignPagesGetNoBridgeAndCannotInvoke) {
  // Answers every path with the same page, so /page and /second differ only in their address.
  shell::testing::LoopbackServer server([](const shell::testing::ServerRequest&, shell::testing::ServerConnection& c) {
    c.respond(200, {{"Content-Type", "text/html"}}, "<!doctype html><title>foreign</title><p>foreign</p>");
  });

  // In a view that carries the bridge: the scripts stay off, the channel refuses the origin.
  ASSERT_TRUE(driver_->navigate(server.url("/page")));
  // Both kinds of command: an application command and a plugin command.
  const auto same_view = run(R"(
    const result = {bridge: typeof window.shellBridge, api: typeof window.shellApi};
    const post = (cmd, args) => window.webkit.messageHandlers.shellInvoke
      .postMessage(JSON.stringify({cmd, key: "", args})).then((text) => JSON.parse(text), (e) => String(e));
    Promise.all([post("greet", {name: "x"}), post("plugin:event|emit", {event: "e", payload: 1})])
      .then(([app, plugin]) => done({...result, app, plugin}));)");
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  // The posted key is empty, yet the answer names the origin: the origin refusal comes ahead of
  // any complaint about the key.
  const nlohmann::json refused = {{"err", "invoke: origin " + origin + " not allowed"}};
  EXPECT_EQ(same_view,
            nlohmann::json({{"bridge", "undefined"}, {"api", "undefined"}, {"app", refused}, {"plugin", refused}}));

  // In a second window opened without the bridge: no global objects and no channel at all.
  ASSERT_TRUE(driver_->navigate("app://main/index.html"));
  // in_new_window invokes open_window through the bridge, which the foreign page lacks, so the
  // application's own page must have loaded first.
  wait_for_page();
  // The && chain stops at the first missing object, so typeof gives "undefined" instead of the
  // script throwing when window.webkit itself is absent.
  const auto second = in_new_window("second", server.url("/second"), false, R"(done({
    url: location.pathname,
    bridge: typeof window.shellBridge,
    channel: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.shellInvoke),
  }))");
  EXPECT_EQ(second, nlohmann::json({{"url", "/second"}, {"bridge", "undefined"}, {"channel", "undefined"}}));
}

TEST_F(ShellE2E, AnOutsideWindowStaysOnTheWebSendsItsOwnAgentAndOpensNoWindow) {
  // Both the request handler and the test body use agents, so each takes mu. The two are declared
  // before the server and therefore outlive it.
  std::mutex mu;
  std::vector<std::string> agents;
  shell::testing::LoopbackServer server(
      [&](const shell::testing::ServerRequest& r, shell::testing::ServerConnection& c) {
        {
          // The inner block releases the lock before the response is sent.
          std::lock_guard lock(mu);
          agents.push_back(r.header("User-Agent"));
        }
        c.respond(200, {{"Content-Type", "text/html"}}, "<!doctype html><title>outside</title><p>outside</p>");
      });
  const auto main_handle = driver_->window_handles();
  ASSERT_TRUE(main_handle);
  // Tries both ways out of the page: a popup, which must give null, and a move to a data: address.
  // The stay marker lives in this document only, so finding it later proves that the page was
  // never replaced.
  const auto opened = in_new_window("outside", server.url("/first"), false, R"(
    window.stay = 1;
    const popup = window.open("/popup");
    location.href = "data:text/html,left";
    done({popup: popup === null, agent: navigator.userAgent});)",
                                    true);
  EXPECT_EQ(opened, nlohmann::json({{"popup", true}, {"agent", "outside-agent/1"}}));
  // One entry only: the data: address is listed as refused, while the popup attempt leaves no
  // entry.
  const std::vector<std::string> wanted = {"data:text/html,left"};
  ASSERT_TRUE(driver_->switch_to_window(main_handle->front()));
  nlohmann::json refused;
  // The refusal is recorded independently of the script's answer, so it is polled for, up to 600
  // rounds of 50 ms, about 30 seconds.
  for (int i = 0; i < 600 && refused != nlohmann::json({{"ok", wanted}}); ++i) {
    refused = invoke("refused_navigations", nlohmann::json::object());
    if (refused != nlohmann::json({{"ok", wanted}})) usleep(50 * 1000);
  }
  EXPECT_EQ(refused, nlohmann::json({{"ok", wanted}}));
  // The page that asked to leave is still there, and no popup window came.
  ASSERT_TRUE(driver_->switch_to_window(opened_));
  EXPECT_EQ(run("done({stay: window.stay, path: location.pathname})"),
            nlohmann::json({{"stay", 1}, {"path", "/first"}}));
  auto handles = driver_->window_handles();
  ASSERT_TRUE(handles);
  // Exactly one window more than at the start: the outside window itself and no popup.
  EXPECT_EQ(handles->size(), main_handle->size() + 1);
  std::lock_guard lock(mu);
  // A single entry also shows that /popup was never requested; the one request, for /first,
  // carried the window's own agent.
  EXPECT_EQ(agents, std::vector<std::string>{"outside-agent/1"});
}

TEST_F(ShellE2E, EventsReachOnlyPagesOfOurOrigin) {
  // A foreign page in a window that carries the bridge, posing as the bridge to catch events.
  shell::testing::LoopbackServer server([](const shell::testing::ServerRequest&, shell::testing::ServerConnection& c) {
    // The page defines its own shellBridge whose deliver stores whatever it is handed, so an event
    // sent to this window would be counted in caught.
    c.respond(200, {{"Content-Type", "text/html"}},
              "<!doctype html><script>window.caught = []; window.shellBridge = {deliver: (m) => caught.push(m)};"
              "</script><p>foreign</p>");
  });
  const auto main_handle = driver_->window_handle();
  ASSERT_TRUE(main_handle) << main_handle.error();
  ASSERT_EQ(in_new_window("lure", server.url("/lure"), true, "done(window.caught.length)"), 0);
  ASSERT_TRUE(driver_->switch_to_window(*main_handle));
  // The main page must receive the event first. That proves it was really emitted, without which
  // an empty list in the other window would mean nothing.
  const auto got = run(R"(
    window.shellApi.event.listen("pinged", (e) => done(e.payload))
      .then(() => window.shellBridge.invoke("ping_me", {text: "private"}));)");
  ASSERT_EQ(got, nlohmann::json({{"text", "private"}}));
  ASSERT_TRUE(driver_->switch_to_window(opened_));
  // The 300 ms leave time for a late delivery; an immediate count could read 0 too early.
  EXPECT_EQ(run("setTimeout(() => done(window.caught.length), 300)"), 0);
}

}  // namespace
}  // namespace e2e
