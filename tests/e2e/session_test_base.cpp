/*
 * Sets up and dismantles the surroundings of one test and runs scripts in the program's page.
 * SetUp works in a fixed order, because each step reads what an earlier one left in home_ or
 * program_env_: home, addresses, display, before_launch, then driver and session. Most page
 * helpers go through run, whose script answers only when it calls done. Waiting happens inside the
 * page in wait_for, but in the test process in reload and switch_to_view, since there the page or
 * view being asked changes meanwhile.
 */
#include "session_test_base.hpp"

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/e2e/child_process.hpp"

namespace e2e {

RefusedPort::RefusedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is still zero, so bind lets the kernel pick a free one and getsockname writes
  // it back into addr. If a call fails, port_ keeps its 0.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return;
  port_ = ntohs(addr.sin_port);
}

RefusedPort::~RefusedPort() {
  if (fd_ >= 0) close(fd_);
}

void SessionTest::SetUp() {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "/usr/bin/Xvfb is missing";
  char pattern[] = "/tmp/quilvane-e2e-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern must be a writable array and holds the real path
  // only after this call.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  home_ = pattern;
  // A derived test may have called use_service before this point; its addresses are kept and the
  // refusing port is only the default.
  if (!program_env_.contains("QUILVANE_API_BASE_URL")) use_service(refused_.url(), refused_.url());
  start_display();
  before_launch();
  launch();
}

void SessionTest::TearDown() {
  // The driver ends before the display it uses, and the home goes last. A test skipped in SetUp
  // still comes here, with home_ empty, hence the check below.
  driver_.reset();
  stop(xvfb_);
  if (!home_.empty()) std::filesystem::remove_all(home_);
}

void SessionTest::use_service(const std::string& api_base_url, const std::string& update_base_url) {
  program_env_["QUILVANE_API_BASE_URL"] = api_base_url;
  program_env_["QUILVANE_UPDATE_BASE_URL"] = update_base_url;
}

void SessionTest::use_wechat_open(const std::string& origin) { program_env_["QUILVANE_WECHAT_OPEN_ORIGIN"] = origin; }

void SessionTest::start_display() {
  const auto display = e2e::start_display((home_ / "xvfb.log").string());
  xvfb_ = display.server;
  ASSERT_FALSE(display.display.empty()) << read_file(home_ / "xvfb.log");
  program_env_["DISPLAY"] = display.display;
  // The test's own tools (xdotool, import) work on the same display: each test runs in a process of its own.
  setenv("DISPLAY", program_env_["DISPLAY"].c_str(), 1);
}

// Can be called again after driver_.reset() to restart the program: home_ and program_env_ are
// unchanged, so the new run finds the data of the old one.
void SessionTest::launch() {
  auto driver = WebDriver::start(home_, program_env_);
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

void SessionTest::reload(const std::string& before) {
  // The zero timeout lets done answer before the page goes away; a direct reload could cut the
  // script off without an answer.
  run(before + "\nwindow.__beforeReload = true; setTimeout(() => location.reload(), 0); done(null);");
  const bool fresh = wait_until(
      [&] {
        auto page = driver_->execute("return !window.__beforeReload && document.readyState === 'complete';");
        // A failed script call counts as "not yet", because the driver may have no usable page in
        // the middle of a reload.
        return page && *page == true;
      },
      std::chrono::milliseconds(kPageWaitMs));
  ASSERT_TRUE(fresh) << "the page did not reload";
}

nlohmann::json SessionTest::run(const std::string& body) {
  auto r = driver_->execute_async("const done = arguments[arguments.length - 1];\n" + body);
  EXPECT_TRUE(r) << r.error();
  // A script error is recorded without ending the test, and the caller gets a JSON null to
  // compare.
  return r ? *r : nlohmann::json();
}

nlohmann::json SessionTest::wait_for(const std::string& expression) {
  // On timeout the last falsy value is returned and no failure is recorded here, so callers must
  // compare the answer. Undefined becomes null because JSON cannot carry it.
  return run("const until = Date.now() + " + std::to_string(kPageWaitMs) + ";\nconst check = () => { const v = (" +
             expression +
             "); if (v || Date.now() > until) done(v === undefined ? null : v); else setTimeout(check, 20); };\n"
             "check();");
}

std::string SessionTest::page_summary() {
  return run("done(location.href + '\\n' + document.body.innerText.slice(0, 800));").dump();
}

nlohmann::json SessionTest::invoke(const std::string& cmd, const nlohmann::json& args) {
  return run("window.shellBridge.invoke(" + nlohmann::json(cmd).dump() + ", " + args.dump() +
             ").then(v => done({ok: v === undefined ? null : v}), e => done({rejected: e}));");
}

bool SessionTest::switch_to_view(const std::string& hash) {
  return wait_until(
      [&] {
        auto handles = driver_->window_handles();
        if (!handles) return false;
        for (const auto& h : *handles) {
          // A window that cannot be switched to is passed over. When no view matches, the driver
          // is left on the last window it did reach.
          if (!driver_->switch_to_window(h)) continue;
          auto at = driver_->execute("return location.hash;");
          if (at && at->is_string() && at->get<std::string>().starts_with(hash)) return true;
        }
        return false;
      },
      std::chrono::milliseconds(kPageWaitMs));
}

void SessionTest::screenshot(const std::string& name) {
  const char* dir = getenv("QUILVANE_SCREENSHOTS");
  if (!dir) return;
  run("setTimeout(() => done(null), 1500);");  // let the view paint
  const std::string command = "import -window root '" + std::string(dir) + "/" + name + ".png'";
  EXPECT_EQ(system(command.c_str()), 0) << command;
}

}  // namespace e2e
