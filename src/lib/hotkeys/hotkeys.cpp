/*
 * Keeps two global shortcuts in step with what the page asks for and runs their actions. A sync
 * command passes its text to the sync function, which takes the old accelerator out of its store,
 * lets replace swap it in the plugin, and stores the new one only on success. A later key press
 * comes back through the handler registered there, which emits an event or opens a window.
 */
#include "src/lib/hotkeys/hotkeys.hpp"

#include <mutex>
#include <optional>

#include "src/lib/state/token_state.hpp"
#include "src/lib/text/unicode_text.hpp"
#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/main_window.hpp"
#include "src/lib/windows/quick_memo.hpp"

namespace quilvane {
namespace {

struct PreviousAccelerator {
  std::mutex mu;
  std::optional<std::string> value;
};

// One store per hotkey, so that replacing one never unregisters the other.
PreviousAccelerator& app_lock_store() {
  static PreviousAccelerator store;
  return store;
}
PreviousAccelerator& quick_memo_store() {
  static PreviousAccelerator store;
  return store;
}

// Unregisters what `previous` held (errors ignored), then registers the trimmed accelerator. The
// accelerator held already stays as it is: giving up a grab and taking it again leaves a moment in
// which a press of the hotkey reaches no one (the page syncs its hotkeys on every start).
shell::Result<std::string> replace(shell::GlobalShortcuts& shortcuts, std::optional<std::string> previous,
                                   std::string_view accelerator, shell::GlobalShortcuts::Handler handler,
                                   std::string_view failure) {
  std::string trimmed(trim_unicode_space(accelerator));
  // Compared after trimming, so a text that differs only in outer spaces keeps its grab.
  if (previous && *previous == trimmed) return trimmed;
  if (previous) (void)shortcuts.unregister_shortcut(*previous);
  // Comes after the unregistering: "   " trims to "", which gives up the old key and takes no new
  // one.
  if (trimmed.empty()) return trimmed;
  if (auto r = shortcuts.register_shortcut(trimmed, std::move(handler)); !r)
    return shell::fail(failure, r.error().text);
  return trimmed;
}

constexpr std::string_view kNoPlugin = "global-shortcut plugin not initialized";

shell::Answer answer(const shell::Result<void>& r) {
  if (!r) return std::unexpected(shell::to_rejection(r.error()));
  return nullptr;
}

}  // namespace

shell::Result<void> sync_app_lock_global_shortcut(shell::AppHandle& app, std::string_view accelerator) {
  auto shortcuts = app.state_of<shell::GlobalShortcuts>();
  if (!shortcuts) return shell::fail(std::string(kNoPlugin));
  auto& store = app_lock_store();
  std::optional<std::string> previous;
  {
    std::lock_guard lock(store.mu);
    previous = std::exchange(store.value, std::nullopt);
  }
  auto registered = replace(*shortcuts, std::move(previous), accelerator, on_app_lock_hotkey, "on_shortcut app lock");
  if (!registered) return std::unexpected(registered.error());
  // An empty text leaves the store at nullopt, so a hotkey that is off has no key to unregister
  // later.
  if (registered->empty()) return {};
  std::lock_guard lock(store.mu);
  store.value = std::move(*registered);
  return {};
}

shell::Result<void> sync_quick_memo_global_shortcut(shell::AppHandle& app, std::string_view accelerator) {
  auto shortcuts = app.state_of<shell::GlobalShortcuts>();
  if (!shortcuts) return shell::fail(std::string(kNoPlugin));
  auto& store = quick_memo_store();
  // Held across replace, so a second sync waits until the plugin and the store agree again.
  std::lock_guard lock(store.mu);
  auto registered = replace(*shortcuts, std::exchange(store.value, std::nullopt), accelerator, on_quick_memo_hotkey,
                            "on_shortcut quick memo");
  // The exchange above already emptied the store, so after a failed registration the hotkey is off
  // and the next sync has nothing to unregister.
  if (!registered) return std::unexpected(registered.error());
  if (!registered->empty()) store.value = std::move(*registered);
  return {};
}

void on_app_lock_hotkey(shell::AppHandle& app, const std::string&, shell::ShortcutState state) {
  if (state != shell::ShortcutState::Pressed || !app.windows().get(kMainWindowLabel)) return;
  app.emit("app-lock-shortcut", nullptr);
}

void on_quick_memo_hotkey(shell::AppHandle& app, const std::string&, shell::ShortcutState state) {
  if (state == shell::ShortcutState::Pressed) open_quick_memo_or_main(app);
}

void open_quick_memo_or_main(shell::AppHandle& app) {
  bool signed_in = false;
  if (auto tokens = app.state_of<TokenState>()) {
    // The lock covers only the read, so it is not held while a window is opened. A missing
    // TokenState counts as signed out.
    std::lock_guard lock(tokens->mu);
    signed_in = tokens->token.has_value();
  }
  if (signed_in) show_quick_memo_window(app);
  else show_main_window(app);
}

namespace hotkey_commands {

shell::Answer sync_app_lock_global_shortcut(const Invocation& in) {
  // The qualifier is needed: the bare name would find this command itself, which hides the outer
  // function.
  return answer(quilvane::sync_app_lock_global_shortcut(in.app, in.args.get<std::string>("accelerator")));
}

shell::Answer sync_quick_memo_global_shortcut(const Invocation& in) {
  return answer(quilvane::sync_quick_memo_global_shortcut(in.app, in.args.get<std::string>("accelerator")));
}

}  // namespace hotkey_commands
}  // namespace quilvane
