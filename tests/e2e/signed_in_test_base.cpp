/*
 * Puts a service double under the session tests and drives the page through scripts run in it. The
 * double's addresses are handed over before the base set-up, and the double outlives the base
 * tear-down.
 */
#include "signed_in_test_base.hpp"

#include "sign_in_script.hpp"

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
  ASSERT_EQ(run(password_sign_in_script(username, password)), "signed in");
  wait_for_shell_token();
}

void SignedInTest::wait_for_shell_token() { ASSERT_EQ(run(shell_token_script() + "\nheld.then(done);"), "held"); }

nlohmann::json SignedInTest::select(const std::string& query, const nlohmann::json& values) {
  // `call` stays an array because its first element is a string; a rejected load or select returns
  // {rejected: text} instead of rows.
  const nlohmann::json call = {query, values};
  return run("const [query, values] = " + call.dump() + R"(;
    window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"})
      .then((db) => window.shellBridge.invoke("plugin:sql|select", {db, query, values}))
      .then(done, (e) => done({rejected: String(e)}));)");
}

}  // namespace e2e
