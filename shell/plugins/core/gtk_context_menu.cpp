// The menu plugin's one GTK file: a GtkMenu with icons, popped up at the pointer.
#include <gtk/gtk.h>

#include "shell/plugins/core/context_menu.hpp"

namespace shell {
namespace {

using Done = std::function<void(std::optional<std::string>)>;

// The state of one open menu, shared with the signal handlers as a raw pointer. `popup` allocates
// it and `finish` deletes it; `chosen` stays empty unless an item is activated.
struct Popup {
  GtkWidget* menu = nullptr;
  Done done;
  std::optional<std::string> chosen;
};

// Returns a new 16x16 pixbuf that the caller must unref, or null if the bytes don't decode. The
// full-size one belongs to the loader, so it is scaled before the loader is released.
GdkPixbuf* icon_of(const std::vector<std::uint8_t>& bytes) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* scaled = nullptr;
  if (gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    if (GdkPixbuf* full = gdk_pixbuf_loader_get_pixbuf(loader))
      scaled = gdk_pixbuf_scale_simple(full, 16, 16, GDK_INTERP_BILINEAR);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return scaled;
}

GtkWidget* item_of(const PopupItem& item, Popup* popup) {
  if (item.separator) return gtk_separator_menu_item_new();
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  // An icon that doesn't decode is left out and the item shows its text alone.
  if (GdkPixbuf* icon = item.icon.empty() ? nullptr : icon_of(item.icon)) {
    gtk_container_add(GTK_CONTAINER(row), gtk_image_new_from_pixbuf(icon));
    g_object_unref(icon);
  }
  gtk_container_add(GTK_CONTAINER(row), gtk_label_new(item.text.c_str()));
  GtkWidget* mi = gtk_menu_item_new();
  gtk_container_add(GTK_CONTAINER(mi), row);
  gtk_widget_set_sensitive(mi, item.enabled);
  // The menu item owns a copy of the id, since `item` belongs to the caller's list and needn't
  // outlive the popup call.
  g_object_set_data_full(G_OBJECT(mi), "item-id", g_strdup(item.id.c_str()), g_free);
  g_signal_connect(mi, "activate", G_CALLBACK(+[](GtkMenuItem* mi, gpointer data) {
                     static_cast<Popup*>(data)->chosen =
                         static_cast<const char*>(g_object_get_data(G_OBJECT(mi), "item-id"));
                   }),
                   popup);
  return mi;
}

// The menu deactivates before the chosen item activates: finish once the loop is idle again.
gboolean finish(gpointer data) {
  std::unique_ptr<Popup> popup(static_cast<Popup*>(data));
  // `done` runs after the menu is gone, and the popup is freed on return; `G_SOURCE_REMOVE` keeps
  // the idle source from running again on freed memory.
  gtk_widget_destroy(popup->menu);
  popup->done(std::move(popup->chosen));
  return G_SOURCE_REMOVE;
}

class GtkContextMenu final : public ContextMenu {
 public:
  void popup(const std::vector<PopupItem>& items, Done done) override {
    auto* p = new Popup{gtk_menu_new(), std::move(done), std::nullopt};
    for (const auto& item : items) gtk_menu_shell_append(GTK_MENU_SHELL(p->menu), item_of(item, p));
    // `GtkMenu` shows only its children here, not itself, so the visibility test at the end really
    // tells whether it popped up.
    gtk_widget_show_all(p->menu);
    g_signal_connect(p->menu, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer data) { g_idle_add(finish, data); }),
                     p);
    // Calls arrive from the page, not from a GTK event: pop up at the pointer over our window.
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    gint x = 0, y = 0;
    // `x` and `y` are relative to the window found, which is what the 1x1 rectangle below needs.
    // The result is null when the pointer is over no window of this application.
    GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, &x, &y) : nullptr;
    if (under) {
      const GdkRectangle at{x, y, 1, 1};
      gtk_menu_popup_at_rect(GTK_MENU(p->menu), under, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    }
    // A menu that never opened doesn't deactivate either, so `finish` is queued here; otherwise
    // `done` would never be called and `p` would leak.
    if (!gtk_widget_get_visible(p->menu)) g_idle_add(finish, p);  // no pointer to pop up at: no choice
  }
};

}  // namespace

std::shared_ptr<ContextMenu> gtk_context_menu() { return std::make_shared<GtkContextMenu>(); }

}  // namespace shell
