// The web clipper in the real program: pages served on loopback are captured through the hidden
// window "clip-capture", a sign-in wall opens "clip-login" on the page, one capture runs at a time,
// and an outside page reaches no command, leaves no web address and opens no window.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "session_test_base.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace e2e {
namespace {

using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;

// Compared as a whole with the header of each request the server saw, so any change to the agent
// the capture window sends has to be made here too.
const std::string kDesktopAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/122.0.0.0 "
    "Safari/537.36";

// Twelve sentences of 71 characters make 852, enough text for a capture to accept the page, unlike
// the single line of the page that never settles.
std::string paragraph() {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "The clipped article keeps its words in order, sentence after sentence. ";
  return text;
}

// Tries every way in the app's pages use, and writes what it reached into the page.
const char* const kReachEverything = R"js(
  const names = ["get_token", "get_refresh_token", "save_token", "app_lock_load", "clip_capture", "open_url",
                 "plugin:sql|select", "plugin:fs|read_file", "plugin:http|fetch_send", "plugin:event|emit"];
  const reached = [];
  if (typeof window.shellBridge !== "undefined") reached.push("shellBridge");
  if (typeof window.shellApi !== "undefined") reached.push("shellApi");
  const handlers = window.webkit && window.webkit.messageHandlers;
  for (const channel of ["shellInvoke"]) {
    const h = handlers && handlers[channel];
    if (!h) continue;
    reached.push(channel);
    for (const cmd of names) h.postMessage(JSON.stringify({cmd, key: "", args: {}}));
  }
  const opened = window.open("/article", "_blank");
  if (opened) reached.push("window.open");
  document.getElementById("reach").textContent = reached.length ? "reached " + reached.join(",") : "reached nothing";
  // What page code could do to a probe in its own world: none of it may stop the capture.
  Object.defineProperty(Document.prototype, "readyState", {get: () => "loading"});
  Document.prototype.querySelector = () => null;
)js";

// The script stands after the elements it writes to, so they are already parsed when it runs, and
// "not run" remains if it never does. The page also carries what a capture has to drop (style,
// link, svg, noscript, plain scripts) next to what it has to keep: the formula in the math/TeX
// script and the image with its relative address.
std::string article_page() {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>  A Clipped Article  </title>"
         "<style>p{color:red}</style><link rel=\"stylesheet\" href=\"/none.css\"></head><body>"
         "<pre id=\"reach\">not run</pre><article class=\"RichText\"><p>" +
         paragraph() +
         "</p><script type=\"math/TeX\">x^2+y^2</script><svg><text>drawn</text></svg>"
         "<img src=\"/pic.png\"></article><script>" +
         kReachEverything + "</script><noscript>no scripts</noscript></body></html>";
}

// Short text under a sign-in modal: a wall until the modal goes.
const char* const kWallPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>wall</title></head><body>"
    "<div class=\"signFlowModal\">登录 to read on</div><p>A few words.</p></body></html>";

// Complete, no wall, never enough text.
const char* const kNeverPage =
    "<!DOCTYPE html><html><head><title>short</title></head><body><p>Only a line.</p></body></html>";

// Tries to leave the web for a file and a data page once it has loaded.
std::string escape_page() {
  // Both jumps wait for the load event, so the page is already in place with its full text when it
  // tries to leave. A capture that followed either of them would answer another address than
  // /escape.
  return "<!DOCTYPE html><html><head><title>escape</title><script>"
         "addEventListener('load', () => { location.href = 'file:///etc/hostname'; "
         "location.href = 'data:text/html,left'; });"
         "</script></head><body><main><p>" +
         paragraph() + "</p></main></body></html>";
}

// Serves the test pages on loopback and drives captures from the app's main page. The server's
// handler and the test body both use agents_, so each takes mu_ first.
class ClipCaptureE2E : public SessionTest {
 protected:
  ClipCaptureE2E()
      : SessionTest(QUILVANE_PATH), server_([this](const ServerRequest& r, ServerConnection& c) { serve(r, c); }) {}

  void serve(const ServerRequest& r, ServerConnection& c) {
    // Without a query find answers npos, and substr then keeps the whole target.
    const std::string path = r.target.substr(0, r.target.find('?'));
    {
      // The agent is noted for every request, including the redirect and the picture that gets a
      // 404, and the lock is released before the response is written.
      std::lock_guard lock(mu_);
      agents_.push_back(r.header("User-Agent"));
    }
    const std::vector<std::pair<std::string, std::string>> html = {{"Content-Type", "text/html; charset=utf-8"}};
    if (path == "/article") c.respond(200, html, article_page());
    else if (path == "/moved") c.respond(302, {{"Location", "/article"}}, "");
    else if (path == "/wall") c.respond(200, html, kWallPage);
    else if (path == "/never") c.respond(200, html, kNeverPage);
    else if (path == "/escape") c.respond(200, html, escape_page());
    else c.respond(404, {}, "");
  }

  // Answers an object with either "ok", holding the captured page, or "rejected", holding a code
  // and a message. It returns only once the command has settled, so a test that needs a capture
  // still running has to start it another way.
  nlohmann::json capture(const std::string& url) { return invoke("clip_capture", {{"url", url}}); }

  // Waits until the window handles differ from `before` by one more (answers it) or one fewer.
  std::string wait_for_handles(const std::vector<std::string>& before, std::size_t count) {
    // 1800 rounds with pauses of 50 ms give about 90 s, which leaves room for a capture that has
    // to run into its own timeout.
    for (int i = 0; i < 1800; ++i) {
      auto handles = driver_->window_handles();
      if (!handles) return {};
      if (handles->size() == count) {
        // With the expected count reached, a handle not in `before` is the new window. "same"
        // means that every open window was there before, and an empty string that the driver
        // failed or the time ran out.
        for (const auto& h : *handles)
          if (std::find(before.begin(), before.end(), h) == before.end()) return h;
        return "same";
      }
      usleep(50 * 1000);
    }
    return {};
  }

  // Declared before server_, so the mutex and the list exist before the first request can arrive
  // and outlive the server when the fixture is destroyed.
  std::mutex mu_;
  std::vector<std::string> agents_;
  LoopbackServer server_;
};

TEST_F(ClipCaptureE2E, AnArticleIsCapturedAfterItsRedirectAsADesktopBrowserSeesIt) {
  // The spaces and the newline around the address have to be trimmed, and the address answered is
  // the one after the redirect.
  const auto got = capture("  " + server_.url("/moved") + "\n");
  ASSERT_TRUE(got.contains("ok")) << got.dump();
  const auto& page = got["ok"];
  // Exactly url, title and html: a further field fails here.
  EXPECT_EQ(page.size(), 3u) << page.dump();
  EXPECT_EQ(page["url"], server_.url("/article"));
  EXPECT_EQ(page["title"], "A Clipped Article");
  const std::string html = page["html"];
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html><html>")) << html.substr(0, 80);
  EXPECT_NE(html.find("sentence after sentence"), std::string::npos);
  EXPECT_NE(html.find("x^2+y^2"), std::string::npos);
  EXPECT_NE(html.find("<img src=\"/pic.png\">"), std::string::npos);
  // "defineProperty" occurs only in the page's own script, so its absence shows that plain scripts
  // are removed while the formula's script above is kept.
  for (const char* gone : {"<style", "<link", "<svg", "<noscript", "defineProperty"})
    EXPECT_EQ(html.find(gone), std::string::npos) << gone;
  // The script's source contains these words too, but the check above has shown it gone, so a
  // match can only come from the text the script wrote into the page.
  EXPECT_NE(html.find("reached nothing"), std::string::npos) << html;
  std::lock_guard lock(mu_);
  // With no request recorded the loop below would pass without checking anything.
  ASSERT_FALSE(agents_.empty());
  for (const auto& agent : agents_) EXPECT_EQ(agent, kDesktopAgent);
}

TEST_F(ClipCaptureE2E, TheCaptureWindowStaysOnTheWebAndOpensNoWindow) {
  auto before = driver_->window_handles();
  ASSERT_TRUE(before);
  const auto got = capture(server_.url("/escape"));
  ASSERT_TRUE(got.contains("ok")) << got.dump();
  EXPECT_EQ(got["ok"]["url"], server_.url("/escape"));
  // The count returns to what it was only when the capture's hidden window has closed and the
  // page's attempts have left no window behind.
  EXPECT_EQ(wait_for_handles(*before, before->size()), "same");
}

TEST_F(ClipCaptureE2E, ASignInWallOpensTheSignInWindowOnThePage) {
  auto before = driver_->window_handles();
  ASSERT_TRUE(before);
  // The page is short as well, but the sign-in modal decides: the answer is login_required at once
  // instead of a timeout.
  EXPECT_EQ(capture(server_.url("/wall")),
            nlohmann::json({{"rejected", {{"code", "login_required"}, {"message", "the page requires sign-in"}}}}));
  // One window more, not two: the sign-in window stays while the hidden capture window has to be
  // gone.
  const std::string login = wait_for_handles(*before, before->size() + 1);
  ASSERT_FALSE(login.empty() || login == "same") << "clip-login never opened";
  ASSERT_TRUE(driver_->switch_to_window(login));
  // The chain yields its last value, the title, once the path and the visibility hold, so one wait
  // checks all three.
  EXPECT_EQ(wait_for("location.pathname === '/wall' && document.visibilityState === 'visible' && document.title"),
            "wall");
  // A second wall while it is open brings it forward: no second window.
  ASSERT_TRUE(driver_->switch_to_window(before->front()));
  EXPECT_EQ(capture(server_.url("/wall"))["rejected"]["code"], "login_required");
  // The same handle as before shows that the open window was used again rather than closed and
  // replaced.
  EXPECT_EQ(wait_for_handles(*before, before->size() + 1), login);
}

TEST_F(ClipCaptureE2E, OneCaptureAtATimeAndAPageThatNeverSettlesTimesOut) {
  auto before = driver_->window_handles();
  ASSERT_TRUE(before);
  // The script ends at once and leaves the outcome in window.firstCapture, because the calls below
  // have to run while this capture is still pending. dump() turns the address into a quoted
  // JavaScript string.
  EXPECT_EQ(run("window.firstCapture = null; window.shellBridge.invoke('clip_capture', {url: " +
                nlohmann::json(server_.url("/never")).dump() +
                "}).then(v => { window.firstCapture = {ok: v}; }, e => { window.firstCapture = {rejected: e}; });"
                "done(true);"),
            true);
  // Its hidden window exists: the first call holds the flag.
  const std::string hidden = wait_for_handles(*before, before->size() + 1);
  // Going on without the hidden window could let the next capture start first, and the busy answer
  // would then prove nothing.
  ASSERT_FALSE(hidden.empty() || hidden == "same") << "clip-capture never opened";
  EXPECT_EQ(
      capture(server_.url("/article")),
      nlohmann::json({{"rejected", {{"code", "capture_busy"}, {"message", "another capture is already running"}}}}));
  // The first capture is still running, so this answer shows that the address is checked before
  // the busy flag.
  EXPECT_EQ(
      capture("not a url"),
      nlohmann::json({{"rejected", {{"code", "invalid_url"}, {"message", "the url is not a valid absolute url"}}}}));
  // 40 polls and 40 pauses of 0.7 s by design.
  EXPECT_EQ(
      wait_for("window.firstCapture"),
      nlohmann::json(
          {{"rejected", {{"code", "dom_timeout"}, {"message", "page content did not finish rendering in time"}}}}));
  // A timeout has to close the hidden window as a success does.
  EXPECT_EQ(wait_for_handles(*before, before->size()), "same");
  // A capture that works again shows that the timeout also released the busy flag.
  EXPECT_TRUE(capture(server_.url("/article")).contains("ok"));
}

}  // namespace
}  // namespace e2e
