/*
 * Runs one sign-in window from opening to answer. The window's navigation hook and its close hook
 * each get a sender of the same channel, while the caller waits in settle for whichever offers
 * first. The answer is then the callback's result, a rejection text, or the window's own closing
 * text when no message came.
 */
#include "src/lib/sign_in/sign_in_window.hpp"

#include "src/lib/sign_in/sign_in_address.hpp"

namespace quilvane::sign_in {

std::function<bool(const std::string&)> navigation_watcher(CallbackParser parse,
                                                           std::shared_ptr<ResultChannel::Sender> sender,
                                                           bool loopback_fixture) {
  return [parse = std::move(parse), sender = std::move(sender), loopback_fixture](const std::string& url) {
    // The parser is asked before the load check, so a callback is taken whatever that check would
    // say of its address.
    if (auto outcome = parse(url)) {
      sender->offer(std::move(*outcome));
      return false;
    }
    const auto address = parse_address(url);
    return address && loads_in_sign_in_window(*address, loopback_fixture);
  };
}

CloseEvents close_events(std::shared_ptr<ResultChannel::Sender> sender, std::optional<std::string> on_destroyed) {
  // Copies the sender instead of moving it, because the destruction hook below may need it too.
  CloseEvents events{.requested = [sender] { sender->offer(std::unexpected("USER_CANCELLED")); }};
  if (on_destroyed)
    events.destroyed = [sender = std::move(sender), text = std::move(*on_destroyed)] {
      sender->offer(std::unexpected(text));
    };
  return events;
}

shell::Answer settle(ResultChannel& channel, const std::function<void()>& close, const std::string& closed_text) {
  auto message = channel.receive();
  // The outer layer is empty when the channel closed without a message, and then `close` is not
  // called. The inner layer holds the result or the rejection text.
  if (!message) return shell::reject(closed_text);
  // Closing comes before the error test, so a failed callback takes the window down just as a
  // result does.
  close();
  if (!*message) return shell::reject(message->error());
  return std::move(**message);
}

bool focus_running(shell::AppHandle& app, const SignInWindow& window) {
  auto running = app.windows().get(window.label);
  if (!running) return false;
  (void)running->set_focus();
  // True even when focusing failed: it reports that a window with this label exists.
  return true;
}

shell::Answer run_sign_in_window(shell::AppHandle& app, const SignInWindow& window, const std::string& url,
                                 CallbackParser parse, bool loopback_fixture) {
  auto channel = std::make_shared<ResultChannel>();
  std::shared_ptr<shell::Window> built;
  {
    // The options hold both senders: gone with this scope, the window's hooks are their only owners.
    auto created = app.windows().create(
        outside_window_options({.label = window.label,
                                .url = url,
                                .title = window.title,
                                .size = window.size,
                                .guard = navigation_watcher(std::move(parse), channel->sender(), loopback_fixture),
                                .close = close_events(channel->sender())}));
    if (!created) return shell::reject(window.in_progress);
    built = std::move(*created);
  }
  return settle(*channel, [&] { (void)built->close(); }, window.closed);
}

}  // namespace quilvane::sign_in
