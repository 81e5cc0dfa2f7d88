/*
 * Copies the desktop's colour scheme into GTK's dark-theme setting. The constructor saves GTK's
 * own value, subscribes to changes and asks for the current scheme without waiting; the answer
 * arrives in on_read, later changes in on_changed, and both end in apply. The callbacks get a bare
 * pointer to the object, so the destructor has to end both the pending call and the subscription.
 */
#include "shell/gtk/desktop_appearance.hpp"

#include <gtk/gtk.h>

namespace shell::gtk {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
constexpr const char* kPreferDark = "gtk-application-prefer-dark-theme";

constexpr guint32 kPrefersDark = 1;
constexpr guint32 kPrefersLight = 2;

}  // namespace

DesktopAppearance::DesktopAppearance(GDBusConnection* bus) {
  // Read before anything here writes the setting, as this is the value apply() goes back to.
  g_object_get(gtk_settings_get_default(), kPreferDark, &own_prefer_dark_, nullptr);
  if (!bus) return;
  bus_ = G_DBUS_CONNECTION(g_object_ref(bus));
  cancel_ = g_cancellable_new();
  // Subscribed before the value is asked for, so a change between the two is not missed. The
  // namespace argument lets the bus filter out signals about other namespaces.
  subscription_ = g_dbus_connection_signal_subscribe(bus_, kPortal, kSettings, "SettingChanged", kPortalPath,
                                                     kNamespace, G_DBUS_SIGNAL_FLAGS_NONE, on_changed, this, nullptr);
  // A session without a portal answers at once that there is none, and today's setting stays.
  g_dbus_connection_call(bus_, kPortal, kPortalPath, kSettings, "ReadOne", g_variant_new("(ss)", kNamespace, kKey),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, cancel_, on_read, this);
}

DesktopAppearance::~DesktopAppearance() {
  // Without a bus the constructor stopped early, and there is nothing to cancel or release.
  if (!bus_) return;
  g_cancellable_cancel(cancel_);
  g_dbus_connection_signal_unsubscribe(bus_, subscription_);
  g_object_unref(cancel_);
  g_object_unref(bus_);
}

// A cancelled call's callback still runs, after the object has gone: it must not touch it then.
void DesktopAppearance::on_read(GObject* bus, GAsyncResult* result, gpointer self) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (!reply) return;  // no portal, or one without the key: GTK's own setting stands
  g_autoptr(GVariant) scheme = nullptr;
  g_variant_get(reply, "(v)", &scheme);
  static_cast<DesktopAppearance*>(self)->apply(scheme);
}

void DesktopAppearance::on_changed(GDBusConnection*, const char*, const char*, const char*, const char*,
                                   GVariant* parameters, gpointer self) {
  // Checked first, since unpacking a variant with a format that does not fit its type is an error
  // in GLib.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  const char* ns = nullptr;
  const char* key = nullptr;
  g_autoptr(GVariant) scheme = nullptr;
  // The two strings are borrowed from parameters and must not be freed; the inner variant is a new
  // reference, released by g_autoptr.
  g_variant_get(parameters, "(&s&sv)", &ns, &key, &scheme);
  // The subscription filters by namespace alone, so changes of its other keys arrive here too.
  if (g_strcmp0(ns, kNamespace) == 0 && g_strcmp0(key, kKey) == 0) static_cast<DesktopAppearance*>(self)->apply(scheme);
}

void DesktopAppearance::apply(GVariant* scheme) {
  // Some portals wrap the value once more.
  g_autoptr(GVariant) value =
      g_variant_is_of_type(scheme, G_VARIANT_TYPE_VARIANT) ? g_variant_get_variant(scheme) : g_variant_ref(scheme);
  if (!g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return;
  const guint32 v = g_variant_get_uint32(value);
  // 1 gives dark, 2 gives light; 0 and unknown numbers give the value saved at the start.
  const gboolean dark = v == kPrefersDark ? TRUE : v == kPrefersLight ? FALSE : own_prefer_dark_;
  GtkSettings* settings = gtk_settings_get_default();
  gboolean now = FALSE;
  g_object_get(settings, kPreferDark, &now, nullptr);
  // Written only on a difference, so windows listening to the setting are not told of a theme
  // change that did not happen.
  if (now != dark) g_object_set(settings, kPreferDark, dark, nullptr);
}

}  // namespace shell::gtk
