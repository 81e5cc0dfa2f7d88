#include "src/lib/commands/window_commands.hpp"

#include "src/lib/windows/main_window.hpp"

namespace quilvane::window_commands {

shell::Answer reveal_main_window(const Invocation& in) {
  quilvane::reveal_main_window(in.app);
  return nullptr;
}

}  // namespace quilvane::window_commands
