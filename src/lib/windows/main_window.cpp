#include "src/lib/windows/main_window.hpp"

#include <atomic>

#include "shell/core/window.hpp"

namespace quilvane {
namespace {

std::atomic<bool> g_main_revealed{false};

}  // namespace

bool main_revealed() { return g_main_revealed.load(); }

void reveal_main_window(shell::AppHandle& app) {
  g_main_revealed.exchange(true);
  auto main = app.windows().get("main");
  if (!main) return;
  (void)main->show();
  (void)main->set_focus();
}

}  // namespace quilvane
