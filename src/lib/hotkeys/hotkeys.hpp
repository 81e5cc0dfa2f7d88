#pragma once
// The two changeable system-wide hotkeys (app lock, quick memo) and the quick-memo action. Each
// sync replaces its hotkey: the accelerator it registered last is unregistered first, then the
// new one, trimmed, is registered ("" turns the hotkey off); the one it holds already stays. What
// each registered last is kept process-wide, one store per hotkey. Handlers act on the key press
// only.
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/global_shortcut.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

// "global-shortcut plugin not initialized" without the plugin; "on_shortcut app lock: " or
// "on_shortcut quick memo: " and the plugin's text when registering fails.
shell::Result<void> sync_app_lock_global_shortcut(shell::AppHandle& app, std::string_view accelerator);
shell::Result<void> sync_quick_memo_global_shortcut(shell::AppHandle& app, std::string_view accelerator);

// Sends "app-lock-shortcut" (payload null) to every page while `main` exists; `main` stays as it is.
void on_app_lock_hotkey(shell::AppHandle& app, const std::string& accelerator, shell::ShortcutState state);
void on_quick_memo_hotkey(shell::AppHandle& app, const std::string& accelerator, shell::ShortcutState state);

// Signed in (TokenState holds a token): the quick-memo window; otherwise `main`, to sign in.
void open_quick_memo_or_main(shell::AppHandle& app);

namespace hotkey_commands {
shell::Answer sync_app_lock_global_shortcut(const Invocation& in);    // argument accelerator
shell::Answer sync_quick_memo_global_shortcut(const Invocation& in);  // argument accelerator
}  // namespace hotkey_commands

}  // namespace quilvane
