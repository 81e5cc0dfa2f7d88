#pragma once
// Accelerator texts ("CommandOrControl+Shift+N"): modifiers and exactly one key joined by "+",
// case-blind (shell/core/accelerator.hpp), turned into the X key-string form ("<Control><Shift>N").
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"

namespace shell {

// "invalid accelerator \"<text>\": <why>" when it does not parse.
Result<std::string> x_key_string(std::string_view accelerator);

}  // namespace shell
