/*
 * Converts through libsodium, whose buffer sizes and end pointer need the care taken here.
 */
#include "shell/core/base64.hpp"

#include <sodium.h>

namespace shell {

std::string to_base64(std::span<const std::uint8_t> bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}

Result<std::vector<std::uint8_t>> from_base64(std::string_view text) {
  // Three bytes for each four characters, plus three to cover a partial group.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return fail("decode base64", "invalid text");
  out.resize(len);
  return out;
}

}  // namespace shell
