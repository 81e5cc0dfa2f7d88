// WeChat sign-in from the real sign-in page: the page lays the QR view over its panel with WeChat's
// QR address, here a loopback fixture standing in for WeChat's open platform that "scans" at once
// and sends the view to the callback with a code. The shell answers the code, and the page signs in
// against the double; a WeChat account the service does not know yet completes through the phone step.
#include <mutex>

#include "shell/core/testing/loopback_http.hpp"
#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using nlohmann::json;
using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;

// Waits in the page for what a step needs; every step names itself in the time-out's text.
const char* const kSteps = R"js(
  const until = Date.now() + 90000;
  let step = "the WeChat method";
  const when = (find) => new Promise((resolve, reject) => {
    const look = () => {
      const found = find();
      if (found) resolve(found);
      else if (Date.now() > until) reject(new Error("timed out waiting for " + step + " in " + location.href + ": " + document.body.innerText.slice(0, 300)));
      else setTimeout(look, 20);
    };
    look();
  });
  const type = (input, text) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, text);
    input.dispatchEvent(new Event("input", {bubbles: true}));
  };
  const signedIn = async () => {
    step = "the home page";
    await when(() => location.hash === "#/" && localStorage.getItem("lumbrel_access_token"));
    step = "the home page's composer";
    await when(() => document.querySelector(".memo-composer"));
    while (!(await window.shellBridge.invoke("get_refresh_token", {}))) {
      if (Date.now() > until) throw new Error("the shell holds no refresh token");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const base = globalThis.__QUILVANE_BUILD_SETTINGS__.apiBaseUrl;
    const answer = await fetch(`${base}/lumbrel.api.v1.AuthService/GetCurrentUserBindings`, {method: "POST",
      headers: {"content-type": "application/json", authorization: `Bearer ${localStorage.getItem("lumbrel_access_token")}`}, body: "{}"});
    return answer.json();
  };
  const startWechat = async () => {
    location.hash = "#/auth";
    await when(() => document.querySelector('[data-method="wechat"] button'));
    // At a person's pace: the page's own start-up session check has answered first.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    document.querySelector(".signin-agreement input").click();
    (await when(() => document.querySelector('[data-method="wechat"] button'))).click();
  };
)js";

class WechatSignInE2E : public SignedInTest {
 protected:
  WechatSignInE2E()
      : SignedInTest(QUILVANE_PATH), server_([this](const ServerRequest& r, ServerConnection& c) { serve(r, c); }) {}

  void before_launch() override {
    ASSERT_TRUE(service_->control("reset", {{"fixture", "wechat"}}));
    use_wechat_open(server_.url("/"));
  }

  // WeChat's QR page: a scan at once, then WeChat's redirect to the callback with the code and the state.
  void serve(const ServerRequest& r, ServerConnection& c) {
    const std::string path = r.target.substr(0, r.target.find('?'));
    std::lock_guard lock(mu_);
    targets_.push_back(r.target);
    if (path != "/connect/qrconnect") {
      c.respond(404, {}, "");
      return;
    }
    c.respond(200, {{"Content-Type", "text/html; charset=utf-8"}},
              "<!DOCTYPE html><html><body><p>QR</p><script>const q = new URLSearchParams(location.search);"
              "setTimeout(() => { location.href = q.get('redirect_uri') + '?code=' + encodeURIComponent(" +
                  json(code_).dump() + ") + '&state=' + q.get('state'); }, 300);</script></body></html>");
  }

  void scan_as(const std::string& code) {
    std::lock_guard lock(mu_);
    code_ = code;
  }
  std::vector<std::string> targets() {
    std::lock_guard lock(mu_);
    return targets_;
  }

  std::mutex mu_;
  std::string code_;
  std::vector<std::string> targets_;
  LoopbackServer server_;
};

TEST_F(WechatSignInE2E, TheQrViewsScanOfABoundAccountEndsSignedIn) {
  scan_as("wx.alice-wechat");
  const auto bindings = run(std::string(kSteps) + R"js(
    (async () => { await startWechat(); return await signedIn(); })().then(done, (e) => done({error: String(e)}));)js");
  ASSERT_FALSE(bindings.contains("error")) << bindings.dump();
  EXPECT_EQ(bindings.value("wechatNickname", ""), "WeChat alice-wechat") << bindings.dump();
  const auto seen = targets();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].starts_with("/connect/qrconnect?appid=wxfixture00000001&redirect_uri=")) << seen[0];
}

TEST_F(WechatSignInE2E, ANewWechatAccountCompletesThroughThePhoneStep) {
  scan_as("wx.newcomer");
  const auto bindings = run(std::string(kSteps) + R"js(
    (async () => {
      await startWechat();
      step = "the phone step";
      type(await when(() => document.getElementById("wechat-phone")), "13600136000");
      (await when(() => document.querySelector(".wechat-phone-card button[type=button]:not([disabled])"))).click();
      step = "the code sent";
      await when(() => [...document.querySelectorAll("button")].find((b) => /^\d+s$/.test(b.textContent.trim())));
      type(document.getElementById("wechat-code"), "136000");
      (await when(() => document.querySelector(".wechat-phone-card button[type=submit]:not([disabled])"))).click();
      return await signedIn();
    })().then(done, (e) => done({error: String(e)}));)js");
  ASSERT_FALSE(bindings.contains("error")) << bindings.dump();
  EXPECT_EQ(bindings.value("wechatNickname", ""), "WeChat newcomer") << bindings.dump();
  screenshot("wechat-signed-in-after-phone-step");
}

}  // namespace
}  // namespace e2e
