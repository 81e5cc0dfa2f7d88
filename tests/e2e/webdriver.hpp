#pragma once
// A small W3C WebDriver client over libcurl, driving WebKitWebDriver, which drives the program under
// test started with "--automation". Each driver and its program run inside a session bus of their
// own, with HOME and the XDG folders of a temporary home, so tests never meet another copy of the
// program.
#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

template <class T>
using Outcome = std::expected<T, std::string>;

// How long a script that waits in the page may wait for its condition before it gives up, and how
// long the driver lets a script run: limits for a test that hangs, far beyond what a busy machine takes.
inline constexpr int kPageWaitMs = 90'000;
inline constexpr int kScriptTimeoutMs = 120'000;

// A port on the loopback address `host` no one listens on at the moment of asking, other than `besides`.
int free_port(const std::string& host = "127.0.0.1", int besides = 0);

// A loopback address of this test process alone (the whole of 127/8 reaches the loopback device):
// tests run side by side, and no other test can take a port picked on it meanwhile or answer in
// place of this one.
std::string own_loopback_address();

class WebDriver {
 public:
  // A driver that runs already, on `port`, started by the test with "--target=ADDRESS" to drive
  // the program whose inspector listens there; it is neither ended nor stopped here.
  static WebDriver running_on(const std::string& host, int port) { return WebDriver(-1, host, port); }
  // Starts the driver with `home` as HOME and the XDG folders below it and `env` added; the
  // program new_session starts gets them too.
  static Outcome<WebDriver> start(const std::filesystem::path& home,
                                  const std::map<std::string, std::string>& env = {});
  WebDriver(WebDriver&& other) noexcept;
  WebDriver& operator=(WebDriver&&) = delete;
  ~WebDriver();  // ends the session and stops the driver

  // Starts `binary --automation ARGS...` inside the driver's session bus and drives its main view.
  Outcome<void> new_session(const std::string& binary, const std::vector<std::string>& args = {});
  // Drives the program at the driver's target (replacing a session on a copy that is gone).
  Outcome<void> new_target_session();
  // Runs a script body in the current view; `execute_async` bodies finish by calling
  // `arguments[arguments.length - 1](value)`.
  Outcome<nlohmann::json> execute(const std::string& body, nlohmann::json args = nlohmann::json::array());
  Outcome<nlohmann::json> execute_async(const std::string& body, nlohmann::json args = nlohmann::json::array());
  Outcome<void> navigate(const std::string& url);
  Outcome<std::string> current_url();
  // The current view as a PNG image, base64-encoded.
  Outcome<std::string> screenshot_png_base64();
  Outcome<std::string> window_handle();
  Outcome<std::vector<std::string>> window_handles();
  Outcome<void> switch_to_window(const std::string& handle);
  // The element a script body returns (`return document.querySelector(...)`), as the driver's
  // reference to it; an error when the body returns no element.
  Outcome<std::string> element(const std::string& body, nlohmann::json args = nlohmann::json::array());
  // Clicks an element as a user does: the driver brings it into view and sends real pointer input to
  // its middle (an element under another one is refused).
  Outcome<void> click(const std::string& element);
  // Types `text` into an element as key input, after focusing it.
  Outcome<void> type(const std::string& element, const std::string& text);
  // Presses and releases keys, in order, on the focused element; a key is a WebDriver key value (one
  // character, or "\uE00C" for Escape and its siblings); `modifier` (a key value too) is held throughout.
  Outcome<void> press(const std::vector<std::string>& keys, const std::string& modifier = "");
  // Whether the program the session started still runs (it has not ended or crashed).
  bool program_alive() const;
  // Closes the current window's view, as the page's own close would.
  Outcome<void> close_window();
  // Waits (at most a minute) until the program and WebKit's processes ended by themselves: after a
  // quit of its own, or once the session is over.
  void wait_for_program_exit() const;

 private:
  WebDriver(int pid, std::string host, int port) : pid_(pid), host_(std::move(host)), port_(port) {}
  Outcome<void> open_session(const nlohmann::json& capabilities);
  Outcome<void> end_session();
  Outcome<nlohmann::json> request(const char* method, const std::string& path, const nlohmann::json* body);
  Outcome<nlohmann::json> session_request(const char* method, const std::string& path, const nlohmann::json* body);

  int pid_ = -1;      // the driver's process group (its session bus, WebKitWebDriver)
  int program_ = -1;  // the program's process group (with WebKit's processes)
  std::string host_;
  int port_ = 0;
  std::filesystem::path home_;
  std::map<std::string, std::string> env_;
  std::string inspector_;  // the program's inspector address, "HOST:PORT"
  std::string binary_;
  std::string session_;
};

}  // namespace e2e
