// The sign-in windows and the QR view on the fake backend, called through the dispatcher as the page
// calls them: guards, outcomes, close requests and destruction, and the view's place.
#include <gtest/gtest.h>

#include <memory>

#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/lib/sign_in/embed_page_script.hpp"

namespace quilvane::sign_in {
namespace {

using nlohmann::json;

// The default build's sign-in hosts are the loopback fixture server's.
const std::string kApplePage = "http://127.0.0.1:4000/auth/authorize?state=S";
const std::string kAppleCallback = "http://127.0.0.1:4000/auth/apple-callback";
const std::string kWeChatPage = "http://127.0.0.1:4001/connect/qrconnect?state=s";
// Has https and no port, unlike the page's address: host and path alone make it the callback.
const std::string kWeChatCallback = "https://127.0.0.1/auth/wechat-login";

// One call on its way: its answer once it came.
struct Pending {
  // Empty while the call is running, then {"ok": value} or {"rejected": value}.
  std::optional<json> answer;
};

// Sends commands as `main` would and keeps the loop turning until they answer. start() returns at
// once, so a test can act on the window that the call opens; answer_of() waits for that call, and
// call() does both in one go. `calls` remembers each started call for TearDown.
class SignInCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The app's own invoke handler is installed, so a command is found by the name the page uses.
    shell::Builder builder;
    builder.invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
    main = app.open({.label = "main"});
  }
  void TearDown() override {
    // A call still waiting ends with its window, so the pools can stop.
    for (const auto& label : app.fake_windows().labels())
      if (auto w = app.window(label)) (void)w->destroy();
    // Answers arrive as tasks on the main loop, so it has to be pumped until each started call has
    // one.
    app.pump_until([&] { return settled(); });
  }

  std::shared_ptr<Pending> start(const std::string& command, json args) {
    auto pending = std::make_shared<Pending>();
    calls.push_back(pending);
    shell::Call call;
    call.command = command;
    call.window = call.webview = "main";
    call.origin = "app://main";
    call.args = std::move(args);
    app.dispatch(
        std::move(call), shell::Responder([this, pending](shell::Answer a) {
          // The answer is stored by a task on the main loop, the loop the waiting test pumps,
          // whatever thread the responder runs on. The task shares ownership of `pending`, so the
          // target outlives the test's own pointer.
          app.post_main([pending, a] { pending->answer = a ? json{{"ok", *a}} : json{{"rejected", a.error().value}}; });
        }));
    return pending;
  }
  json answer_of(const std::shared_ptr<Pending>& pending) {
    EXPECT_TRUE(app.pump_until([&] { return pending->answer.has_value(); }));
    // A call that got no answer yields this text, which fails the caller's comparison instead of
    // reading an empty optional.
    return pending->answer.value_or(json("no answer"));
  }
  json call(const std::string& command, json args) { return answer_of(start(command, std::move(args))); }
  bool settled() const {
    for (const auto& c : calls)
      if (!c->answer) return false;
    return true;
  }
  // The window appears some time after start(), so the loop is pumped until its label is known.
  // The expectation does not end the test, so the pointer may be null after a failure.
  std::shared_ptr<shell::FakeWindow> opened(const std::string& label) {
    EXPECT_TRUE(app.pump_until([&] { return app.window(label) != nullptr; })) << label;
    return app.window(label);
  }
  // Pass the earlier view as `other` to wait for its successor: both use the same label, and only
  // the pointer tells them apart.
  std::shared_ptr<shell::FakeChildView> embedded(std::shared_ptr<shell::FakeChildView> other = nullptr) {
    EXPECT_TRUE(app.pump_until([&] {
      auto v = app.fake_windows().fake_child("wechat-login-embed");
      return v && v != other;
    }));
    return app.fake_windows().fake_child("wechat-login-embed");
  }
  // Answers whether the window is gone once its call has settled.
  bool gone(const std::string& label) {
    // Looks among windows and child views, so it serves the sign-in windows and the QR view alike.
    return app.pump_until([&] { return !app.window(label) && !app.fake_windows().fake_child(label); });
  }
  // A complete set of valid arguments; update() overwrites single members, so a test names just
  // what it changes.
  static json embed_args(json extra = json::object()) {
    json args = {{"authUrl", kWeChatPage}, {"x", 24},       {"y", 136.5},
                 {"width", 220},           {"height", 220}, {"backgroundColor", "rgb(250, 250, 249)"}};
    args.update(extra);
    return args;
  }

  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> main;
  std::vector<std::shared_ptr<Pending>> calls;
};

// The rows follow the order of the command's checks. An https address on a foreign host is refused
// for the host, and an ftp address on the right host for its scheme.
TEST_F(SignInCommands, AppleRefusesAnAddressOffItsHostOrWebBeforeAnyWindow) {
  struct Case {
    const char* url;
    const char* text;
  } cases[] = {
      {"appleid example auth", "Bad scheme"},
      {"https://appleid.example/auth/authorize", "Apple sign-in URL must point to 127.0.0.1"},
      {"https://sub.127.0.0.1/auth/authorize", "Apple sign-in URL must point to 127.0.0.1"},
      {"ftp://127.0.0.1/auth/authorize", "Apple sign-in URL must use https"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call("apple_login_desktop", {{"authUrl", c.url}}), json({{"rejected", c.text}}));
  // `main` is still the one window, so the refused calls opened none.
  EXPECT_EQ(app.fake_windows().labels(), std::vector<std::string>{"main"});
}

// Keeps one sign-in open while a second call is refused, an ordinary page loads and two callbacks
// arrive; the first callback decides the answer.
TEST_F(SignInCommands, AppleAnswersTheCallbacksIdentityWhichNeverLoadsAndClosesItsWindow) {
  auto first = start("apple_login_desktop", {{"authUrl", kApplePage}});
  auto window = opened("apple-login-auth");
  const auto& o = window->options();
  EXPECT_EQ(o.title, "通过 Apple 登录");
  EXPECT_EQ(o.size.width, 460);
  EXPECT_EQ(o.size.height, 640);
  EXPECT_FALSE(o.bridge);
  EXPECT_EQ(window->url(), kApplePage);
  // A second call brings the first forward and is refused; the first goes on.
  (void)main->set_focus();
  EXPECT_EQ(call("apple_login_desktop", {{"authUrl", kApplePage}}),
            json({{"rejected", "Apple sign-in already in progress"}}));
  EXPECT_TRUE(*window->is_focused());
  // An https page that is no callback simply loads, and the sign-in goes on.
  ASSERT_TRUE(window->navigate("https://127.0.0.1/signin/step2"));
  ASSERT_TRUE(window->navigate(kAppleCallback +
                               "#id_token=tok&state=S&user=%7B%22name%22%3A%7B%22firstName%22%3A%22Ann%22%7D%7D"));
  ASSERT_TRUE(window->navigate(kAppleCallback + "?error=user_cancelled_authorize"));  // a later callback adds nothing
  // The `user` JSON holds a firstName and no lastName, so familyName is null.
  EXPECT_EQ(answer_of(first),
            json({{"ok", {{"familyName", nullptr}, {"givenName", "Ann"}, {"identityToken", "tok"}, {"state", "S"}}}}));
  EXPECT_TRUE(gone("apple-login-auth"));
  // The ordinary page is the one navigation that went through. Both callbacks are counted as
  // refused, so the address carrying the token was never loaded.
  EXPECT_EQ(window->navigations(), (std::vector<std::string>{"https://127.0.0.1/signin/step2"}));
  EXPECT_EQ(window->refused().size(), 2u);
}

// close() asks the window to close, which counts as the user cancelling. destroy() removes it
// without asking, and the call then answers with its command's own "closed unexpectedly" text.
TEST_F(SignInCommands, TheWindowsCloseBoxCancelsAndAWindowGoneWithoutOneClosedUnexpectedly) {
  struct Case {
    const char* command;
    const char* label;
    const char* unexpected;
  } cases[] = {
      {"apple_login_desktop", "apple-login-auth", "Apple sign-in window closed unexpectedly"},
      {"wechat_login_desktop", "wechat-login-auth", "WeChat login window closed unexpectedly"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string page = std::string(c.command).starts_with("apple") ? kApplePage : kWeChatPage;
    auto closed = start(c.command, {{"authUrl", page}});
    ASSERT_TRUE(opened(c.label)->close());
    EXPECT_EQ(answer_of(closed), json({{"rejected", "USER_CANCELLED"}}));
    // The first window must be gone before the same command starts again, or the new call would be
    // refused as already in progress.
    EXPECT_TRUE(gone(c.label));
    auto destroyed = start(c.command, {{"authUrl", page}});
    ASSERT_TRUE(opened(c.label)->destroy());
    EXPECT_EQ(answer_of(destroyed), json({{"rejected", c.unexpected}}));
  }
}

// A callback with an error ends the sign-in just as a result does. The "?id_token=t&state=s" row
// fails because Apple's fields are read from the fragment, the WeChat row because it has a state
// but no code.
TEST_F(SignInCommands, AnErrorCallbackClosesTheWindowAndAnswersItsText) {
  struct Case {
    const char* command;
    std::string page, callback;
    const char* text;
  } cases[] = {
      {"apple_login_desktop", kApplePage, kAppleCallback + "?error=user_cancelled_authorize", "USER_CANCELLED"},
      {"apple_login_desktop", kApplePage, kAppleCallback + "?error=invalid_grant",
       "Apple sign-in failed: invalid_grant"},
      {"apple_login_desktop", kApplePage, kAppleCallback + "?id_token=t&state=s",
       "Apple sign-in failed: missing identity token"},
      {"wechat_login_desktop", kWeChatPage, kWeChatCallback + "?state=s", "WeChat login failed: missing code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callback);
    auto pending = start(c.command, {{"authUrl", c.page}});
    const char* label = std::string(c.command).starts_with("apple") ? "apple-login-auth" : "wechat-login-auth";
    ASSERT_TRUE(opened(label)->navigate(c.callback));
    EXPECT_EQ(answer_of(pending), json({{"rejected", c.text}}));
    EXPECT_TRUE(gone(label));
  }
}

// The order of checks differs from Apple's: a running sign-in is looked for before the address is
// read. So "no url" is answered with "Bad scheme" at first, and with "already in progress" once a
// window is open.
TEST_F(SignInCommands, WeChatWindowAsksTheRunningSignInFirstAndLoadsHttpsPagesOnAnyHost) {
  EXPECT_EQ(call("wechat_login_desktop", {{"authUrl", "no url"}}), json({{"rejected", "Bad scheme"}}));
  EXPECT_EQ(call("wechat_login_desktop", {{"authUrl", "http://open.example/connect"}}),
            json({{"rejected", "WeChat login URL must use https"}}));
  // The host is neither the fixture server nor the web-app host; the WeChat window accepts it
  // because the scheme is https.
  auto first = start("wechat_login_desktop", {{"authUrl", "https://open.example/connect?state=s"}});
  auto window = opened("wechat-login-auth");
  EXPECT_EQ(window->options().title, "微信登录");
  EXPECT_EQ(window->options().size.width, 420);
  EXPECT_EQ(window->options().size.height, 600);
  EXPECT_EQ(window->url(), "https://open.example/connect?state=s");
  EXPECT_EQ(call("wechat_login_desktop", {{"authUrl", "no url"}}),
            json({{"rejected", "WeChat login already in progress"}}));
  // Off the web, or plain http off the loopback fixture server: cancelled, and the sign-in goes on.
  for (const char* off : {"http://open.example/x", "file:///etc/hostname", "about:blank"})
    ASSERT_TRUE(window->navigate(off));
  // The refused addresses left the first page in place.
  EXPECT_EQ(window->url(), "https://open.example/connect?state=s");
  ASSERT_TRUE(window->navigate(kWeChatCallback + "?code=a+b&state=s"));
  (void)window->close();  // after the callback: changes nothing
  EXPECT_EQ(answer_of(first), json({{"ok", {{"code", "a b"}, {"state", "s"}}}}));
  // Three addresses off the web and the callback make four.
  EXPECT_EQ(window->refused().size(), 4u);
}

// Takes the QR view through its refusals, then opens, moves and finishes it. A width of 7.5 is
// refused and a view of 8 x 8 is opened, so the smallest side lies above 7.5 and is at most 8.
TEST_F(SignInCommands, TheQrViewLiesOverItsBoxInMainWithThePageScript) {
  EXPECT_EQ(call("wechat_login_desktop_embed", embed_args({{"width", 7.5}, {"height", 200}})),
            json({{"rejected", "wechat embed target size too small: 7.5x200"}}));
  EXPECT_EQ(call("wechat_login_desktop_embed", embed_args({{"width", 0}, {"height", 0}})),
            json({{"rejected", "wechat embed target size too small: 0x0"}}));
  EXPECT_EQ(call("wechat_login_desktop_embed", embed_args({{"authUrl", "wx qr"}})), json({{"rejected", "Bad scheme"}}));
  EXPECT_EQ(call("wechat_login_desktop_embed", embed_args({{"authUrl", "http://open.example/qr"}})),
            json({{"rejected", "wechat embed URL must use https"}}));
  auto pending = start("wechat_login_desktop_embed", embed_args({{"width", 8}, {"height", 8}}));
  auto view = embedded();
  const auto& o = view->options();
  EXPECT_EQ(o.parent, "main");
  EXPECT_EQ(o.url, kWeChatPage);
  // The expected script is built from the same colour that embed_args() sends, so this checks that
  // the colour reaches the view.
  EXPECT_EQ(o.document_start_script, build_embed_page_script("rgb(250, 250, 249)"));
  const auto at = view->bounds();
  EXPECT_EQ(std::vector<double>({at.x, at.y, at.width, at.height}), std::vector<double>({24, 136.5, 8, 8}));
  // Moving sets x and y alone: the size stays 8 x 8, and a negative y is accepted.
  EXPECT_EQ(call("move_wechat_login_embed", {{"x", 30}, {"y", -4}}), json({{"ok", nullptr}}));
  const auto moved = view->bounds();
  EXPECT_EQ(std::vector<double>({moved.x, moved.y, moved.width, moved.height}), std::vector<double>({30, -4, 8, 8}));
  view->navigate("https://127.0.0.1:4001/connect/confirm");
  view->navigate(kWeChatCallback + "?code=C&state=s");
  EXPECT_EQ(answer_of(pending), json({{"ok", {{"code", "C"}, {"state", "s"}}}}));
  EXPECT_TRUE(gone("wechat-login-embed"));
  // As in the windows, the page on the way loads and the callback is refused, yet its code still
  // reaches the answer.
  EXPECT_EQ(view->navigations(), std::vector<std::string>{"https://127.0.0.1:4001/connect/confirm"});
  EXPECT_EQ(view->refused(), std::vector<std::string>{kWeChatCallback + "?code=C&state=s"});
  // Without a view, moving and closing answer null and open nothing.
  EXPECT_EQ(call("move_wechat_login_embed", {{"x", 1}, {"y", 1}}), json({{"ok", nullptr}}));
  EXPECT_EQ(call("close_wechat_login_embed", json::object()), json({{"ok", nullptr}}));
  EXPECT_FALSE(app.fake_windows().fake_child("wechat-login-embed"));
}

// Goes through three ways for a view to end early: the close command and a newer view both answer
// "USER_CANCELLED", while the loss of `main` answers "EMBED_DESTROYED".
TEST_F(SignInCommands, TheQrViewCancelsOnACloseOrANewerViewAndEndsWithMain) {
  auto closed = start("wechat_login_desktop_embed", embed_args());
  embedded();
  EXPECT_EQ(call("close_wechat_login_embed", json::object()), json({{"ok", nullptr}}));
  EXPECT_EQ(answer_of(closed), json({{"rejected", "USER_CANCELLED"}}));
  // Closing again with no view left still answers null, so the page may call it at any time.
  EXPECT_EQ(call("close_wechat_login_embed", json::object()), json({{"ok", nullptr}}));

  auto older = start("wechat_login_desktop_embed", embed_args());
  auto first = embedded();
  // Unlike a second sign-in window, a second view is not refused: it takes the place of the older
  // one, whose call is cancelled.
  auto newer = start("wechat_login_desktop_embed", embed_args({{"x", 50}}));
  EXPECT_EQ(answer_of(older), json({{"rejected", "USER_CANCELLED"}}));
  // Waits for a view other than `first`, which might otherwise still be found under the shared
  // label.
  auto second = embedded(first);
  EXPECT_TRUE(first->destroyed());
  // The position from the newer call shows that the view was made afresh from its own arguments.
  EXPECT_EQ(second->bounds().x, 50);

  // Main going away takes the view along, without a close request.
  ASSERT_TRUE(main->destroy());
  EXPECT_EQ(answer_of(newer), json({{"rejected", "EMBED_DESTROYED"}}));
  EXPECT_TRUE(second->destroyed());
  // Without `main` there is no window for the view to lie in, so even valid arguments are
  // rejected.
  EXPECT_EQ(call("wechat_login_desktop_embed", embed_args()), json({{"rejected", "main window not found"}}));
}

}  // namespace
}  // namespace quilvane::sign_in
