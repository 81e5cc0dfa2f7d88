/*
 * Records what an application does with its tray and hotkeys, and lets a test press the keys. Both
 * factories capture shared_from_this, so the objects must be owned by a shared_ptr, and the test
 * and the application share one instance.
 */
#include "shell/fake/fake_desktop.hpp"

#include <algorithm>

#include "shell/core/app_handle.hpp"

namespace shell {

TrayFactory FakeTray::factory() {
  return [self = shared_from_this()](TrayOptions o) -> Result<std::shared_ptr<Tray>> {
    self->options = std::move(o);
    return self;
  };
}

Result<void> FakeShortcuts::register_shortcut(std::string_view accelerator, Handler handler) {
  const std::string keys(accelerator);
  // Logged before the checks, so refused attempts show up too.
  log.push_back("+" + keys);
  if (keys.starts_with("Bad")) return fail("couldn't parse accelerator: " + keys);
  if (std::ranges::find(taken, keys) != taken.end()) return fail("HotKey already registered");
  if (held.contains(keys)) return fail("already registered: " + keys);
  held.emplace(keys, std::move(handler));
  return {};
}

Result<void> FakeShortcuts::unregister_shortcut(std::string_view accelerator) {
  log.push_back("-" + std::string(accelerator));
  const auto it = held.find(accelerator);
  if (it == held.end()) return fail("not registered");
  held.erase(it);
  return {};
}

void FakeShortcuts::press(AppHandle& app, const std::string& accelerator) {
  // at() throws for keys that are not registered. Working on a copy also means that the release
  // reaches the same handler as the press.
  auto handler = held.at(accelerator);  // the handler may replace its own registration
  handler(app, accelerator, ShortcutState::Pressed);
  handler(app, accelerator, ShortcutState::Released);
}

std::function<Result<std::unique_ptr<Plugin>>()> FakeShortcuts::plugin() {
  return [self = shared_from_this()]() -> Result<std::unique_ptr<Plugin>> {
    return make_plugin("global-shortcut",
                       [self](PluginContext& ctx) { ctx.app().state().manage<GlobalShortcuts>(self); });
  };
}

}  // namespace shell
