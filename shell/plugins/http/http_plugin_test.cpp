#include "shell/plugins/http/http_plugin.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "shell/core/base64.hpp"
#include "shell/core/testing/loopback_http.hpp"
#include "shell/fake/fake_app.hpp"

namespace shell::http {
namespace {

using nlohmann::json;
using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;
using namespace std::chrono_literals;

const Scope kHttpScope{{{{"url", "http://*:*"}}, {{"url", "https://*:*"}}}, {}};

// The application with the HTTP plugin, its commands granted as the main windows have them.
struct HttpApp {
  FakeApp app;
  HttpApp() {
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
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      app.pump_until(done, 5ms);
    }
    return true;
  }
  Answer call(const std::string& command, json args, const std::string& window = "main") {
    return app.call("plugin:http|" + command, std::move(args), window);
  }
  // The messages that the view received on `channel`, in order.
  std::vector<json> channel(const std::string& view, const std::string& channel) {
    std::vector<json> out;
    for (const auto& m : app.events(view))
      if (m["event"] == "channel:" + channel) out.push_back(m["payload"]);
    return out;
  }
  std::vector<std::string> pieces(const std::string& view, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& m : channel(view, name))
      if (m.contains("data")) {
        auto bytes = from_base64(m["data"].get<std::string>());
        out.emplace_back(bytes->begin(), bytes->end());
      }
    return out;
  }
  bool ended(const std::string& view, const std::string& name) {
    auto msgs = channel(view, name);
    return !msgs.empty() && (msgs.back().contains("end") || msgs.back().contains("error"));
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
  bool wait_for(size_t n) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, 5s, [&] { return seen >= n; });
  }
};

TEST(HttpPlugin, ServerSentEventsReachThePageAsWrittenAndPromptly) {
  HttpApp h;
  Progress progress;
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
  auto rid = h.call("fetch", {{"method", "GET"}, {"url", server.url("/api/v1/sync/events")},
                               {"headers", json::array({json::array({"Accept", "text/event-stream"})})}});
  ASSERT_TRUE(rid) << rid.error().value;
  auto head = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_TRUE(head) << head.error().value;
  EXPECT_EQ((*head)["status"], 200);
  ASSERT_TRUE(h.call("fetch_read_body", {{"rid", *rid}, {"channel", "doorbell"}}));
  for (size_t i = 1; i <= writes.size(); ++i) {
    ASSERT_TRUE(h.wait([&] { return h.pieces("main", "doorbell").size() >= i; }, 5s)) << "piece " << i;
    progress.set(i);
  }
  ASSERT_TRUE(h.wait([&] { return h.ended("main", "doorbell"); }, 5s));
  EXPECT_EQ(h.pieces("main", "doorbell"), writes);
  EXPECT_EQ(h.channel("main", "doorbell").back(), json({{"end", true}}));
  EXPECT_TRUE(h.channel("quick-memo", "doorbell").empty()) << "a channel reaches the calling view only";
}

TEST(HttpPlugin, BinaryBodiesRoundTripAndSetCookieStaysRaw) {
  HttpApp h;
  LoopbackServer server([](const ServerRequest& req, ServerConnection& c) {
    c.respond(200, {{"Content-Type", "application/proto"}, {"Set-Cookie", "a=1; Path=/"},
                    {"Set-Cookie", "lumbrel_refresh=r2; Path=/; HttpOnly"}},
              req.body);
  });
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 300000; ++i) body.push_back(static_cast<std::uint8_t>((i * 31) ^ (i >> 8)));
  auto rid = h.call("fetch", {{"method", "POST"}, {"url", server.url("/lumbrel.api.v1.AuthService/RefreshToken")},
                               {"headers", json::array({json::array({"Content-Type", "application/proto"})})}, {"body", to_base64(body)}});
  ASSERT_TRUE(rid);
  auto head = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_TRUE(head);
  json cookies = json::array();
  for (const auto& pair : (*head)["headers"])
    if (pair[0] == "Set-Cookie") cookies.push_back(pair[1]);
  EXPECT_EQ(cookies, json({"a=1; Path=/", "lumbrel_refresh=r2; Path=/; HttpOnly"}));
  ASSERT_TRUE(h.call("fetch_read_body", {{"rid", *rid}, {"channel", "b"}}));
  ASSERT_TRUE(h.wait([&] { return h.ended("main", "b"); }, 5s));
  std::string got;
  for (const auto& p : h.pieces("main", "b")) got += p;
  EXPECT_EQ(got, std::string(body.begin(), body.end()));
  EXPECT_EQ(h.call("fetch_read_body", {{"rid", *rid}, {"channel", "b"}}).error().value, "unknown request")
      << "a finished request is gone";
}

TEST(HttpPlugin, CancelStopsTheTransferWhereverItIs) {
  HttpApp h;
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
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!cancelled && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    while (std::chrono::steady_clock::now() < until && c.chunk(block)) {
    }
    server_done = true;
  });

  // In the middle of the body.
  auto rid = h.call("fetch", {{"method", "GET"}, {"url", server.url("/endless")}});
  ASSERT_TRUE(h.call("fetch_send", {{"rid", *rid}}));
  ASSERT_TRUE(h.call("fetch_read_body", {{"rid", *rid}, {"channel", "e"}}));
  ASSERT_TRUE(h.wait([&] { return !h.pieces("main", "e").empty(); }, 5s));
  ASSERT_TRUE(h.call("fetch_cancel_body", {{"rid", *rid}}));
  cancelled = true;
  EXPECT_TRUE(h.wait([&] { return server_done.load(); }, 5s)) << "the server could still write";
  h.wait([] { return false; }, 100ms);
  EXPECT_FALSE(h.ended("main", "e")) << "nothing more on a cancelled channel";

  // While the head is awaited: the waiting fetch_send is refused.
  auto slow = h.call("fetch", {{"method", "GET"}, {"url", server.url("/slow-head")}});
  std::optional<Answer> sent;
  Call send_call{.command = "plugin:http|fetch_send", .window = "main", .webview = "main", .origin = "app://main",
                 .args = {{"rid", *slow}}};
  h.app.dispatch(send_call, Responder([&](Answer a) { h.app.post_main([&, a] { sent = a; }); }));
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
  EXPECT_EQ(h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}, {"headers", json::array({json::array({"X-Token", "a\r\nb: c"})})}})
                .error()
                .value,
            "invalid header value: X-Token");
  EXPECT_EQ(h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}, {"headers", json::array({json::array({"X-Only-Name"})})}})
                .error()
                .value,
            "invalid args `headers` for command `fetch`: expected a sequence of [name, value] pairs");
  EXPECT_EQ(h.call("fetch", {{"method", "POST"}, {"url", "http://127.0.0.1:1/"}, {"body", "not base64!"}}).error().value,
            "invalid args `body` for command `fetch`: decode base64: invalid text");

  auto rid = h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}});
  ASSERT_TRUE(rid);
  EXPECT_EQ(h.call("fetch_send", {{"rid", *rid}}, "quick-memo").error().value, "unknown request");
  auto left = h.call("fetch", {{"method", "GET"}, {"url", "http://127.0.0.1:1/"}}, "quick-memo");
  ASSERT_TRUE(left);
  ASSERT_TRUE(h.app.window("quick-memo")->navigate("index.html#/quick-memo"));
  EXPECT_EQ(h.call("fetch_send", {{"rid", *left}}, "quick-memo").error().value, "unknown request")
      << "a page that is gone takes its requests along";
  auto refused = h.call("fetch_send", {{"rid", *rid}});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().value.get<std::string>().starts_with("send request: ")) << refused.error().value;
}

}  // namespace
}  // namespace shell::http
