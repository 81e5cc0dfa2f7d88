#pragma once
// The registered plugins, in registration order. Initialising one gives it a context whose
// commands land in the router as "plugin:<name>|<command>" and whose configuration is its section
// of the application context's plugin map.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/app_handle.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/router.hpp"

namespace shell {

class PluginRegistry {
 public:
  // Registers `plugin` and runs its init at once. "plugin <name> is already registered" for a
  // second plugin of the same name (it is not initialised).
  Result<void> add(std::unique_ptr<Plugin> plugin, AppHandle& app, CommandRouter& router);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;  // registration order

 private:
  mutable std::mutex mu_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace shell
