/*
 * Maps the text of a menu action to an effect on the application: exit, open the help address, or
 * show, hide or resize a window. The command wrapper takes the text from its arguments and passes
 * it to the dispatcher, which compares it with fixed strings. Window handles are looked up on each
 * run, so a window that has since closed is not reused.
 */
#include "src/lib/menu_actions/menu_actions.hpp"

#include "config/build_settings.hpp"
#include "shell/core/window.hpp"
#include "src/lib/exit/focus.hpp"
#include "src/lib/url_opening/url_opening.hpp"
#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/quick_memo.hpp"

namespace quilvane {
namespace {

// The window that last had focus when it is an editor window that still exists, else `main`.
std::shared_ptr<shell::Window> fullscreen_target(shell::AppHandle& app) {
  // A focused label that is not an editor window, or whose window is gone, falls through to
  // `main`, which may itself be absent.
  if (const auto label = last_focused_window(); label && is_editor_window_label(*label))
    if (auto w = app.windows().get(*label)) return w;
  return app.windows().get(kMainWindowLabel);
}

void toggle_fullscreen(shell::AppHandle& app) {
  auto target = fullscreen_target(app);
  if (!target) return;
  // If the current state can't be read, fullscreen is switched on.
  const auto full = target->is_fullscreen();
  (void)target->set_fullscreen(full ? !*full : true);
}

void toggle_quick_memo_window(shell::AppHandle& app) {
  if (auto w = app.windows().get(kQuickMemoWindowLabel)) {
    // A missing, hidden or unreadable window falls through to being shown.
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

shell::Answer menu_action_commands::run_native_menu_action(const Invocation& in) {
  // The `quilvane::` prefix is needed: the bare name would find this command, which takes an
  // Invocation.
  quilvane::run_native_menu_action(in.app, in.args.get<std::string>("action"));
  return nullptr;
}

}  // namespace quilvane
