#pragma once
// What every real-shell test shares: a temporary home, a driver with its own session bus, the
// program launched with "--automation", and helpers that run scripts in its current view.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "webdriver.hpp"

namespace e2e {

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(std::string binary) : binary_(std::move(binary)) {}
  void SetUp() override;     // skips without a display
  void TearDown() override;  // ends the program, removes the home

  void launch();
  void wait_for_page();
  // Runs an async script body that settles `done`.
  nlohmann::json run(const std::string& body);
  // Waits (at most ten seconds) until `expression` is truthy in the page; answers its last value.
  nlohmann::json wait_for(const std::string& expression);
  // Invokes through the bridge; {"ok": value} or {"rejected": value}.
  nlohmann::json invoke(const std::string& cmd, const nlohmann::json& args);

  std::string binary_;
  std::filesystem::path home_;
  std::optional<WebDriver> driver_;
};

}  // namespace e2e
