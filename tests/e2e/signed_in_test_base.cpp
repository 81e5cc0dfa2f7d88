#include "signed_in_test_base.hpp"

namespace e2e {

void SignedInTest::SetUp() {
  auto service = ServiceDouble::start();
  ASSERT_TRUE(service) << service.error();
  service_.emplace(std::move(*service));
  use_service(service_->url(), service_->update_url());
  SessionTest::SetUp();
}

void SignedInTest::TearDown() {
  SessionTest::TearDown();
  service_.reset();
}

void SignedInTest::sign_in_page(const std::string& username, const std::string& password) {
  const nlohmann::json args = {username, password};
  const auto signed_in = run("const [username, password] = " + args.dump() + ";\nconst until = Date.now() + " +
                             std::to_string(kPageWaitMs) + R"(;
    let step = "the password method";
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
    (async () => {
      location.hash = "#/auth";
      await when(() => document.querySelector('[data-method="password"] button'));
      // At a person's pace: the page's own start-up session check has answered before the sign-in
      // (the page may have drawn itself anew meanwhile, so the button is looked up again).
      await new Promise((resolve) => setTimeout(resolve, 1500));
      (await when(() => document.querySelector('[data-method="password"] button'))).click();
      step = "the password form";
      type(await when(() => document.getElementById("signin-username")), username);
      type(document.getElementById("signin-password"), password);
      document.querySelector(".signin-agreement input").click();
      document.querySelector(".signin-form button[type=submit]").click();
      step = "the home page";
      await when(() => location.hash === "#/" && localStorage.getItem("lumbrel_access_token"));
      while (!(await window.shellBridge.invoke("get_refresh_token", {}))) {
        if (Date.now() > until) throw new Error("the shell holds no refresh token");
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return "signed in";
    })().then(done, (e) => done(String(e)));)");
  ASSERT_EQ(signed_in, "signed in");
  wait_for_shell_token();
}

void SignedInTest::wait_for_shell_token() {
  const auto held = run("const until = Date.now() + " + std::to_string(kPageWaitMs) + R"(;
    const check = () => window.shellBridge.invoke("get_token", {}).then(([token]) =>
      token ? done("held") : Date.now() > until ? done("the shell holds no access token") : setTimeout(check, 50));
    check();)");
  ASSERT_EQ(held, "held");
}

nlohmann::json SignedInTest::select(const std::string& query, const nlohmann::json& values) {
  const nlohmann::json call = {query, values};
  return run("const [query, values] = " + call.dump() + R"(;
    window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"})
      .then((db) => window.shellBridge.invoke("plugin:sql|select", {db, query, values}))
      .then(done, (e) => done({rejected: String(e)}));)");
}

}  // namespace e2e
