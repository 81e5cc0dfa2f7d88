#include "src/lib/utility/menu_actions.hpp"

#include "config/build_settings.hpp"
#include "shell/core/window.hpp"
#include "src/lib/exit/focus.hpp"
#include "src/lib/setup/pending_window_steps.hpp"
#include "src/lib/utility/url_opening.hpp"

namespace quilvane {
namespace {

bool is_editor_window(const std::string& label) {
  constexpr std::string_view note_prefix = "note-window-";
  return label == "main" || label == "quick-memo" ||
         (label.size() > note_prefix.size() && label.starts_with(note_prefix));
}

// The window that last had focus when it is an editor window that still exists, else `main`.
std::shared_ptr<shell::Window> fullscreen_target(shell::AppHandle& app) {
  if (const auto label = last_focused_window(); label && is_editor_window(*label))
    if (auto w = app.windows().get(*label)) return w;
  return app.windows().get("main");
}

void toggle_fullscreen(shell::AppHandle& app) {
  auto target = fullscreen_target(app);
  if (!target) return;
  const auto full = target->is_fullscreen();
  (void)target->set_fullscreen(full ? !*full : true);
}

void toggle_quick_memo_window(shell::AppHandle& app) {
  if (auto w = app.windows().get("quick-memo")) {
    if (const auto visible = w->is_visible(); visible && *visible) {
      (void)w->hide();
      return;
    }
  }
  show_quick_memo_window(app);
}

}  // namespace

std::string help_pages_url(std::string_view website) {
  std::string url(website);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/help/";
}

void run_native_menu_action(shell::AppHandle& app, std::string_view action) {
  if (action == "exit-app") app.request_exit(0);
  else if (action == "help-docs") open_external_url(app, help_pages_url(build_settings::website_url));
  else if (action == "new-quick-memo") show_quick_memo_window(app);
  else if (action == "toggle-fullscreen") toggle_fullscreen(app);
  else if (action == "toggle-quick-memo-window") toggle_quick_memo_window(app);
}

}  // namespace quilvane
