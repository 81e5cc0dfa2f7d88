/*
 * Runs the HTTP plugin's commands against a loopback server and checks what a page would see. A
 * transfer gets its rid from `fetch` and its head from `fetch_send`; then `fetch_read_body` starts
 * the body, whose bytes come through a descriptor claimed from the body pipes. Server handlers and
 * body readers run on threads of their own, so what they share with the test sits behind a mutex
 * or in an atomic. Late answers land through the main queue, which the test must pump. A body's
 * end shows twice, at the reader and in the command's answer, and the tests wait for both.
 */
#include "shell/plugins/http/http_plugin.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "shell/core/base64.hpp"
#include "shell/core/body_pipes.hpp"
#include "shell/core/testing/loopback_http.hpp"
#include "shell/fake/fake_app.hpp"

namespace shell::http {
namespace {

using nlohmann::json;
using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;
using namespace std::chrono_literals;

constexpr const char* kChannel = "5f0c9d2e-7b41-4a8e-9c3d-1e2f3a4b5c6d";

// Covers http and https on any host and port, so the refusal test can use a ws and a file URL as
// addresses outside the scope.
const Scope kHttpScope{{{{"url", "http://*:*"}}, {{"url", "https://*:*"}}}, {}};

// The application with the HTTP plugin, its commands granted as the main windows have them.
struct HttpApp {
  FakeApp app;
  HttpApp() {
    // Done before the plugin is added: a proxy named in the developer's environment could
    // otherwise take the requests meant for the loopback server.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) ::unsetenv(v);
    for (const char* c : {"fetch", "fetch_send", "fetch_read_body", "fetch_cancel", "fetch_cancel_body"})
      app.allow(std::string("plugin:http|") + c, {"main", "quick-memo"}, kHttpScope);
    EXPECT_TRUE(app.add_plugin(std::make_unique<HttpPlugin>()));
    app.open({.label = "main"});
    app.open({.label = "quick-memo"});
  }
  // Pumps the main queue in short slices: deliveries to a view are recorded without a queued job.
  bool wait(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // limit. With a condition that is never true this is a plain timed pump, as the cancel test
    // uses it.
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      app.pump_until(done, 5ms);
    }
    return true;
  }
  Answer call(const std::string& command, json args, const std::string& window = "main") {
    return app.call("plugin:http|" + command, std::move(args), window);
  }
  // Asks for the body of `rid` under `channel`; the answer, which comes at the body's end, lands in `answer`.
  void read_body(json rid, const std::string& channel, std::optional<Answer>& answer,
                 const std::string& window = "main") {
    Call c{.command = "plugin:http|fetch_read_body",
           .window = window,
           .webview = window,
           .origin = "app://main",
           .args = {{"rid", std::move(rid)}, {"channel", channel}}};
    // The answer is stored by a job on the main queue, so it shows up only once that queue is
    // pumped, and the test can read it without a lock. `answer` is held by reference and must
    // outlive that job.
    app.dispatch(c, Responder([this, &answer](Answer a) { app.post_main([&answer, a] { answer = a; }); }));
  }
};

// The page's side of a body: the read end the scheme handler hands to the view, drained by a thread.
struct BodyReader {
  int fd = -1;
  std::thread thread;
  std::mutex mu;
  std::string got;
  bool ended = false;
  // A failed claim is recorded as a test failure and leaves no thread and `fd` at -1, so the
  // destructor has nothing to join or close.
  explicit BodyReader(Result<int> claimed) {
    EXPECT_TRUE(claimed) << claimed.error().text;
    if (!claimed) return;
    fd = *claimed;
    thread = std::thread([this] {
      char buffer[65536];
      // Both an end (0) and an error (negative) leave the loop and set `ended`, so the reader
      // can't tell a whole body from a broken one; that difference shows only in the answer to
      // `fetch_read_body`.
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        std::lock_guard lock(mu);
        got.append(buffer, static_cast<std::size_t>(n));
      }
      std::lock_guard lock(mu);
      ended = true;
    });
  }
  // Joins before closing, so the descriptor's number can't be reused while the thread still reads
  // from it. The join blocks until the read ends, so a test must bring each body to its end before
  // its reader goes out of scope.
  ~BodyReader() {
    if (thread.joinable()) thread.join();
    if (fd >= 0) ::close(fd);
  }
  std::string text() {
    std::lock_guard lock(mu);
    return got;
  }
  bool at_end() {
    std::lock_guard lock(mu);
    return ended;
  }
  // The page cancels its read: the socket closes under the transfer.
  void close() {
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown wakes a blocked read, which lets this join finish. The descriptor stays open
    // for the destructor, which then finds no thread left to join.
    thread.join();
  }
};

// A count that the test thread raises and a server thread waits for.
struct Progress {
  std::mutex mu;
  std::condition_variable cv;
  size_t seen = 0;
  void set(size_t n) {
    std::lock_guard lock(mu);
    seen = n;
    cv.notify_all();
  }
  // `seen` starts at 0, so waiting for 0 returns at once. False means that the count was not
  // reached within 5 s.
  bool wait_for(size_t n) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, 5s, [&] { return seen >= n; });
  }
};

TEST(HttpPlugin, ServerSentEventsReachThePageAsWrittenAndPromptly) {
  HttpApp h;
  // Declared before the server, and so destroyed after it, because the server's handler refers to
  // it.
  Progress progress;
  // The third event is cut inside the word "data", so a plugin that held bytes back until an event
  // was complete would never show the page the second write.
  const std::vector<std::string> writes = {"event: ping\ndata: 1\n\nevent: ping\ndata: 2\n\n", "event: ping\nda",
                                           "ta: 3\n\n"};
  LoopbackServer server([&](const ServerRequest&, ServerConnection& c) {
    c.begin_chunked(200, {{"Content-Type", "text/event-stream"}});
    for (size_t i = 0; i < writes.size(); ++i) {
      // The next write waits until the page has the previous one: a plugin that buffers stalls here.
      if (!progress.wait_for(i)) return;
      c.chunk(writes[i]);
    }
    c.end_chunks();
  });
  auto rid = h.call("fetch", {{"method", "GET"},
                              {"url", server.url("/api/v1/sync/events")},
                              {"headers", json::array({json::array({"Accept", "text/event-stream"})})}});
  ASSERT_TRUE(rid) << rid.error().value;
  auto head = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_TRUE(head) << head.error().value;
  EXPECT_EQ((*head)["status"], 200);
  std::optional<Answer> ended;
  h.read_body(*rid, kChannel, ended);
  BodyReader other(app_body_pipes(h.app)->claim("quick-memo", kChannel));  // another view asks for the same channel
  BodyReader page(app_body_pipes(h.app)->claim("main", kChannel));
  std::string expected;
  for (size_t i = 0; i < writes.size(); ++i) {
    expected += writes[i];
    ASSERT_TRUE(h.wait([&] { return page.text() == expected; }, 5s)) << "write " << i << ": " << page.text();
    // Releases the server's next write: after write 0 has reached the page the count becomes 1,
    // which is what the handler waits for before it sends write 1.
    progress.set(i + 1);
  }
  ASSERT_TRUE(h.wait([&] { return ended.has_value() && page.at_end(); }, 5s));
  ASSERT_TRUE(*ended) << ended->error().value;
  EXPECT_EQ(**ended, nullptr);
  EXPECT_EQ(page.text(), expected);
  EXPECT_EQ(other.text(), "") << "a body reaches the calling view only";
  EXPECT_FALSE(other.at_end());
  app_body_pipes(h.app)->forget("quick-memo");  // as a page that goes away: the waiting read ends
  EXPECT_TRUE(h.wait([&] { return other.at_end(); }, 5s));
}

TEST(HttpPlugin, BinaryBodiesRoundTripAndSetCookieStaysRaw) {
  HttpApp h;
  LoopbackServer server([](const ServerRequest& req, ServerConnection& c) {
    c.respond(200,
              {{"Content-Type", "application/proto"},
               {"Set-Cookie", "a=1; Path=/"},
               {"Set-Cookie", "lumbrel_refresh=r2; Path=/; HttpOnly"}},
              req.body);
  });
  std::vector<std::uint8_t> body;
  // Since 31 is odd, the first 256 bytes take every value once, zero included. The shifted term
  // changes each later block of 256: byte 0 is 0, byte 256 is 1. The pattern repeats only after
  // 65536 bytes, so most lost or swapped pieces would show in the comparison.
  for (int i = 0; i < 300000; ++i) body.push_back(static_cast<std::uint8_t>((i * 31) ^ (i >> 8)));
  auto rid = h.call("fetch", {{"method", "POST"},
                              {"url", server.url("/lumbrel.api.v1.AuthService/RefreshToken")},
                              {"headers", json::array({json::array({"Content-Type", "application/proto"})})},
                              {"body", to_base64(body)}});
  ASSERT_TRUE(rid);
  auto head = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_TRUE(head);
  // Collected in the order of the head's list, so the comparison checks that the two cookies are
  // neither joined nor reordered.
  json cookies = json::array();
  for (const auto& pair : (*head)["headers"])
    if (pair[0] == "Set-Cookie") cookies.push_back(pair[1]);
  EXPECT_EQ(cookies, json({"a=1; Path=/", "lumbrel_refresh=r2; Path=/; HttpOnly"}));
  std::optional<Answer> ended;
  BodyReader page(app_body_pipes(h.app)->claim("main", kChannel));  // the page's request may come first
  h.read_body(*rid, kChannel, ended);
  ASSERT_TRUE(h.wait([&] { return ended.has_value() && page.at_end(); }, 5s));
  ASSERT_TRUE(*ended) << ended->error().value;
  EXPECT_EQ(**ended, nullptr);
  EXPECT_EQ(page.text(), std::string(body.begin(), body.end()));
  EXPECT_EQ(h.call("fetch_read_body", {{"rid", *rid}, {"channel", kChannel}}).error().value, "unknown request")
      << "a finished request is gone";
}

TEST(HttpPlugin, ABodyThatBreaksOffIsAFailureNotAnEnd) {
  HttpApp h;
  // Without `end_chunks` the chunked body lacks its terminating chunk, which is how the client can
  // tell a break from an end.
  LoopbackServer server([](const ServerRequest&, ServerConnection& c) {
    c.begin_chunked(200, {});
    c.chunk("the first half");  // and the connection closes
  });
  auto rid = h.call("fetch", {{"method", "GET"}, {"url", server.url("/broken")}});
  ASSERT_TRUE(h.call("fetch_send", {{"rid", *rid}}));
  std::optional<Answer> ended;
  h.read_body(*rid, kChannel, ended);
  BodyReader page(app_body_pipes(h.app)->claim("main", kChannel));
  ASSERT_TRUE(h.wait([&] { return ended.has_value() && page.at_end(); }, 5s));
  // What arrived before the break is still delivered; the failure comes on top of it, in the
  // answer.
  EXPECT_EQ(page.text(), "the first half");
  ASSERT_FALSE(*ended);
  EXPECT_TRUE(ended->error().value.get<std::string>().starts_with("send request: ")) << ended->error().value;
}

TEST(HttpPlugin, CancelStopsTheTransferWhereverItIs) {
  HttpApp h;
  // These outlive the server, whose handler refers to them, because they are declared before it.
  std::atomic<bool> server_done{false}, cancelled{false};
  std::mutex hold_mu;
  std::condition_variable hold_cv;
  bool release_head = false;
  LoopbackServer server([&](const ServerRequest& req, ServerConnection& c) {
    if (req.target == "/slow-head") {
      std::unique_lock lock(hold_mu);
      hold_cv.wait_for(lock, 5s, [&] { return release_head; });
      return;
    }
    c.begin_chunked(200, {});
    const std::string block(64 * 1024, 'x');
    c.chunk(block);
    // The 10 s limit is longer than the 5 s the test waits for `server_done`. If the transfer went
    // on after the cancel, the writes below would still be succeeding when the test gives up, and
    // it would fail.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!cancelled && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    while (std::chrono::steady_clock::now() < until && c.chunk(block)) {
    }
    server_done = true;
  });

  // In the middle of the body: the page cancels it, or closes its reader.
  for (bool by_command : {true, false}) {
    // Both rounds share these flags, so they are reset before the new request can reach the
    // handler.
    server_done = cancelled = false;
    auto rid = h.call("fetch", {{"method", "GET"}, {"url", server.url("/endless")}});
    ASSERT_TRUE(h.call("fetch_send", {{"rid", *rid}}));
    std::optional<Answer> ended;
    h.read_body(*rid, kChannel, ended);
    BodyReader page(app_body_pipes(h.app)->claim("main", kChannel));
    // Waits for the first block, so that the cancel really falls in the middle of a body.
    ASSERT_TRUE(h.wait([&] { return !page.text().empty(); }, 5s));
    if (by_command) ASSERT_TRUE(h.call("fetch_cancel_body", {{"rid", *rid}}));
    else page.close();
    // Set only after the cancel, so the server's further writes test whether the connection is
    // gone.
    cancelled = true;
    EXPECT_TRUE(h.wait([&] { return server_done.load(); }, 5s)) << "the server could still write, " << by_command;
    ASSERT_TRUE(h.wait([&] { return ended.has_value() && page.at_end(); }, 5s)) << by_command;
    EXPECT_EQ(ended->error().value, "request cancelled");
  }

  // While the head is awaited: the waiting fetch_send is refused.
  auto slow = h.call("fetch", {{"method", "GET"}, {"url", server.url("/slow-head")}});
  std::optional<Answer> sent;
  Call send_call{.command = "plugin:http|fetch_send",
                 .window = "main",
                 .webview = "main",
                 .origin = "app://main",
                 .args = {{"rid", *slow}}};
  // Dispatched rather than awaited, because the test must go on to cancel while this answer is
  // still pending.
  h.app.dispatch(send_call, Responder([&](Answer a) { h.app.post_main([&, a] { sent = a; }); }));
  // Never true, so this pumps for the full 100 ms and gives the request time to reach the wait for
  // its head.
  h.wait([] { return false; }, 100ms);
  ASSERT_TRUE(h.call("fetch_cancel", {{"rid", *slow}}));
  ASSERT_TRUE(h.wait([&] { return sent.has_value(); }, 5s));
  EXPECT_EQ(sent->error().value, "request cancelled");
  {
    std::lock_guard lock(hold_mu);
    release_head = true;
  }
  hold_cv.notify_all();

  // Before it was sent; and a cancel of what is already gone is no failure.
  auto early = h.call("fetch", {{"method", "GET"}, {"url", server.url("/never")}});
  ASSERT_TRUE(h.call("fetch_cancel", {{"rid", *early}}));
  EXPECT_EQ(h.call("fetch_send", {{"rid", *early}}).error().value, "unknown request");
  EXPECT_TRUE(h.call("fetch_cancel", {{"rid", *early}}));
}

TEST(HttpPlugin, RefusalsAndRequestsOfOtherViews) {
  HttpApp h;
  for (const char* url : {"ws://127.0.0.1:47800/api/v1/ai/stt/realtime", "file:///etc/passwd"})
    EXPECT_EQ(h.call("fetch", {{"method", "GET"}, {"url", url}}).error().value,
              std::string("url not allowed on the configured scope: ") + url);
  // The line break in the value would start a header of its own, "b: c". The refusal names the
  // header without repeating its value.
  EXPECT_EQ(h.call("fetch", {{"method", "GET"},
                             {"url", "http://127.0.0.1:1/"},
                             {"headers", json::array({json::array({"X-Token", "a\r\nb: c"})})}})
                .error()
                .value,
            "invalid header value: X-Token");
  EXPECT_EQ(h.call("fetch", {{"method", "GET"},
                             {"url", "http://127.0.0.1:1/"},
                             {"headers", json::array({json::array({"X-Only-Name"})})}})
                .error()
                .value,
            "invalid args `headers` for command `fetch`: expected a sequence of [name, value] pairs");
  EXPECT_EQ(
      h.call("fetch", {{"method", "POST"}, {"url", "http://127.0.0.1:1/"}, {"body", "not base64!"}}).error().value,
      "invalid args `body` for command `fetch`: decode base64: invalid text");

  // `fetch` only registers the request and connects to nothing, so it succeeds even for port 1;
  // the failed connection comes out in the `fetch_send` at the end of this test.
  auto rid = h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}});
  ASSERT_TRUE(rid);
  // Another view gets the same answer as for a rid that doesn't exist, and its attempt leaves the
  // request usable for "main".
  EXPECT_EQ(h.call("fetch_send", {{"rid", *rid}}, "quick-memo").error().value, "unknown request");
  auto left = h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}}, "quick-memo");
  ASSERT_TRUE(left);
  ASSERT_TRUE(h.app.window("quick-memo")->navigate("index.html#/quick-memo"));
  EXPECT_EQ(h.call("fetch_send", {{"rid", *left}}, "quick-memo").error().value, "unknown request")
      << "a page that is gone takes its requests along";
  EXPECT_EQ(h.call("fetch_read_body", {{"rid", *rid}, {"channel", kChannel}}).error().value,
            "response body not available");
  // No head has arrived here either, so this answer shows that the channel is checked before the
  // body's availability. Neither refusal uses up the request, which is still sent below.
  EXPECT_EQ(h.call("fetch_read_body", {{"rid", *rid}, {"channel", "../../index.html"}}).error().value,
            "read body: invalid channel");
  auto refused = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().value.get<std::string>().starts_with("send request: ")) << refused.error().value;
}

}  // namespace
}  // namespace shell::http
