/*
 * Trims and validates UTF-8 one code point at a time. The rules for well-formed bytes sit in
 * decode_at; validation and the trim at the front step forward with it, and the trim at the back
 * reaches it through decode_before.
 */
#include "src/lib/text/unicode_text.hpp"

#include <cstdint>
#include <optional>

namespace quilvane {
namespace {

struct Decoded {
  char32_t code;
  std::size_t length;
};

// The code point that starts at `at`, or nothing when the bytes there are not well-formed.
std::optional<Decoded> decode_at(std::string_view s, std::size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative in the comparisons
  // below.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(at);
  if (b0 < 0x80) return Decoded{b0, 1};
  std::size_t n;
  char32_t code;
  // The smallest code point that needs `n` bytes; anything below it is overlong. C0 AF decodes to
  // 0x2F, under 0x80, and is refused.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, code = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, code = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte (80 to BF) or F8 and above cannot start a sequence.
    return std::nullopt;
  }
  // Must come before the loop, which reads up to `n` bytes without a bounds check.
  if (at + n > s.size()) return std::nullopt;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E3 80 80 goes from 0x3 to 0xC0 to 0x3000.
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Decoded{code, n};
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The start of the code point that ends just before `end` (at most four bytes back).
std::optional<Decoded> decode_before(std::string_view s, std::size_t end) {
  for (std::size_t n = 1; n <= 4 && n <= end; ++n) {
    auto d = decode_at(s, end - n);
    // The length must reach exactly to `end`. In "a" followed by FF, the "a" decodes two bytes
    // back but is one byte long, so nothing is returned.
    if (d && d->length == n) return d;
  }
  return std::nullopt;
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    auto d = decode_at(text, begin);
    if (!d || !is_white_space(d->code)) break;
    begin += d->length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    auto d = decode_before(text, end);
    if (!d || !is_white_space(d->code)) break;
    end -= d->length;
  }
  return text.substr(begin, end - begin);
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    auto d = decode_at(bytes, at);
    if (!d) return false;
    at += d->length;
  }
  return true;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte sequences are all 0x80 or above, so they never fall in A-Z.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace quilvane
