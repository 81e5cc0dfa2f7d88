#include "shell/gtk/run.hpp"

#include <cstdlib>

#include "shell/gtk/backend.hpp"
#include "shell/gtk/main_thread.hpp"

namespace shell::gtk {

int run(Builder&& builder, PendingContext&& context, RunHandler handler) {
  mark_main_thread();
  setenv("GDK_BACKEND", "x11", 0);  // positions and keep-above need X11; a user's choice stays
  GtkBackend backend(std::move(context), own_command_line());
  return backend.run(std::move(builder), std::move(handler));
}

}  // namespace shell::gtk
