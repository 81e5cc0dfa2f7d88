/*
 * Shows a tray icon with a menu through an indicator. The factory makes a private temporary
 * folder, then an IndicatorTray that owns it; build writes the icon there, fills a GTK menu and
 * hands both to the indicator. Choosing an item runs its activate handler, which passes the item's
 * id to options_.on_menu_item. Separately, host_present asks the session bus whether a host is
 * there to show the icon.
 */
#include "shell/gtk/tray.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/core/accelerator.hpp"

namespace shell::gtk {
namespace {

namespace fs = std::filesystem;

// "Shift+CmdOrCtrl+N" -> key and modifiers, for the menu item's shown shortcut.
bool parse_shown_accelerator(const std::string& text, guint& key, GdkModifierType& mods) {
  // Set before anything can fail, because build passes both in uninitialised.
  key = 0;
  mods = GdkModifierType(0);
  auto parsed = parse_accelerator(text);
  if (!parsed) return false;
  for (const Modifier m : parsed->modifiers) {
    switch (m) {
      case Modifier::Control:
        mods = GdkModifierType(mods | GDK_CONTROL_MASK);
        break;
      case Modifier::Shift:
        mods = GdkModifierType(mods | GDK_SHIFT_MASK);
        break;
      case Modifier::Alt:
        mods = GdkModifierType(mods | GDK_MOD1_MASK);
        break;
      case Modifier::Super:
        mods = GdkModifierType(mods | GDK_SUPER_MASK);
        break;
    }
  }
  // An upper-case letter becomes its lower-case key value, as Shift is carried in mods: Shift with
  // N gives GDK_KEY_n and GDK_SHIFT_MASK.
  key = gdk_keyval_to_lower(gdk_keyval_from_name(parsed->key.c_str()));
  return key != 0 && key != GDK_KEY_VoidSymbol;
}

// Reads the watcher's IsStatusNotifierHostRegistered property; no bus, no watcher, an error or a
// value of another type all count as no host. The property call blocks its thread for at most 500
// ms, and NO_AUTO_START keeps the question from starting a watcher.
bool watcher_has_host() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, &error);
  g_object_unref(bus);
  if (!reply) {
    g_clear_error(&error);
    return false;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  const bool registered = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
  g_variant_unref(value);
  g_variant_unref(reply);
  return registered;
}

class IndicatorTray final : public Tray {
 public:
  IndicatorTray(TrayOptions options, fs::path folder) : options_(std::move(options)), folder_(std::move(folder)) {}
  // The null checks cover a build that stopped halfway. The folder goes last, after the indicator
  // that was given a path in it, and the error_code keeps a failed removal from throwing out of
  // the destructor.
  ~IndicatorTray() override {
    if (indicator_) g_object_unref(indicator_);
    if (menu_) gtk_widget_destroy(menu_);
    if (accels_) g_object_unref(accels_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  Result<void> build() {
    const fs::path icon = folder_ / (options_.id + ".png");
    {
      // The end of the block closes the stream before the indicator is given the path.
      std::ofstream out(icon, std::ios::binary);
      out.write(reinterpret_cast<const char*>(options_.png.data()), std::streamsize(options_.png.size()));
      if (!out) return fail("tray", "cannot write the icon file " + icon.string());
    }
    accels_ = gtk_accel_group_new();
    menu_ = gtk_menu_new();
    g_object_ref_sink(menu_);
    gtk_menu_set_accel_group(GTK_MENU(menu_), accels_);
    for (const auto& item : options_.menu) {
      GtkWidget* widget = gtk_menu_item_new_with_label(item.caption.c_str());
      gtk_widget_set_sensitive(widget, item.enabled);
      guint key;
      GdkModifierType mods;
      // A shortcut that does not parse leaves the item without one; the item itself is still
      // added.
      if (parse_shown_accelerator(item.accelerator, key, mods))
        gtk_widget_add_accelerator(widget, "activate", accels_, key, mods, GTK_ACCEL_VISIBLE);
      // The widget owns this copy of the id and frees it with itself, so the handler need not
      // reach back into options_.menu.
      g_object_set_data_full(G_OBJECT(widget), "tray-item-id", g_strdup(item.id.c_str()), g_free);
      g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem* w, gpointer self) {
                         auto* tray = static_cast<IndicatorTray*>(self);
                         const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(w), "tray-item-id"));
                         if (tray->options_.on_menu_item && id) tray->options_.on_menu_item(id);
                       }),
                       this);
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_), widget);
      gtk_widget_show(widget);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    indicator_ = app_indicator_new(options_.id.c_str(), icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!indicator_) return fail("tray", "the indicator could not be created");
    // A new indicator starts passive, which hides it.
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
    app_indicator_set_menu(indicator_, GTK_MENU(menu_));
    return {};
  }

  bool host_present() const override { return watcher_has_host(); }

 private:
  TrayOptions options_;
  fs::path folder_;
  AppIndicator* indicator_ = nullptr;
  GtkWidget* menu_ = nullptr;
  GtkAccelGroup* accels_ = nullptr;
};

}  // namespace

TrayFactory tray_factory() {
  return [](TrayOptions options) -> Result<std::shared_ptr<Tray>> {
    GError* error = nullptr;
    gchar* dir = g_dir_make_tmp("quilvane-tray-XXXXXX", &error);
    if (!dir) {
      std::string cause = error ? error->message : "no temporary folder";
      g_clear_error(&error);
      return fail("tray", cause);
    }
    auto tray = std::make_shared<IndicatorTray>(std::move(options), fs::path(dir));
    g_free(dir);
    // On failure the tray's destructor removes the folder and whatever build had made.
    if (auto built = tray->build(); !built) return std::unexpected(built.error());
    return tray;
  };
}

}  // namespace shell::gtk
