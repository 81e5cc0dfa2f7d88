/*
 * Decodes one base64 text in two stages: all groups before the last become three bytes each, then
 * the last group is checked for padding, length and spare bits. Because of this split the first
 * loop can treat "=" as just another invalid symbol. The first fault found ends the call, and the
 * bytes decoded up to then are dropped with it.
 */
#include "src/upload/chunk_decoder.hpp"

#include <string>

namespace quilvane {
namespace {

// Lies outside the real values 0 to 63, so it can't be taken for one.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr char kPad = '=';

std::uint8_t morsel_of(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return kInvalid;
}

std::unexpected<shell::Error> invalid_symbol(std::size_t offset, unsigned char c) {
  return shell::fail("Invalid symbol " + std::to_string(c) + ", offset " + std::to_string(offset) + ".");
}

}  // namespace

shell::Result<std::vector<std::uint8_t>> decode_chunk(std::string_view text) {
  const std::size_t rem = text.size() % 4;
  // A lone trailing byte that is no symbol at all (a line break, say) is named first.
  if (rem == 1 && text.back() != kPad && morsel_of(text.back()) == kInvalid)
    return invalid_symbol(text.size() - 1, text.back());
  // Every group but the last is four symbols; the last (1 to 4 bytes) may carry padding.
  const std::size_t tail = text.empty() ? 0 : text.size() - (rem == 0 ? 4 : rem);
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  for (std::size_t i = 0; i < tail; i += 4) {
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const auto c = static_cast<unsigned char>(text[i + j]);
      const std::uint8_t m = morsel_of(c);
      if (m == kInvalid) return invalid_symbol(i + j, c);
      group = group << 6 | m;
    }
    // The casts keep the low eight bits: "QUJD" is 16, 20, 9, 3, which makes group 0x414243 and
    // the bytes 0x41, 0x42, 0x43.
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    out.push_back(static_cast<std::uint8_t>(group >> 8));
    out.push_back(static_cast<std::uint8_t>(group));
  }

  std::uint8_t morsels[4] = {};
  std::size_t count = 0, padding = 0, first_pad = 0;
  unsigned char last = 0;
  for (std::size_t k = 0; tail + k < text.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[tail + k]);
    if (c == kPad) {
      // One symbol holds only six bits, less than a byte, so padding can't start before the third
      // place.
      if (k < 2) return invalid_symbol(tail + k, c);
      if (padding++ == 0) first_pad = k;
      continue;
    }
    // A symbol after padding is blamed on the first "=": "QQ=A" reports offset 2, not 3.
    if (padding > 0) return invalid_symbol(tail + first_pad, kPad);
    const std::uint8_t m = morsel_of(c);
    if (m == kInvalid) return invalid_symbol(tail + k, c);
    last = c;
    morsels[count++] = m;
  }
  if (!text.empty() && count < 2) return shell::fail("Invalid input length: " + std::to_string(tail + count));
  if ((padding + count) % 4 != 0) return shell::fail("Invalid padding");

  // Two symbols (12 bits) give 1 byte, three (18) give 2 and four (24) give 3.
  const std::size_t bytes = count * 6 / 8;
  const std::uint32_t bits = std::uint32_t{morsels[0]} << 26 | std::uint32_t{morsels[1]} << 20 |
                             std::uint32_t{morsels[2]} << 14 | std::uint32_t{morsels[3]} << 8;
  // Masks the bits below the decoded bytes. "QR==" gives bits 0x41100000 and mask 0x00FFFFFF,
  // which leaves 0x00100000, so it fails.
  const std::uint32_t unused = bytes == 0 ? ~0u : ~0u >> (bytes * 8);
  if ((bits & unused) != 0)
    return shell::fail("Invalid last symbol " + std::to_string(last) + ", offset " + std::to_string(tail + count - 1) +
                       ".");
  for (std::size_t b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(bits >> (24 - 8 * b)));
  return out;
}

}  // namespace quilvane
