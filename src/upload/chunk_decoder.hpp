#pragma once
// Strict standard base64 for upload slices: the RFC 4648 alphabet, canonical "=" padding, no
// whitespace, and zero low bits in the last symbol. A failure is described as one of
// "Invalid symbol <byte>, offset <n>.", "Invalid input length: <n>",
// "Invalid last symbol <byte>, offset <n>." or "Invalid padding" (decimal; offsets from 0).
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace quilvane {

shell::Result<std::vector<std::uint8_t>> decode_chunk(std::string_view text);

}  // namespace quilvane
