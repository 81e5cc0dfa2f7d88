/*
 * Guards one process-wide label with a mutex: Focused events overwrite it, other events leave it,
 * and readers get a copy, or nothing before the first focus.
 */
#include "src/lib/exit/focus.hpp"

#include <mutex>

namespace quilvane {
namespace {

std::mutex g_mu;
std::optional<std::string> g_last_focused;

}  // namespace

void remember_focused_window(shell::AppHandle&, const shell::WindowEvent& event) {
  if (event.kind != shell::WindowEventKind::Focused) return;
  std::lock_guard lock(g_mu);
  g_last_focused = event.label;
}

std::optional<std::string> last_focused_window() {
  std::lock_guard lock(g_mu);
  return g_last_focused;
}

}  // namespace quilvane
