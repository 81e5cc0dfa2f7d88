// The dialog plugin's one GTK file: the save dialog as GtkFileChooserNative (the desktop portal's
// dialog where one runs).
#include <gtk/gtk.h>

#include "shell/plugins/dialog/save_dialog.hpp"

namespace shell {
namespace {

using Done = std::function<void(std::optional<std::filesystem::path>)>;

// Ends one request: takes back the callback that ask() allocated, reads the choice, releases the
// dialog and then reports. The unique_ptr frees the callback on return. Any response other than
// accept leaves `chosen` empty, which stands for cancelled.
void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<Done> done(static_cast<Done*>(data));
  std::optional<std::filesystem::path> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    // GTK hands over an allocated string, to be released with g_free, or null when there is no
    // local file name.
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = std::filesystem::path(name);
      g_free(name);
    }
  }
  // `data` is freed on return, so the handler must not stay connected to it.
  g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(on_response), data);
  g_object_unref(dialog);
  (*done)(std::move(chosen));
}

class GtkSaveDialog final : public SaveDialog {
 public:
  // Returns as soon as the dialog is shown. The reference from gtk_file_chooser_native_new stays
  // held until on_response drops it; nothing else here keeps the dialog alive.
  void ask(const SaveRequest& request, Done done) override {
    GtkFileChooserNative* native = gtk_file_chooser_native_new(request.title.empty() ? nullptr : request.title.c_str(),
                                                               nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (request.default_path) {
      const auto& p = *request.default_path;
      std::error_code ec;
      // "/home/u/notes.md" opens /home/u with "notes.md" filled in; a bare "notes" or a missing
      // folder sets just the name. The error code keeps a failed lookup from throwing.
      if (p.has_parent_path() && std::filesystem::is_directory(p.parent_path(), ec))
        gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
      gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
    }
    for (const auto& f : request.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.name.c_str());
      for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
      gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
    }
    g_signal_connect(native, "response", G_CALLBACK(on_response), new Done(std::move(done)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  }
};

}  // namespace

std::shared_ptr<SaveDialog> gtk_save_dialog() { return std::make_shared<GtkSaveDialog>(); }

}  // namespace shell
