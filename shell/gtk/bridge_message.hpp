#pragma once
// The bridge's wire format, free of GTK so it is tested without a display.
//   page -> shell: the text {"cmd": ADDRESS, "key": INVOKE_KEY, "args": {...}, "options": {...}}
//   shell -> page: {"ok": VALUE} or {"err": REJECTION_VALUE}
// The sender's window label and origin never come from the message: the handler takes them from
// the sending view.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/call.hpp"
#include "shell/core/origin.hpp"

namespace shell::gtk {

using shell::origin_of;

// Our own pages' origin; the host never changes, since stored data is keyed by it.
inline constexpr std::string_view kOwnOrigin = "app://main";

// A fresh random key (32 hex digits from the system's secure random source), one per process.
std::string make_invoke_key();

// Checks the sender's origin, then the key, then the shape of the message, and fills the call's
// command and arguments. Refusals: "invoke: origin ORIGIN not allowed", "invoke: invalid invoke key",
// "invoke: malformed message: CAUSE" (a text the JSON reader refuses carries its cause).
std::expected<void, Rejection> decode_message(std::string_view text, std::string_view invoke_key, Call& call);

// The reply document for an answer.
nlohmann::json reply_of(const Answer& answer);

}  // namespace shell::gtk
