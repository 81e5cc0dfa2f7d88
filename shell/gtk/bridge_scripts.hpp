#pragma once
// The user scripts the shell injects into each view of our own origin (sources in shell/bridge).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell::gtk {

// In order: the shell's global objects bound to the process's invoke key and this view's labels,
// then one property script per plugin of the script interface.
std::vector<std::string> bridge_scripts(std::string_view invoke_key, std::string_view window_label,
                                        std::string_view webview_label);

// Handing one native event to a page: the function body below, called with the argument
// `message`, the JSON text of the event. The text travels as a string value, never as script
// source, so a payload of megabytes is not compiled as code.
inline constexpr const char* kEventDeliveryBody =
    "window.shellBridge && window.shellBridge.deliver(JSON.parse(message));";
std::string event_message_text(std::string_view event, const nlohmann::json& payload);

}  // namespace shell::gtk
