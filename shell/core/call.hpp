#pragma once
// One call from a page, as the bridge hands it to the router. Owned, so a task can outlive the
// message handler that received it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

struct Call {
  std::string command;           // the address as sent: a bare name, or "plugin:<plugin>|<command>"
  std::string window;            // label of the window whose view sent the call
  std::string webview;           // label of the sending view (equals `window` for a window's own view)
  bool from_window_view = true;  // false for child views such as an embedded sign-in view
  std::string origin;            // origin of the sending view's current URI, e.g. "app://main"
  nlohmann::json args = nlohmann::json::object();
  std::optional<std::vector<std::uint8_t>> raw;  // a raw byte payload instead of named arguments
  // For plugin commands: the scope entries of every grant that admitted the call, plus the plugin's
  // global scope ({"url": ...} or {"path": ...} objects). The plugin checks its argument against them.
  std::vector<nlohmann::json> scope_allow;
  std::vector<nlohmann::json> scope_deny;
};

}  // namespace shell
