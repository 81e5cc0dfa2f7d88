#pragma once
// Accelerator texts ("CommandOrControl+Shift+N", "Shift+CmdOrCtrl+N"): modifiers and exactly one
// key joined by "+", case-blind. Parsed here without a toolkit; the backends turn the result into
// their own form (X key strings for global hotkeys, GDK key values for the tray menu).
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell {

// CommandOrControl is Control on this platform; Command and Meta are Super.
enum class Modifier { Control, Shift, Alt, Super };

struct Accelerator {
  std::vector<Modifier> modifiers;  // in the order they first appear, each once
  std::string key;                  // the X key name: "O", "equal", "Return", "F12", "space"
};

// "invalid accelerator \"<text>\": <why>" when it does not parse.
Result<Accelerator> parse_accelerator(std::string_view text);

}  // namespace shell
