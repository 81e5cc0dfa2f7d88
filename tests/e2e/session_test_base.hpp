#pragma once
// What every real-shell test shares: a temporary home, a display of its own, a driver with its own
// session bus, the program launched with "--automation", and helpers that run scripts in its current
// view. Until a test gives the program other addresses, its service and update addresses are a
// loopback port the test holds and never listens on, so every request there is refused.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "webdriver.hpp"

namespace e2e {

// A loopback port bound and never listened on while the object lives: connections are refused, and
// no other program can take the port meanwhile.
class RefusedPort {
 public:
  RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;
  ~RefusedPort();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(std::string binary) : binary_(std::move(binary)) {}
  void SetUp() override;  // skips without Xvfb; before_launch, then the program
  // The home and the display exist, the session bus and the program not yet (bus service files).
  virtual void before_launch() {}
  void TearDown() override;  // ends the program, its display and the home

  // The service and update addresses the program is started with (under "--automation").
  void use_service(const std::string& api_base_url, const std::string& update_base_url);
  // WeChat's open-platform origin the program is started with (under "--automation").
  void use_wechat_open(const std::string& origin);
  void launch();
  void wait_for_page();
  // Runs `before` (a statement, may be empty), reloads the page and waits until the new one has
  // loaded: the old page's marker is gone, so a check cannot land on the page being left.
  void reload(const std::string& before = "");
  // Runs an async script body that settles `done`.
  nlohmann::json run(const std::string& body);
  // Waits (at most kPageWaitMs) until `expression` is truthy in the page; answers its last value.
  nlohmann::json wait_for(const std::string& expression);
  // The current view's address and the start of its text, for a failure message.
  std::string page_summary();
  // Invokes through the bridge; {"ok": value} or {"rejected": value}.
  nlohmann::json invoke(const std::string& cmd, const nlohmann::json& args);
  // Switches the driver to the view whose address hash starts with `hash`; answers whether one does.
  bool switch_to_view(const std::string& hash);
  // With QUILVANE_SCREENSHOTS set to a folder, the test's whole display goes there as NAME.png.
  void screenshot(const std::string& name);

  std::string binary_;
  std::filesystem::path home_;
  std::optional<WebDriver> driver_;

 private:
  // The display first (started once per test), then the driver.
  void start_display();

  RefusedPort refused_;
  pid_t xvfb_ = -1;
  std::map<std::string, std::string> program_env_;
};

}  // namespace e2e
