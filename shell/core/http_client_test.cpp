/*
 * Runs a real HttpClient against loopback servers in the same process, so the checks cover what
 * crosses a socket and the order in which callbacks report it. Streaming tests call start, wait
 * for the head, then call stream, while a Recorder gathers callbacks from the client's thread. The
 * others use the blocking fetch, often with a handler that echoes the request so that the response
 * shows what was sent. The proxy choice and the header check are also called directly. The fixture
 * clears the proxy variables around its tests, since a leftover one could divert loopback
 * requests.
 */
#include "shell/core/http_client.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/core/testing/loopback_http.hpp"

namespace shell {
namespace {

using testing::LoopbackServer;
using testing::ServerConnection;
using testing::ServerRequest;
using namespace std::chrono_literals;

// What one transfer reported, with waits that give up after a few seconds.
struct Recorder {
  // Guards `head`, `pieces` and `end`: the client's thread writes them while the test or a server
  // handler waits on them.
  std::mutex mu;
  std::condition_variable cv;
  // Empty until the callback has run; the Result inside then tells success from failure. So
  // `head.has_value()` asks whether anything was reported, and `head->has_value()` whether it was
  // a head.
  std::optional<Result<HttpHead>> head;
  // One entry for each `on_data` call, never joined, so a test can check where the pieces were
  // cut.
  std::vector<std::string> pieces;
  std::optional<Result<void>> end;

  // The callbacks capture `this`, so the recorder must stay alive until its transfer has ended or
  // the client is destroyed.
  HttpStream stream() {
    return HttpStream{
        .on_head = [this](Result<HttpHead> h) { update([&] { head = std::move(h); }); },
        .on_data =
            [this](std::span<const std::uint8_t> b) { update([&] { pieces.emplace_back(b.begin(), b.end()); }); },
        .on_end = [this](Result<void> r) { update([&] { end = std::move(r); }); },
    };
  }
  template <class F>
  void update(F f) {
    // Changing the state under the lock keeps a waiter from missing the notification between
    // testing its predicate and going to sleep.
    std::lock_guard lock(mu);
    f();
    cv.notify_all();
  }
  template <class P>
  bool wait(P pred, std::chrono::milliseconds limit = 5000ms) {
    // The predicate runs with `mu` held, so it reads the fields directly; calling piece_count()
    // from it would lock `mu` twice. The answer is false when the predicate still fails at the
    // limit.
    std::unique_lock lock(mu);
    return cv.wait_for(lock, limit, pred);
  }
  size_t piece_count() {
    std::lock_guard lock(mu);
    return pieces.size();
  }
};

std::string text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The first match, ignoring case. An absent header gives "", the same as an empty one. Lengths are
// compared first because strncasecmp stops at the length of `name` and would otherwise take
// "content-type-x" for "content-type".
std::string header_of(const HttpHead& head, std::string_view name) {
  for (const auto& h : head.headers)
    if (h.name.size() == name.size() && strncasecmp(h.name.c_str(), name.data(), name.size()) == 0) return h.value;
  return {};
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(v);
  }
  // Clears what a test put in the environment, which later tests in this process would otherwise
  // inherit.
  void TearDown() override { SetUp(); }
};

TEST_F(HttpClientTest, ServerSentEventsArriveAsWrittenAndPromptly) {
  // Declared before the server and the client, so it is destroyed after both, which hold
  // references to it.
  Recorder rec;
  // Two events in one write are expected back as one piece: the client does not cut the body at
  // event boundaries.
  const std::string two_events = "event: ping\ndata: 1\n\nevent: ping\ndata: 2\n\n";
  // The cut falls inside the word "data", so the client must hand over half an event instead of
  // waiting for the blank line that completes it.
  const std::string split_a = "event: ping\nda", split_b = "ta: 3\n\n";
  LoopbackServer server([&](const ServerRequest& req, ServerConnection& c) {
    EXPECT_EQ(req.header("accept"), "text/event-stream");
    c.begin_chunked(200, {{"Content-Type", "text/event-stream"}});
    // Each write waits until the client has seen the one before: a client that holds data back
    // (or the head until a first event) stalls here and the test fails.
    if (!rec.wait([&] { return rec.head.has_value(); })) return;
    c.chunk(two_events);
    if (!rec.wait([&] { return rec.pieces.size() == 1; })) return;
    c.chunk(split_a);
    if (!rec.wait([&] { return rec.pieces.size() == 2; })) return;
    c.chunk(split_b);
    c.end_chunks();
  });
  HttpClient client;
  const auto id =
      client.start({.url = server.url("/events"), .headers = {{"Accept", "text/event-stream"}}}, rec.stream());
  ASSERT_TRUE(rec.wait([&] { return rec.head.has_value(); }));
  ASSERT_TRUE(rec.head->has_value());
  EXPECT_EQ((*rec.head)->status, 200);
  EXPECT_EQ(header_of(**rec.head, "content-type"), "text/event-stream");
  // The server waits only for the head, so it may have written the first events already; they are
  // held until this call.
  client.stream(id);
  ASSERT_TRUE(rec.wait([&] { return rec.end.has_value(); }));
  EXPECT_TRUE(rec.end->has_value());
  EXPECT_EQ(rec.pieces, (std::vector<std::string>{two_events, split_a, split_b}));
}

// Observes the cancel from the server's side: once the client drops the connection, a chunk can no
// longer be written and the handler's loop ends.
TEST_F(HttpClientTest, CancelMidBodyStopsTheTransfer) {
  Recorder rec;
  std::atomic<bool> server_done{false};
  LoopbackServer server([&](const ServerRequest&, ServerConnection& c) {
    c.begin_chunked(200, {});
    const std::string block(64 * 1024, 'x');
    // Bounds the handler even if the cancel has no effect. Ten seconds outlast the five the test
    // waits below, so a cancel that failed shows as `server_done` still false.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until && c.chunk(block)) {
    }
    server_done = true;
  });
  HttpClient client;
  const auto id = client.start({.url = server.url("/endless")}, rec.stream());
  ASSERT_TRUE(rec.wait([&] { return rec.head.has_value(); }));
  client.stream(id);
  ASSERT_TRUE(rec.wait([&] { return !rec.pieces.empty(); }));
  client.cancel(id);
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!server_done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(server_done) << "the server could still write after the cancel";
  // Counted only after the server has seen the connection go; a count unchanged 100 ms later shows
  // that no piece arrives late.
  const size_t seen = rec.piece_count();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(rec.piece_count(), seen);
  // A cancelled transfer is not reported as ended, neither as a success nor as a failure.
  EXPECT_FALSE(rec.end.has_value());
}

TEST_F(HttpClientTest, BinaryBodyRoundTripsByteForByte) {
  LoopbackServer server([](const ServerRequest& req, ServerConnection& c) {
    c.respond(200,
              {{"Content-Type", "application/octet-stream"},
               {"X-Method", req.method},
               {"X-Request-Type", req.header("content-type")}},
              req.body);
  });
  std::vector<std::uint8_t> body;
  // Builds 1 MiB (4096 rounds of 256). As 7 is odd, a round holds each byte value once, and the
  // next round is shifted by one: 0, 7, 14 and then 1, 8, 15. A lost or altered byte, NUL and line
  // ends included, breaks the comparison.
  for (int round = 0; round < 4096; ++round)
    for (int b = 0; b < 256; ++b) body.push_back(static_cast<std::uint8_t>((b * 7 + round) & 0xff));
  HttpClient client;
  for (const char* method : {"POST", "PUT"}) {
    auto r = client.fetch({.method = method, .url = server.url("/echo"), .body = body});
    ASSERT_TRUE(r) << r.error().text;
    EXPECT_EQ(r->body, body);
    EXPECT_EQ(header_of(r->head, "x-method"), method);
    // libcurl by itself labels a POST body as a URL-encoded form, so the empty value shows that
    // this default is suppressed.
    EXPECT_EQ(header_of(r->head, "x-request-type"), "") << "no content type is made up for plain bytes";
  }
  // The length 3 is given because the literal starts with NUL; without it the string would be
  // empty.
  auto typed = client.fetch({.method = "POST",
                             .url = server.url("/echo"),
                             .headers = {{"Content-Type", "application/proto"}},
                             .body = bytes(std::string("\0\1\2", 3))});
  ASSERT_TRUE(typed);
  EXPECT_EQ(header_of(typed->head, "x-request-type"), "application/proto");
  EXPECT_EQ(typed->body, bytes(std::string("\0\1\2", 3)));
}

TEST(ProxyChoice, ReadsBothCasesLowerFirst) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    std::string scheme;
    ProxyChoice want;
  };
  // An empty lower-case variable falls through to the upper-case one (third row), and HTTPS_PROXY
  // does not serve "http", which then connects directly (last row).
  const std::vector<Case> cases = {
      {{{"HTTP_PROXY", "http://upper:1"}}, "http", {"http://upper:1", std::nullopt}},
      {{{"http_proxy", "http://lower:1"}, {"HTTP_PROXY", "http://upper:1"}}, "http", {"http://lower:1", std::nullopt}},
      {{{"http_proxy", ""}, {"HTTP_PROXY", "http://upper:1"}}, "http", {"http://upper:1", std::nullopt}},
      {{{"HTTPS_PROXY", "http://secure:1"}, {"HTTP_PROXY", "http://plain:1"}},
       "https",
       {"http://secure:1", std::nullopt}},
      {{{"ALL_PROXY", "socks5://all:1"}}, "https", {"socks5://all:1", std::nullopt}},
      {{{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", "localhost,.corp"}}, "http", {"http://p:1", "localhost,.corp"}},
      {{{"HTTPS_PROXY", "http://secure:1"}}, "http", {"", std::nullopt}},
  };
  for (const auto& c : cases) {
    // Stands in for the process environment, keeping unset (nullopt) apart from set but empty.
    auto lookup = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional(it->second);
    };
    // The first variable names the failing case, so a case needs at least one entry in `env`.
    EXPECT_EQ(proxy_for(c.scheme, lookup), c.want) << c.scheme << " " << c.env.begin()->first;
  }
}

TEST_F(HttpClientTest, UpperCaseHttpProxyIsHonouredAndNoProxyBypassesIt) {
  // A proxied plain HTTP request carries the whole URL as its target, so echoing the target proves
  // the route.
  LoopbackServer proxy(
      [](const ServerRequest& req, ServerConnection& c) { c.respond(200, {}, "proxied " + req.target); });
  LoopbackServer direct([](const ServerRequest&, ServerConnection& c) { c.respond(200, {}, "direct"); });
  ::setenv("HTTP_PROXY", proxy.url("").c_str(), 1);
  HttpClient client;
  // Names under ".invalid" never resolve, so an answer can only come through the proxy.
  auto via = client.fetch({.url = "http://quilvane.invalid/through?x=1"});
  ASSERT_TRUE(via) << via.error().text;
  EXPECT_EQ(text(via->body), "proxied http://quilvane.invalid/through?x=1");

  ::setenv("NO_PROXY", "127.0.0.1", 1);
  // The same client must notice NO_PROXY although it was set after the client was made. Had the
  // proxy been used, the body would start with "proxied".
  auto bypass = client.fetch({.url = direct.url("/")});
  ASSERT_TRUE(bypass) << bypass.error().text;
  EXPECT_EQ(text(bypass->body), "direct");
}

TEST_F(HttpClientTest, RedirectsKeepTheBearerTokenOnlyWithinTheOrigin) {
  std::mutex mu;
  std::map<std::string, std::string> auth_seen;  // target -> Authorization received
  // Keys combine server and path, as in "origin/final", because both servers get a request for
  // "/final". The lock covers handlers of two servers writing one map.
  auto record = [&](const std::string& where, const ServerRequest& req) {
    std::lock_guard lock(mu);
    auth_seen[where] = req.header("authorization");
  };
  LoopbackServer other([&](const ServerRequest& req, ServerConnection& c) {
    record("other" + req.target, req);
    c.respond(200, {}, "other");
  });
  LoopbackServer origin([&](const ServerRequest& req, ServerConnection& c) {
    record("origin" + req.target, req);
    // A relative Location must be resolved against the request's URL; `head.url` is checked below
    // for the full result.
    if (req.target == "/same") return (void)c.respond(307, {{"Location", "/final"}}, "");
    if (req.target == "/cross") return (void)c.respond(302, {{"Location", other.url("/final")}}, "");
    if (req.target == "/see-other") return (void)c.respond(303, {{"Location", "/method"}}, "");
    if (req.target == "/method") return (void)c.respond(200, {}, req.method + " " + std::to_string(req.body.size()));
    c.respond(200, {}, "origin");
  });
  HttpClient client;
  const HttpHeaders bearer = {{"Authorization", "Bearer secret"}};
  auto same = client.fetch({.url = origin.url("/same"), .headers = bearer});
  ASSERT_TRUE(same) << same.error().text;
  EXPECT_TRUE(same->head.redirected);
  EXPECT_EQ(same->head.url, origin.url("/final"));
  auto cross = client.fetch({.url = origin.url("/cross"), .headers = bearer});
  ASSERT_TRUE(cross) << cross.error().text;
  EXPECT_EQ(text(cross->body), "other");
  EXPECT_EQ(auth_seen["origin/final"], "Bearer secret");
  // Indexing the map also gives "" for a target never requested; the body "other" checked above
  // shows that this one was reached.
  EXPECT_EQ(auth_seen["other/final"], "");

  // A 303 turns the POST into a GET without its body, so the three bytes sent come back as "GET
  // 0".
  auto see_other = client.fetch({.method = "POST", .url = origin.url("/see-other"), .body = bytes("abc")});
  ASSERT_TRUE(see_other);
  EXPECT_EQ(text(see_other->body), "GET 0");
}

TEST_F(HttpClientTest, RawSetCookieHeadersAndTheCookieJar) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("quilvane-jar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto jar = dir / ".cookies";
  LoopbackServer server([](const ServerRequest& req, ServerConnection& c) {
    if (req.target == "/set")
      return (void)c.respond(
          200, {{"Set-Cookie", "a=1; Path=/"}, {"Set-Cookie", "lumbrel_refresh=xyz; Path=/; HttpOnly"}}, "");
    c.respond(200, {}, req.header("cookie"));
  });
  {
    // This client's scope ends before the jar is examined, so the file is read only once its
    // writer is gone.
    HttpClient client({.cookie_jar = jar});
    auto set = client.fetch({.url = server.url("/set")});
    ASSERT_TRUE(set);
    std::vector<std::string> cookies;
    // Collected by hand because header_of would return only the first of the two.
    for (const auto& h : set->head.headers)
      if (strcasecmp(h.name.c_str(), "set-cookie") == 0) cookies.push_back(h.value);
    EXPECT_EQ(cookies, (std::vector<std::string>{"a=1; Path=/", "lumbrel_refresh=xyz; Path=/; HttpOnly"}));
    auto echo = client.fetch({.url = server.url("/echo")});
    ASSERT_TRUE(echo);
    EXPECT_NE(text(echo->body).find("a=1"), std::string::npos);
  }
  struct stat st{};
  ASSERT_EQ(::stat(jar.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  std::stringstream saved;
  saved << std::ifstream(jar).rdbuf();
  EXPECT_NE(saved.str().find("lumbrel_refresh"), std::string::npos);
  {
    // Neither cookie has an expiry, yet a second client on the same file must still send them.
    HttpClient again({.cookie_jar = jar});
    auto echo = again.fetch({.url = server.url("/echo")});
    ASSERT_TRUE(echo);
    EXPECT_NE(text(echo->body).find("lumbrel_refresh=xyz"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(HttpClientTest, MultipartFormsCarryTextAndFileParts) {
  std::string seen_type, seen_body;
  LoopbackServer server([&](const ServerRequest& req, ServerConnection& c) {
    seen_type = req.header("content-type");
    seen_body = req.body;
    c.respond(200, {}, "");
  });
  HttpClient client;
  // The explicit length keeps the NUL and the byte after it, which shows that file parts are not
  // treated as C strings.
  const std::string png("\x89PNG\0\1", 6);
  auto r =
      client.fetch({.method = "POST",
                    .url = server.url("/upload"),
                    .form = {{.name = "note", .data = bytes("hello")},
                             {.name = "file", .data = bytes(png), .filename = "a.png", .content_type = "image/png"}}});
  ASSERT_TRUE(r) << r.error().text;
  EXPECT_TRUE(seen_type.starts_with("multipart/form-data; boundary=")) << seen_type;
  // The blank line directly after the disposition shows that a part without `content_type` gets no
  // Content-Type line.
  EXPECT_NE(seen_body.find("Content-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n"), std::string::npos);
  EXPECT_NE(seen_body.find("name=\"file\"; filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\n" + png),
            std::string::npos);
}

TEST_F(HttpClientTest, HeaderChecksRejectInjectionWithoutQuotingTheValue) {
  EXPECT_TRUE(check_header("X-Token", "abc def"));
  EXPECT_EQ(check_header("Bad Name", "v").error().text, "invalid header name: Bad Name");
  EXPECT_EQ(check_header("X-Token", "a\r\nX-Evil: 1").error().text, "invalid header value: X-Token");
  EXPECT_EQ(check_header("X-Token", std::string("a\0b", 3)).error().text, "invalid header value: X-Token");
  HttpClient client;
  // No server is needed: the header error must come before any connection attempt, whose failure
  // would read "send request: ...".
  auto r = client.fetch({.url = "http://127.0.0.1:9/", .headers = {{"X-Token", "a\nb"}}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "invalid header value: X-Token");
}

TEST_F(HttpClientTest, EmptyBodiesAndRefusedConnections) {
  LoopbackServer server([](const ServerRequest&, ServerConnection& c) { c.respond(204, {}, ""); });
  HttpClient client;
  Recorder rec;
  const auto id = client.start({.method = "DELETE", .url = server.url("/x")}, rec.stream());
  ASSERT_TRUE(rec.wait([&] { return rec.head.has_value(); }));
  EXPECT_EQ((*rec.head)->status, 204);
  // A response without a body goes through the same steps: `on_end` follows the request for the
  // body, with no `on_data` between.
  client.stream(id);
  ASSERT_TRUE(rec.wait([&] { return rec.end.has_value(); }));
  EXPECT_TRUE(rec.end->has_value());
  EXPECT_TRUE(rec.pieces.empty());

  // A server started and destroyed at once leaves a port number that nobody should be listening
  // on, so the connection is refused.
  const int port = [] {
    LoopbackServer gone([](const ServerRequest&, ServerConnection&) {});
    return gone.port();
  }();
  auto refused = client.fetch({.url = "http://127.0.0.1:" + std::to_string(port) + "/"});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().text.starts_with("send request: ")) << refused.error().text;
}

}  // namespace
}  // namespace shell
