#pragma once
// The sign-in window mechanism: an outside window (src/lib/window_base/outside_window.hpp) under a
// fixed label, a navigation watcher that cancels and parses one callback address, a result channel
// of capacity one, and close events that turn a close request into "USER_CANCELLED". Used by the
// Apple and WeChat sign-in windows and the WeChat QR view.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "src/lib/sign_in/result_channel.hpp"
#include "src/lib/window_base/outside_window.hpp"

namespace quilvane::sign_in {

// Reads one navigation's address: nothing when it is no callback, else the callback's outcome.
using CallbackParser = std::function<std::optional<SignInMessage>(const std::string& url)>;

// Before each navigation: a callback is offered to the channel and always cancelled, so its page
// never loads; an address a sign-in window may not load is cancelled; anything else goes ahead.
std::function<bool(const std::string&)> navigation_watcher(CallbackParser parse,
                                                           std::shared_ptr<ResultChannel::Sender> sender,
                                                           bool loopback_fixture);

// A close request offers "USER_CANCELLED"; the destruction offers `on_destroyed` when given.
CloseEvents close_events(std::shared_ptr<ResultChannel::Sender> sender,
                         std::optional<std::string> on_destroyed = std::nullopt);

// Waits for the first message; after one, asks `close` (the sign-in's window or view) and answers
// it: the result, or a rejection with its text. A channel that closed without a message (the
// window went away on its own) rejects with `closed_text`.
shell::Answer settle(ResultChannel& channel, const std::function<void()>& close, const std::string& closed_text);

// The windows of the Apple and WeChat sign-ins.
struct SignInWindow {
  const char* label;
  const char* title;
  shell::Size size;
  const char* in_progress;  // the refusal while one runs, also when the shell cannot build one
  const char* closed;       // the answer when the window went away without a message
};

// Asks a running sign-in's window to take the focus; true when there was one.
bool focus_running(shell::AppHandle& app, const SignInWindow& window);

// Opens `window` on `url`, waits and answers.
shell::Answer run_sign_in_window(shell::AppHandle& app, const SignInWindow& window, const std::string& url,
                                 CallbackParser parse, bool loopback_fixture);

}  // namespace quilvane::sign_in
