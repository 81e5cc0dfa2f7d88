#include "session_test_base.hpp"

#include <stdlib.h>

namespace e2e {

void SessionTest::SetUp() {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run -a dbus-run-session";
  char pattern[] = "/tmp/quilvane-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  home_ = pattern;
  launch();
}

void SessionTest::TearDown() {
  driver_.reset();
  if (!home_.empty()) std::filesystem::remove_all(home_);
}

void SessionTest::launch() {
  auto driver = WebDriver::start(home_);
  ASSERT_TRUE(driver) << driver.error();
  driver_.emplace(std::move(*driver));
  auto session = driver_->new_session(binary_);
  ASSERT_TRUE(session) << session.error();
  wait_for_page();
}

void SessionTest::wait_for_page() {
  auto ready = driver_->execute_async(R"(
    const done = arguments[arguments.length - 1];
    const check = () => document.readyState === "complete" ? done(location.href) : setTimeout(check, 20);
    check();)");
  ASSERT_TRUE(ready) << ready.error();
}

nlohmann::json SessionTest::run(const std::string& body) {
  auto r = driver_->execute_async("const done = arguments[arguments.length - 1];\n" + body);
  EXPECT_TRUE(r) << r.error();
  return r ? *r : nlohmann::json();
}

nlohmann::json SessionTest::wait_for(const std::string& expression) {
  return run("const until = Date.now() + 25000;\nconst check = () => { const v = (" + expression +
             "); if (v || Date.now() > until) done(v === undefined ? null : v); else setTimeout(check, 20); };\n"
             "check();");
}

nlohmann::json SessionTest::invoke(const std::string& cmd, const nlohmann::json& args) {
  return run("window.shellBridge.invoke(" + nlohmann::json(cmd).dump() + ", " + args.dump() +
             ").then(v => done({ok: v === undefined ? null : v}), e => done({rejected: e}));");
}

}  // namespace e2e
