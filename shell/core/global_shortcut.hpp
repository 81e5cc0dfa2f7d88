#pragma once
// System-wide hotkeys, as the global-shortcut plugin offers them once it is registered: the plugin
// manages one GlobalShortcuts value, looked up by this type. Accelerators are texts in the shell
// syntax ("CommandOrControl+Shift+O").
#include <functional>
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"

namespace shell {

class AppHandle;

enum class ShortcutState { Pressed, Released };

class GlobalShortcuts {
 public:
  // Runs on the main thread with the accelerator text as it was registered.
  using Handler = std::function<void(AppHandle&, const std::string& accelerator, ShortcutState)>;
  virtual ~GlobalShortcuts() = default;
  // Fails with the plugin's text when the accelerator does not parse, is registered already, or
  // the system refuses it (another program holds it).
  virtual Result<void> register_shortcut(std::string_view accelerator, Handler handler) = 0;
  virtual Result<void> unregister_shortcut(std::string_view accelerator) = 0;
};

}  // namespace shell
