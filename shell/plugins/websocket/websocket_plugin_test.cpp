/*
 * Drives the plugin through a fake app against a real WebSocket server in the same process.
 * EchoServer runs libsoup's server on its own thread and shares the handshake data under mu_;
 * SocketApp makes the calls and collects the events per view. The tests follow frames out and
 * back, a close from either end, and the refusals. In each test the server is declared first, so
 * it is destroyed after the app that connects to it.
 */
#include "shell/plugins/websocket/websocket_plugin.hpp"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include "shell/fake/fake_app.hpp"

namespace shell::websocket {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A loopback echo server on SoupServer, on its own thread and main context. It echoes every frame;
// the text "bye" makes it close with 4001 "bye". It remembers the last handshake's request: the
// client may see the socket open before the server's handler has run, so readers wait for it.
class EchoServer {
 public:
  // The thread starts in the body, after all members are built, so it can use those declared below
  // thread_. Waiting for the port means url() can be used once the constructor returns.
  EchoServer() {
    std::promise<int> port;
    thread_ = std::thread([this, &port] {
      g_main_context_push_thread_default(context_);
      server_ = soup_server_new(nullptr, nullptr);
      soup_server_add_websocket_handler(server_, "/echo", nullptr, nullptr, on_socket, this, nullptr);
      GError* error = nullptr;
      // Port 0 lets the system choose a free one, which is read back from the server's URI list;
      // an empty list gives 0.
      soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
      GSList* uris = soup_server_get_uris(server_);
      port.set_value(uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0);
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
      g_main_loop_run(loop_);
      for (auto* c : sockets_) g_object_unref(c);
      g_object_unref(server_);
      g_main_context_pop_thread_default(context_);
    });
    port_ = port.get_future().get();
  }
  ~EchoServer() {
    g_main_context_invoke(
        context_,
        [](gpointer l) {
          g_main_loop_quit(static_cast<GMainLoop*>(l));
          return G_SOURCE_REMOVE;
        },
        loop_);
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  std::string url(const std::string& rest = "/echo") const { return "ws://127.0.0.1:" + std::to_string(port_) + rest; }
  std::string header_seen(const char* name) {
    std::unique_lock lock(mu_);
    // handshakes_ is never reset, so only the first handshake is waited for. After 30 seconds
    // without one the result is empty, and a test that expects a value fails instead of hanging.
    handshake_seen_.wait_for(lock, 30s, [this] { return handshakes_ > 0; });
    auto it = headers_.find(name);
    return it == headers_.end() ? "" : it->second;
  }
  std::string query_seen() {
    std::unique_lock lock(mu_);
    handshake_seen_.wait_for(lock, 30s, [this] { return handshakes_ > 0; });
    return query_;
  }

 private:
  static void on_socket(SoupServer*, SoupServerMessage* msg, const char*, SoupWebsocketConnection* conn,
                        gpointer self) {
    auto* s = static_cast<EchoServer*>(self);
    {
      std::lock_guard lock(s->mu_);
      SoupMessageHeaders* h = soup_server_message_get_request_headers(msg);
      // Only this header is recorded, so header_seen returns an empty text for other names.
      if (const char* v = soup_message_headers_get_one(h, "X-Test-Token")) s->headers_["X-Test-Token"] = v;
      const char* q = g_uri_get_query(soup_server_message_get_uri(msg));
      s->query_ = q ? q : "";
      ++s->handshakes_;
    }
    s->handshake_seen_.notify_all();
    // The extra reference keeps the connection alive after this handler returns; the thread drops
    // it once its loop has ended.
    s->sockets_.push_back(SOUP_WEBSOCKET_CONNECTION(g_object_ref(conn)));
    g_signal_connect(conn, "message", G_CALLBACK(+[](SoupWebsocketConnection* c, gint type, GBytes* m, gpointer) {
                       gsize n = 0;
                       const char* p = static_cast<const char*>(g_bytes_get_data(m, &n));
                       // Only a text frame triggers the close; the same three bytes sent as binary
                       // are echoed.
                       if (type == SOUP_WEBSOCKET_DATA_TEXT && std::string_view(p, n) == "bye")
                         return soup_websocket_connection_close(c, 4001, "bye");
                       soup_websocket_connection_send_message(c, static_cast<SoupWebsocketDataType>(type), m);
                     }),
                     nullptr);
  }

  GMainContext* context_ = g_main_context_new();
  // Needs context_, so it must stay declared after it.
  GMainLoop* loop_ = g_main_loop_new(context_, FALSE);
  SoupServer* server_ = nullptr;
  std::vector<SoupWebsocketConnection*> sockets_;  // the server's thread only
  std::thread thread_;
  int port_ = 0;
  std::mutex mu_;
  std::map<std::string, std::string> headers_;
  std::string query_;
  int handshakes_ = 0;
  std::condition_variable handshake_seen_;
};

struct SocketApp {
  FakeApp app;
  // Both views get the same grants, so a refusal for quick-memo in the tests comes from socket
  // ownership, not from a missing permission.
  explicit SocketApp(std::optional<Scope> scope = {}) {
    for (const char* c : {"connect", "send"})
      app.allow(std::string("plugin:websocket|") + c, {"main", "quick-memo"}, scope);
    EXPECT_TRUE(app.add_plugin(std::make_unique<WebSocketPlugin>()));
    app.open({.label = "main"});
    app.open({.label = "quick-memo"});
  }
  Answer call(const std::string& command, json args, const std::string& window = "main") {
    return app.call("plugin:websocket|" + command, std::move(args), window);
  }
  std::vector<json> channel(const std::string& view, const std::string& name) {
    std::vector<json> out;
    for (const auto& m : app.events(view))
      if (m["event"] == "channel:" + name) out.push_back(m["payload"]);
    return out;
  }
  // Looks at the events of main only. The predicate never holds, so the count is checked again
  // after each short pump until 5 seconds have passed.
  bool wait_for(const std::string& name, size_t count) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (channel("main", name).size() < count) {
      if (std::chrono::steady_clock::now() >= until) return false;
      app.pump_until([] { return false; }, 5ms);
    }
    return true;
  }
};

TEST(WebSocketPlugin, TextAndBinaryFramesEchoToTheCallingViewOnly) {
  EchoServer server;
  SocketApp s;
  auto id = s.call(
      "connect",
      {{"url", server.url("/echo?access_token=secret")}, {"channel", "stt"}, {"headers", {{"X-Test-Token", "abc"}}}});
  ASSERT_TRUE(id) << id.error().value;
  EXPECT_EQ(server.header_seen("X-Test-Token"), "abc");
  EXPECT_EQ(server.query_seen(), "access_token=secret");
  ASSERT_TRUE(s.call("send", {{"id", *id}, {"message", {{"type", "Text"}, {"data", "{\"type\":\"start\"}"}}}}));
  // 127, 128 and 255 straddle the sign bit: read as signed chars, 128 would come back as -128.
  ASSERT_TRUE(s.call("send", {{"id", *id}, {"message", {{"type", "Binary"}, {"data", {0, 1, 127, 128, 255}}}}}));
  ASSERT_TRUE(s.wait_for("stt", 2));
  EXPECT_EQ(s.channel("main", "stt"), (std::vector<json>{{{"type", "Text"}, {"data", "{\"type\":\"start\"}"}},
                                                         {{"type", "Binary"}, {"data", {0, 1, 127, 128, 255}}}}));
  EXPECT_TRUE(s.channel("quick-memo", "stt").empty());
  // The id is live, but its entry belongs to main, so send answers as for an unknown id.
  EXPECT_EQ(s.call("send", {{"id", *id}, {"message", {{"type", "Text"}, {"data", "x"}}}}, "quick-memo").error().value,
            "unknown connection");

  // Navigation makes the plugin call forget_view, so main's own id must be unknown afterwards.
  ASSERT_TRUE(s.app.window("main")->navigate("index.html"));
  EXPECT_EQ(s.call("send", {{"id", *id}, {"message", {{"type", "Text"}, {"data", "x"}}}}).error().value,
            "unknown connection")
      << "a page that is gone takes its sockets along";
}

TEST(WebSocketPlugin, CloseFromEitherSide) {
  EchoServer server;
  SocketApp s;
  auto ours = s.call("connect", {{"url", server.url()}, {"channel", "a"}});
  ASSERT_TRUE(ours);
  ASSERT_TRUE(
      s.call("send", {{"id", *ours}, {"message", {{"type", "Close"}, {"data", {{"code", 1000}, {"reason", ""}}}}}}));
  ASSERT_TRUE(s.wait_for("a", 1));
  EXPECT_EQ(s.channel("main", "a").back(), json({{"type", "Close"}, {"data", {{"code", 1000}, {"reason", ""}}}}));
  // closed() erases the entry before it emits Close, so once that event is here this send must
  // find no socket.
  EXPECT_EQ(s.call("send", {{"id", *ours}, {"message", {{"type", "Text"}, {"data", "late"}}}}).error().value,
            "unknown connection");

  auto theirs = s.call("connect", {{"url", server.url()}, {"channel", "b"}});
  ASSERT_TRUE(theirs);
  // The server closes in answer to this text, so no echo comes and the first event is the Close.
  ASSERT_TRUE(s.call("send", {{"id", *theirs}, {"message", {{"type", "Text"}, {"data", "bye"}}}}));
  ASSERT_TRUE(s.wait_for("b", 1));
  EXPECT_EQ(s.channel("main", "b").back(), json({{"type", "Close"}, {"data", {{"code", 4001}, {"reason", "bye"}}}}));
}

TEST(WebSocketPlugin, RefusedUrlsNameNoQuery) {
  EchoServer server;
  SocketApp open;
  EXPECT_EQ(open.call("connect", {{"url", "https://127.0.0.1/x?access_token=secret"}, {"channel", "c"}}).error().value,
            "url not allowed on the configured scope: https://127.0.0.1/x");
  // This URL is admitted and fails in the connect callback. What follows the prefix is the
  // library's error text, so only the prefix is checked.
  auto refused = open.call("connect", {{"url", "ws://127.0.0.1:1/echo"}, {"channel", "c"}});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().value.get<std::string>().starts_with("connect: ")) << refused.error().value;
  // No socket 99 was opened, yet the answer is about the type, since the message is read first.
  EXPECT_EQ(open.call("send", {{"id", 99}, {"message", {{"type", "Ping"}}}}).error().value,
            "invalid args `message` for command `send`: unknown message type `Ping`");

  // A non-empty allow list replaces the catch-all entry, so the loopback URL is refused; the path
  // stays in the answer, the query does not.
  SocketApp scoped(Scope{{{{"url", "wss://stt.quilvane.invalid/*"}}}, {}});
  EXPECT_EQ(scoped.call("connect", {{"url", server.url("/echo?access_token=secret")}, {"channel", "c"}}).error().value,
            "url not allowed on the configured scope: " + server.url("/echo"));
}

}  // namespace
}  // namespace shell::websocket
