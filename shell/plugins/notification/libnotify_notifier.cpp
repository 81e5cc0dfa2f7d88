// The notification plugin's one desktop-facing file: libnotify, which speaks the freedesktop
// notification protocol on the session bus.
#include <libnotify/notify.h>

#include <algorithm>
#include <mutex>

#include "shell/plugins/notification/notification_plugin.hpp"

namespace shell {
namespace {

std::string cause_of(GError* error) {
  std::string cause = error ? error->message : "unknown error";
  g_clear_error(&error);
  return cause;
}

// Whether the server renders markup in bodies (asked each time: the server may change).
bool server_reads_body_markup() {
  GList* caps = notify_get_server_caps();
  const bool markup = g_list_find_custom(caps, "body-markup", reinterpret_cast<GCompareFunc>(g_strcmp0)) != nullptr;
  g_list_free_full(caps, g_free);
  return markup;
}

// The freedesktop "image-data" hint: width, height, row stride, alpha, bits per sample, channels, pixels.
GVariant* image_data(const Icon& icon) {
  const auto w = static_cast<gint32>(icon.width), h = static_cast<gint32>(icon.height);
  GVariant* pixels = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, icon.rgba.data(), icon.rgba.size(), 1);
  return g_variant_new("(iiibii@ay)", w, h, w * 4, TRUE, 8, 4, pixels);
}

class LibnotifyNotifier final : public Notifier {
 public:
  LibnotifyNotifier(std::string app_name, std::string desktop_entry, Icon icon)
      : app_name_(std::move(app_name)), desktop_entry_(std::move(desktop_entry)), icon_(std::move(icon)) {}

  Result<void> show(const std::string& title, const std::string& body) override {
    {
      std::lock_guard lock(mu_);
      if (!notify_is_initted() && !notify_init(app_name_.c_str()))
        return fail("show notification", "libnotify: init failed");
    }
    std::string text = body;
    if (!text.empty() && server_reads_body_markup()) {
      gchar* escaped = g_markup_escape_text(body.c_str(), -1);
      text = escaped;
      g_free(escaped);
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), text.empty() ? nullptr : text.c_str(), nullptr);
    notify_notification_set_hint_string(n, "desktop-entry", desktop_entry_.c_str());
    if (icon_.rgba.size() == std::size_t{icon_.width} * icon_.height * 4 && !icon_.rgba.empty())
      notify_notification_set_hint(n, "image-data", image_data(icon_));
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    // libnotify listens for the server's signals on the main context: release it there.
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          g_object_unref(data);
          return G_SOURCE_REMOVE;
        },
        n, nullptr);
    if (!shown) return fail("show notification", cause_of(error));
    return {};
  }

 private:
  std::mutex mu_;
  std::string app_name_;
  std::string desktop_entry_;
  Icon icon_;
};

}  // namespace

std::shared_ptr<Notifier> libnotify_notifier(std::string app_name, std::string desktop_entry, Icon icon) {
  return std::make_shared<LibnotifyNotifier>(app_name.empty() ? "quilvane" : std::move(app_name),
                                             std::move(desktop_entry), std::move(icon));
}

}  // namespace shell
