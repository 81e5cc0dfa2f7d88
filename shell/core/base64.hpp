#pragma once
// Bytes as base64 text (the standard alphabet, padded): the form bytes take across the bridge.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell {

std::string to_base64(std::span<const std::uint8_t> bytes);
// "decode base64: invalid text" when `text` is not padded standard base64.
Result<std::vector<std::uint8_t>> from_base64(std::string_view text);

}  // namespace shell
