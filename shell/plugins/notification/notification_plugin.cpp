/*
 * Shows a notification through the notifier that `init` puts into the application's managed state,
 * where `show` looks it up by type on each call.
 */
#include "shell/plugins/notification/notification_plugin.hpp"

#include "shell/core/app_context.hpp"
#include "shell/core/app_handle.hpp"

namespace shell {

Result<void> Notification::show() const {
  // Checked first, so a caller on the main thread gets this refusal even when the plugin is
  // missing.
  if (app_.runtime().on_main_thread()) return fail("show notification", "not on the main thread");
  auto notifier = app_.state_of<Notifier>();
  if (!notifier) return fail("show notification", "the notification plugin is not registered");
  return notifier->show(title_, body_);
}

void NotificationPlugin::init(PluginContext& ctx) {
  const auto& context = ctx.app().context();
  auto notifier =
      notifier_ ? notifier_
                : libnotify_notifier(context.config.product_name, context.config.product_name, context.default_icon);
  ctx.app().state().manage<Notifier>(std::move(notifier));
}

}  // namespace shell
