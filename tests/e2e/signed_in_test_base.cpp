#include "signed_in_test_base.hpp"

#include <stdlib.h>

namespace e2e {

void SignedInTest::SetUp() {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run -a dbus-run-session";
  auto service = ServiceDouble::start();
  ASSERT_TRUE(service) << service.error();
  service_.emplace(std::move(*service));
  SessionTest::SetUp();
}

void SignedInTest::TearDown() {
  SessionTest::TearDown();
  service_.reset();
}

void SignedInTest::sign_in_page(const std::string& username, const std::string& password) {
  auto in = service_->sign_in(username, password);
  ASSERT_TRUE(in) << in.error();
  const nlohmann::json args = {in->access_token, in->expires_at, in->refresh_token};
  const auto stored = run("const [token, expires, refresh] = " + args.dump() + R"(;
    localStorage.setItem("lumbrel_access_token", token);
    localStorage.setItem("lumbrel_token_expires_at", expires);
    window.shellBridge.invoke("save_token", {token, expires})
      .then(() => window.shellBridge.invoke("save_refresh_token", {token: refresh}))
      .then(() => done("stored"), (e) => done(String(e)));)");
  ASSERT_EQ(stored, "stored");
  auto reload = driver_->execute("location.reload(); return null;");
  ASSERT_TRUE(reload) << reload.error();
  wait_for_page();
}

nlohmann::json SignedInTest::select(const std::string& query, const nlohmann::json& values) {
  const nlohmann::json call = {query, values};
  return run("const [query, values] = " + call.dump() + R"(;
    window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"})
      .then((db) => window.shellBridge.invoke("plugin:sql|select", {db, query, values}))
      .then(done, (e) => done({rejected: String(e)}));)");
}

}  // namespace e2e
