#pragma once
// The program signed in against a service double of its own whose account holds kMirrorRarid
// rarid, all of them already in the program's local mirror: started with "--automation" (so that it
// takes the double's address) and its inspector open, and looked at through a WebKitWebDriver
// aimed at that inspector. Per start: exec to the first memo card painted (the page's frame after
// the card exists), the process tree's PSS 3 s later, and the quick-memo hotkey (pressed through
// XTest) to its window painted on the display.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "service_double.hpp"
#include "webdriver.hpp"

namespace bench {

inline constexpr int kMirrorRarid = 10'000;

struct SignedInSample {
  std::optional<double> card_ms;         // exec to the first memo card painted
  bool card_early = false;               // the card was there before the page could be asked: card_ms is late
  double pss = 0;                        // MB, 3 s after the card
  std::optional<double> quick_memo_ms;   // hotkey to the quick-memo window painted
  std::map<std::string, double> phases;  // the program's marks, ms since the exec
  std::string failure;                   // what went wrong, when something did
};

class SignedInStarts {
 public:
  // The double, seeded, and a driver for the inspector address the programs are started with.
  static e2e::Outcome<std::unique_ptr<SignedInStarts>> start(const std::filesystem::path& logs);
  SignedInStarts(const SignedInStarts&) = delete;
  SignedInStarts& operator=(const SignedInStarts&) = delete;
  ~SignedInStarts();  // stops the driver, then the double

  // Signs `binary` in within `home` through its sign-in page and waits until its mirror holds every
  // memo of the account; then lets it quit.
  e2e::Outcome<void> prepare(const std::string& binary, const std::filesystem::path& home);
  // One start of `binary`, signed in within the prepared `home`.
  SignedInSample run_once(Display* d, const std::string& binary, const std::filesystem::path& home);

 private:
  SignedInStarts(e2e::ServiceDouble service, pid_t driver_pid, int driver_port, std::string inspector)
      : service_(std::move(service)),
        driver_pid_(driver_pid),
        driver_(e2e::WebDriver::running_on("127.0.0.1", driver_port)),
        inspector_(std::move(inspector)) {}
  // Starts the program; its pid.
  pid_t launch(const std::string& binary, const std::filesystem::path& home, const std::filesystem::path& marks);
  // A session on the running program's main view, once its inspector answers.
  e2e::Outcome<void> attach();
  e2e::Outcome<nlohmann::json> run(const std::string& body);

  e2e::ServiceDouble service_;
  pid_t driver_pid_ = -1;
  e2e::WebDriver driver_;
  std::string inspector_;
};

}  // namespace bench
