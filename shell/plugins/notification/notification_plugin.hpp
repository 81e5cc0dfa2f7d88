#pragma once
// The notification plugin: system notifications for the native side (no window may call it). It
// registers the desktop's notifier as managed state; `Notification` builds one notification from
// the application handle and shows it.
//
//   auto shown = shell::Notification(app).title("Water the plants").body("Balcony").show();
#include <memory>
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"
#include "shell/core/app_context.hpp"
#include "shell/core/plugin.hpp"

namespace shell {

class AppHandle;

// The desktop's notification server behind a narrow interface, so callers run on the fake backend
// in tests. `show` waits for the server's answer: never call it on the main thread.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // "show notification: <cause>" when the server is missing or refuses.
  virtual Result<void> show(const std::string& title, const std::string& body) = 0;
};

// Freedesktop notifications through libnotify. The body goes out as plain text: it is escaped when
// the server reads markup in bodies. Each one names the installed desktop entry `desktop_entry`
// (its file name without ".desktop") and carries `icon` as its picture.
std::shared_ptr<Notifier> libnotify_notifier(std::string app_name, std::string desktop_entry, Icon icon);

class Notification {
 public:
  explicit Notification(AppHandle& app) : app_(app) {}
  Notification& title(std::string text) {
    title_ = std::move(text);
    return *this;
  }
  Notification& body(std::string text) {
    body_ = std::move(text);
    return *this;
  }
  // Shows it and waits for the server. Refused on the main thread ("show notification: not on the
  // main thread"), since a server that does not answer holds the caller for 25 s.
  Result<void> show() const;

 private:
  AppHandle& app_;
  std::string title_, body_;
};

class NotificationPlugin : public Plugin {
 public:
  // Without a notifier, libnotify's under the configuration's product name, which also names the
  // installed desktop entry, with the program's icon.
  explicit NotificationPlugin(std::shared_ptr<Notifier> notifier = nullptr) : notifier_(std::move(notifier)) {}
  std::string_view name() const override { return "notification"; }
  void init(PluginContext& ctx) override;

 private:
  std::shared_ptr<Notifier> notifier_;
};

}  // namespace shell
