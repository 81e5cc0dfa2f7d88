#include "shell/gtk/desktop_libraries.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace shell::gtk {

Result<void> load_desktop_libraries() {
  // The file names, ':' between them, as the build left them out (the web engine first: it brings
  // most of the others with it).
  std::string_view names = SHELL_GTK_LATE_LIBRARIES;
  while (!names.empty()) {
    const std::string name(names.substr(0, names.find(':')));
    names.remove_prefix(std::min(names.size(), name.size() + 1));
    // Global, so that the program's own calls resolve against it; bound lazily, as the libraries
    // of an executable are. Kept for the process's life.
    if (!dlopen(name.c_str(), RTLD_LAZY | RTLD_GLOBAL)) return fail("desktop libraries", dlerror());
  }
  return {};
}

}  // namespace shell::gtk
