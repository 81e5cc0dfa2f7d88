#include "shell/gtk/desktop_libraries.hpp"

#include <dlfcn.h>

namespace shell::gtk {

Result<void> load_desktop_libraries() {
  // The file names as the build left them out, the web engine first: it brings most of the others.
  for (const char* name : {SHELL_GTK_LATE_LIBRARIES}) {
    // Global, so that the program's own calls resolve against it; bound lazily, as the libraries
    // of an executable are. Kept for the process's life.
    if (!dlopen(name, RTLD_LAZY | RTLD_GLOBAL)) return fail("desktop libraries", dlerror());
  }
  return {};
}

}  // namespace shell::gtk
