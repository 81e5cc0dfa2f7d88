#pragma once
// A program under WebKitWebDriver for the benchmarks that measure from the page: its own home
// folder, a session on its main view, and a wait until the page can send.
#include <filesystem>
#include <optional>
#include <string>

#include "webdriver.hpp"

namespace bench {

class DrivenPage {
 public:
  DrivenPage() = default;
  DrivenPage(const DrivenPage&) = delete;
  DrivenPage& operator=(const DrivenPage&) = delete;
  ~DrivenPage();

  // Starts `binary` in a fresh home and waits (20 s at most) until `ready`, a script expression, is truthy.
  e2e::Outcome<void> open(const std::string& binary, const std::string& ready);
  e2e::WebDriver& driver() { return *driver_; }
  const std::filesystem::path& home() const { return home_; }

 private:
  std::filesystem::path home_;
  std::optional<e2e::WebDriver> driver_;
};

}  // namespace bench
