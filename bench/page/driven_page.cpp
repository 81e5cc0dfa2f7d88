/*
 * Runs a program under a WebDriver session in a temporary home folder, polls its page until a
 * given script expression holds, and removes the folder at the end.
 */
#include "driven_page.hpp"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace bench {

namespace fs = std::filesystem;

DrivenPage::~DrivenPage() {
  // The driver was started on this folder, so it goes first and the folder is deleted after it.
  driver_.reset();
  std::error_code ec;
  if (!home_.empty()) fs::remove_all(home_, ec);
}

e2e::Outcome<void> DrivenPage::open(const std::string& binary, const std::string& ready) {
  char pattern[] = "/tmp/quilvane-bench-XXXXXX";
  if (!mkdtemp(pattern)) return std::unexpected("mkdtemp: failed");
  // Stored before anything else can fail, so the destructor removes the folder even after an
  // unsuccessful `open`.
  home_ = pattern;
  auto driver = e2e::WebDriver::start(home_);
  if (!driver) return std::unexpected(driver.error());
  driver_.emplace(std::move(*driver));
  if (auto s = driver_->new_session(binary); !s) return std::unexpected(s.error());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    // `Boolean` turns any truthy value into a plain true, which the comparison below needs.
    auto r = driver_->execute("return document.readyState === 'complete' && Boolean(" + ready + ");");
    if (!r) return std::unexpected(r.error());
    if (*r == true) return {};
    if (std::chrono::steady_clock::now() > until) return std::unexpected("the page never became ready: " + ready);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace bench
