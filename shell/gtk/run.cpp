#include "shell/gtk/run.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/gtk/backend.hpp"
#include "shell/gtk/main_thread.hpp"

namespace shell::gtk {

std::vector<std::string> own_command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> out;
  for (std::size_t start = 0; start < all.size();) {
    const auto end = all.find('\0', start);
    out.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (out.empty()) out.emplace_back("quilvane");
  return out;
}

int run(Builder&& builder, AppContext&& context, RunHandler handler) {
  mark_main_thread();
  setenv("GDK_BACKEND", "x11", 0);  // positions and keep-above need X11; a user's choice stays
  GtkBackend backend(std::move(context), own_command_line());
  return backend.run(std::move(builder), std::move(handler));
}

}  // namespace shell::gtk
