/*
 * Rewrites a parsed accelerator as an X key string: a bracketed name for each modifier, in the
 * order parse_accelerator lists them, then the key name as the parser gives it. Parse errors pass
 * through unchanged.
 */
#include "shell/plugins/global-shortcut/accelerator.hpp"

#include "shell/core/accelerator.hpp"

namespace shell {

Result<std::string> x_key_string(std::string_view accelerator) {
  auto parsed = parse_accelerator(accelerator);
  if (!parsed) return std::unexpected(parsed.error());
  std::string out;
  for (const Modifier m : parsed->modifiers) {
    switch (m) {
      case Modifier::Control:
        out += "<Control>";
        break;
      case Modifier::Shift:
        out += "<Shift>";
        break;
      case Modifier::Alt:
        out += "<Alt>";
        break;
      case Modifier::Super:
        out += "<Super>";
        break;
    }
  }
  return out + parsed->key;
}

}  // namespace shell
