// The sign-in windows and the WeChat QR view in the real program, on provider pages served on
// loopback (the default build's sign-in hosts): a redirect to the callback with a fragment, a script
// redirect, an error answer, an idle page. The callback address is cancelled before it loads, so
// the server never receives a request for it. The QR view lies over its box in main, strips the
// page down to the code on the chosen background, follows main when main moves and goes with a close.
#include <algorithm>
#include <mutex>
#include <regex>
#include <sstream>

#include "session_test_base.hpp"
#include "shell/core/testing/loopback_http.hpp"
#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;

// Apple's answer with a user whose first name is an empty string and last name "Li".
const char* const kAppleFragment =
    "#id_token=tok.en&state=S1&user=%7B%22name%22%3A%7B%22firstName%22%3A%22%22%2C%22lastName%22%3A%22Li%22%7D%7D";

class SignInWindowsE2E : public SessionTest {
 protected:
  SignInWindowsE2E()
      : SessionTest(QUILVANE_PATH), server_([this](const ServerRequest& r, ServerConnection& c) { serve(r, c); }) {}

  void serve(const ServerRequest& r, ServerConnection& c) {
    const std::string path = r.target.substr(0, r.target.find('?'));
    {
      std::lock_guard lock(mu_);
      paths_.push_back(path);
    }
    const std::vector<std::pair<std::string, std::string>> html = {{"Content-Type", "text/html; charset=utf-8"}};
    const auto page = [&](const std::string& body) {
      c.respond(200, html,
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>");
    };
    if (path == "/apple/redirect")
      c.respond(302, {{"Location", callback("/auth/apple-callback") + kAppleFragment}}, "");
    else if (path == "/apple/error")
      c.respond(302, {{"Location", callback("/auth/apple-callback") + "?error=user_cancelled_authorize"}}, "");
    else if (path == "/wechat/script")
      page("<script>setTimeout(() => { location.href = " +
           json(callback("/auth/wechat-login") + "?code=C%2B1&state=s1").dump() + "; }, 50);</script>");
    else if (path == "/idle") page("<p>Scan on your phone.</p>");
    else if (path == "/qr")
      page(
          "<style>body{background:rgb(0,0,255)}</style><h3>使用微信扫一扫登录</h3>"
          "<img src=\"/connect/qrcode.svg\" width=\"200\" height=\"200\">");
    else if (path == "/connect/qrcode.svg")
      c.respond(200, {{"Content-Type", "image/svg+xml"}},
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><rect width=\"200\" "
                "height=\"200\" fill=\"#000\"/></svg>");
    else c.respond(404, {}, "");
  }

  std::string callback(const std::string& path) const { return server_.url(path); }
  std::vector<std::string> paths() {
    std::lock_guard lock(mu_);
    return paths_;
  }
  void expect_no_callback_request() {
    for (const auto& p : paths()) EXPECT_FALSE(p.starts_with("/auth/")) << p;
  }

  // Starts a call whose answer lands in window[name] as {ok} or {rejected}.
  void start(const std::string& name, const std::string& cmd, const json& args) {
    EXPECT_EQ(
        run("window[" + json(name).dump() + "] = null; window.shellBridge.invoke(" + json(cmd).dump() + ", " +
            args.dump() + ").then(v => { window[" + json(name).dump() + "] = {ok: v === undefined ? null : v}; }," +
            " e => { window[" + json(name).dump() + "] = {rejected: e}; }); done(true);"),
        true);
  }
  json answer(const std::string& name) { return wait_for("window[" + json(name).dump() + "]"); }
  std::size_t handle_count() {
    auto handles = driver_->window_handles();
    return handles ? handles->size() : 0;
  }

  // The program's main window on the display and its place.
  std::string main_id() {
    std::string id;
    wait_until(
        [&] {
          std::istringstream ids(output_of("xdotool search --onlyvisible --name '^quilvane$' 2>/dev/null"));
          return static_cast<bool>(std::getline(ids, id));
        },
        30s);
    return id;
  }
  std::pair<int, int> place_of(const std::string& id) {
    std::istringstream shell(output_of("xdotool getwindowgeometry --shell " + id));
    int x = 0, y = 0;
    for (std::string line; std::getline(shell, line);) {
      if (line.starts_with("X=")) x = std::stoi(line.substr(2));
      if (line.starts_with("Y=")) y = std::stoi(line.substr(2));
    }
    return {x, y};
  }
  // The colour of one pixel of the display, "#RRGGBB".
  std::string pixel(int x, int y) {
    const std::string out = output_of("import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                                      " -depth 8 txt:- 2>/dev/null");
    std::smatch hex;
    return std::regex_search(out, hex, std::regex("#[0-9A-F]{6}")) ? hex.str() : out;
  }
  bool shows(int x, int y, const std::string& colour) {
    return wait_until([&] { return pixel(x, y) == colour; }, 60s);
  }

  std::mutex mu_;
  std::vector<std::string> paths_;
  LoopbackServer server_;
};

TEST_F(SignInWindowsE2E, ProviderPagesEndInTheCallbacksOutcomeWithoutLoadingIt) {
  const std::size_t views = handle_count();  // main and the hidden quick-memo window
  EXPECT_EQ(invoke("apple_login_desktop", {{"authUrl", server_.url("/apple/redirect")}}),
            json({{"ok", {{"familyName", "Li"}, {"givenName", ""}, {"identityToken", "tok.en"}, {"state", "S1"}}}}));
  EXPECT_EQ(invoke("wechat_login_desktop", {{"authUrl", server_.url("/wechat/script")}}),
            json({{"ok", {{"code", "C+1"}, {"state", "s1"}}}}));
  EXPECT_EQ(invoke("apple_login_desktop", {{"authUrl", server_.url("/apple/error")}}),
            json({{"rejected", "USER_CANCELLED"}}));
  EXPECT_EQ(invoke("apple_login_desktop", {{"authUrl", "https://appleid.example/auth/authorize"}}),
            json({{"rejected", "Apple sign-in URL must point to 127.0.0.1"}}));
  expect_no_callback_request();
  const auto seen = paths();
  for (const char* page : {"/apple/redirect", "/wechat/script", "/apple/error"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), page), seen.end()) << page;
  EXPECT_TRUE(wait_until([&] { return handle_count() == views; }, 30s)) << "a sign-in window stayed open";
}

TEST_F(SignInWindowsE2E, ASecondSignInIsRefusedWhileTheFirstWaitsWhoseWindowGoneEndsIt) {
  const auto before = driver_->window_handles();
  ASSERT_TRUE(before);
  const std::string main = *driver_->window_handle();
  start("first", "wechat_login_desktop", {{"authUrl", server_.url("/idle")}});
  ASSERT_TRUE(wait_until([&] { return handle_count() == before->size() + 1; }, 60s))
      << "wechat-login-auth never opened";
  EXPECT_EQ(invoke("wechat_login_desktop", {{"authUrl", "not a url"}}),
            json({{"rejected", "WeChat login already in progress"}}));
  EXPECT_EQ(run("done(window.first);"), nullptr);
  // The driver closes the sign-in window's view: gone without a close request.
  const auto handles = driver_->window_handles();
  ASSERT_TRUE(handles);
  for (const auto& h : *handles) {
    if (std::find(before->begin(), before->end(), h) != before->end()) continue;
    ASSERT_TRUE(driver_->switch_to_window(h));
    EXPECT_EQ(driver_->execute("return location.pathname;").value_or(json()), "/idle");
    ASSERT_TRUE(driver_->close_window());
  }
  ASSERT_TRUE(driver_->switch_to_window(main));
  EXPECT_EQ(answer("first"), json({{"rejected", "WeChat login window closed unexpectedly"}}));
}

TEST_F(SignInWindowsE2E, TheQrViewSitsOverItsBoxFollowsMainAndGoesWithAClose) {
  ASSERT_EQ(run("const box = document.createElement('div'); box.id = 'qr-box';"
                "box.style.cssText = 'position:fixed;left:100px;top:120px;width:240px;height:240px;"
                "background:rgb(0,128,0);z-index:2147483647';"
                "document.body.appendChild(box); done(true);"),
            true);
  const std::string id = main_id();
  ASSERT_FALSE(id.empty());
  auto [x, y] = place_of(id);
  ASSERT_TRUE(shows(x + 110, y + 130, "#008000")) << pixel(x + 110, y + 130);  // the page's own box
  start("qr", "wechat_login_desktop_embed",
        {{"authUrl", server_.url("/qr")},
         {"x", 100},
         {"y", 120},
         {"width", 240},
         {"height", 240},
         {"backgroundColor", "rgb(255, 0, 255)'"}});
  // The page script has laid the code's copy on the chosen colour: magenta round it, the code's black in the middle.
  EXPECT_TRUE(shows(x + 110, y + 130, "#FF00FF")) << pixel(x + 110, y + 130);
  EXPECT_TRUE(shows(x + 220, y + 240, "#000000")) << pixel(x + 220, y + 240);
  EXPECT_NE(pixel(x + 95, y + 115), "#FF00FF");  // outside the box
  screenshot("wechat-qr-view");

  output_of("xdotool windowmove " + id + " " + std::to_string(x + 150) + " " + std::to_string(y + 40));
  ASSERT_TRUE(wait_until([&] { return place_of(id) == std::make_pair(x + 150, y + 40); }, 30s));
  EXPECT_TRUE(shows(x + 150 + 110, y + 40 + 130, "#FF00FF")) << pixel(x + 260, y + 170);
  screenshot("wechat-qr-view-moved");

  EXPECT_EQ(invoke("close_wechat_login_embed", json::object()), json({{"ok", nullptr}}));
  EXPECT_EQ(answer("qr"), json({{"rejected", "USER_CANCELLED"}}));
  // Main's own page shows again where the view lay.
  const auto page_again = [&] {
    return wait_until(
        [&] {
          const auto at = pixel(x + 150 + 110, y + 40 + 130);
          return at.size() == 7 && at != "#FF00FF" && at != "#0000FF";
        },
        60s);
  };
  EXPECT_TRUE(page_again()) << pixel(x + 260, y + 170);
  EXPECT_EQ(invoke("move_wechat_login_embed", {{"x", 0}, {"y", 0}}), json({{"ok", nullptr}}));
  EXPECT_EQ(invoke("close_wechat_login_embed", json::object()), json({{"ok", nullptr}}));
  EXPECT_TRUE(page_again());
  expect_no_callback_request();
}

TEST_F(SignInWindowsE2E, AQrViewCallbackAnswersTheCodeAndANewerViewCancelsTheOlder) {
  const json box = {{"x", 40}, {"y", 40}, {"width", 240}, {"height", 240}, {"backgroundColor", "#ffffff"}};
  json older = box, newer = box;
  older["authUrl"] = server_.url("/idle");
  newer["authUrl"] = server_.url("/wechat/script");
  start("older", "wechat_login_desktop_embed", older);
  ASSERT_TRUE(wait_until([&] { return paths().size() == 1; }, 60s));  // the older view has loaded its page
  start("newer", "wechat_login_desktop_embed", newer);
  EXPECT_EQ(answer("older"), json({{"rejected", "USER_CANCELLED"}}));
  EXPECT_EQ(answer("newer"), json({{"ok", {{"code", "C+1"}, {"state", "s1"}}}}));
  expect_no_callback_request();
}

}  // namespace
}  // namespace e2e
