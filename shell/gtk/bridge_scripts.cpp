/*
 * Builds the script texts injected into a page and the text of a native event. Each script is a
 * source from elsewhere in the program followed by a call with JSON literals as arguments, so the
 * source has to be an expression that can be called. One shell script and twelve plugin scripts
 * make thirteen.
 */
#include "shell/gtk/bridge_scripts.hpp"

#include <array>
#include <utility>

namespace shell::gtk {

// Declared outside the unnamed namespace below, where the names would mean other variables,
// private to this file.
extern const std::string_view kShellScript;
extern const std::string_view kPluginScript;

namespace {

// Property on the script interface and plugin name, in injection order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPluginProperties{{
    {"deepLink", "deep-link"},
    {"dialog", "dialog"},
    {"fs", "fs"},
    {"globalShortcut", "global-shortcut"},
    {"http", "http"},
    {"notification", "notification"},
    {"opener", "opener"},
    {"process", "process"},
    {"sql", "sql"},
    {"updater", "updater"},
    {"websocket", "websocket"},
    {"windowState", "window-state"},
}};

// Writes compact JSON. Bytes that are not valid UTF-8 become the replacement character; with the
// default handler dump() would throw on them.
std::string js(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::vector<std::string> bridge_scripts(std::string_view invoke_key, std::string_view window_label,
                                        std::string_view webview_label) {
  const nlohmann::json metadata = {
      {"currentWindow", {{"label", window_label}}},
      {"currentWebview", {{"windowLabel", window_label}, {"label", webview_label}}},
  };
  std::vector<std::string> out;
  out.reserve(1 + kPluginProperties.size());
  out.push_back(std::string(kShellScript) + "(" + js(invoke_key) + ", " + js(metadata) + ");");
  for (const auto& [property, plugin] : kPluginProperties)
    out.push_back(std::string(kPluginScript) + "(" + js(property) + ", " + js(plugin) + ");");
  return out;
}

// Goes through js() as well, so a payload with broken UTF-8 still yields text the page can parse.
std::string event_message_text(std::string_view event, const nlohmann::json& payload) {
  return js({{"event", event}, {"payload", payload}});
}

}  // namespace shell::gtk
