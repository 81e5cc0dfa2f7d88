#include "shell/gtk/software_gl.hpp"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace shell::gtk {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dri, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD") && access(it->path().c_str(), R_OK | W_OK) == 0)
      return true;
  return false;
}

void paint_without_software_gl() {
  if (!has_render_node()) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
}

}  // namespace shell::gtk
