#pragma once
// The desktop's light or dark style, as the settings portal publishes it ("color-scheme" of
// "org.freedesktop.appearance": 1 prefers dark, 2 prefers light, 0 no preference), kept in GTK's
// `gtk-application-prefer-dark-theme`, which the web views follow for `prefers-color-scheme`. GTK 3
// reads no desktop's choice itself. Without a bus or a portal GTK's own setting stands untouched; with
// no preference it is put back.
#include <gio/gio.h>

namespace shell::gtk {

class DesktopAppearance {
 public:
  // Main thread, GTK up: reads the scheme once and follows its changes on `bus` (may be null).
  explicit DesktopAppearance(GDBusConnection* bus);
  DesktopAppearance(const DesktopAppearance&) = delete;
  DesktopAppearance& operator=(const DesktopAppearance&) = delete;
  ~DesktopAppearance();

 private:
  static void on_read(GObject* bus, GAsyncResult* result, gpointer self);
  static void on_changed(GDBusConnection*, const char* sender, const char* path, const char* iface, const char* signal,
                         GVariant* parameters, gpointer self);
  void apply(GVariant* scheme);

  GDBusConnection* bus_ = nullptr;
  GCancellable* cancel_ = nullptr;
  guint subscription_ = 0;
  gboolean own_prefer_dark_ = FALSE;  // GTK's setting before the portal spoke
};

}  // namespace shell::gtk
