// The one file of this plugin that talks to X (through keybinder and GTK).
#include <gtk/gtk.h>
#include <keybinder.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "shell/core/app_handle.hpp"
#include "shell/core/global_shortcut.hpp"
#include "shell/plugins/global-shortcut/accelerator.hpp"
#include "shell/plugins/global-shortcut/global_shortcut_plugin.hpp"

namespace shell {
namespace {

// Either variable is enough to decide; a WAYLAND_DISPLAY that is set but empty counts as unset.
bool wayland_session() {
  const char* type = std::getenv("XDG_SESSION_TYPE");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return (type && std::strcmp(type, "wayland") == 0) || (display && *display);
}

// Keeps one entry per grabbed key string and hands the entry's address to keybinder as callback
// data. An entry must therefore outlive its grab: it is created before binding and erased after
// unbinding.
class KeybinderShortcuts final : public GlobalShortcuts {
 public:
  explicit KeybinderShortcuts(AppHandle& app) : app_(app) {}
  ~KeybinderShortcuts() override {
    // Releases the remaining grabs while their entries still exist; a later key press would
    // otherwise reach on_key with a dangling pointer.
    for (auto& [keys, bound] : bound_) keybinder_unbind(keys.c_str(), on_key);
  }

  // Main thread only, like every grab: keybinder runs on the GTK loop.
  Result<void> register_shortcut(std::string_view accelerator, Handler handler) override {
    auto keys = x_key_string(accelerator);
    if (!keys) return std::unexpected(keys.error());
    // Compared in X form, so spellings that differ only in case collide: "Ctrl+Space" and
    // "ctrl+space" both give "<Control>space".
    if (bound_.contains(*keys))
      return fail("accelerator \"" + std::string(accelerator) + "\" is already registered by this program");
    auto& bound = bound_[*keys];
    bound = {this, std::string(accelerator), std::move(handler)};
    if (!keybinder_bind(keys->c_str(), on_key, &bound)) {
      // Removes the entry made for the failed grab, or the next attempt would be told that this
      // program holds the key.
      bound_.erase(*keys);
      return fail("accelerator \"" + std::string(accelerator) + "\" is held by another program");
    }
    return {};
  }

  Result<void> unregister_shortcut(std::string_view accelerator) override {
    auto keys = x_key_string(accelerator);
    if (!keys) return std::unexpected(keys.error());
    if (!bound_.contains(*keys)) return fail("accelerator \"" + std::string(accelerator) + "\" is not registered");
    // on_key is shared by all bindings, so the key string is what selects the one to release.
    keybinder_unbind(keys->c_str(), on_key);
    bound_.erase(*keys);
    return {};
  }

 private:
  // What on_key needs to get from keybinder's untyped pointer back to the object, the accelerator
  // as the caller wrote it, and the handler.
  struct Bound {
    KeybinderShortcuts* owner = nullptr;
    std::string accelerator;
    Handler handler;
  };

  // keybinder reports the press only.
  static void on_key(const char*, void* data) {
    auto* bound = static_cast<Bound*>(data);
    Handler handler = bound->handler;  // the handler may replace this very binding
    handler(bound->owner->app_, bound->accelerator, ShortcutState::Pressed);
  }

  AppHandle& app_;
  std::map<std::string, Bound> bound_;  // node-based: the addresses handed to keybinder stay valid
};

}  // namespace

Result<std::unique_ptr<Plugin>> global_shortcut_plugin() {
  if (wayland_session()) return fail("global-shortcut: system-wide hotkeys need an X11 session");
  return make_plugin("global-shortcut", [](PluginContext& ctx) {
    // Has to run before the first keybinder_bind, so the shortcuts object is published only
    // afterwards.
    keybinder_init();
    keybinder_set_use_cooked_accelerators(FALSE);
    ctx.app().state().manage<GlobalShortcuts>(std::make_shared<KeybinderShortcuts>(ctx.app()));
  });
}

}  // namespace shell
