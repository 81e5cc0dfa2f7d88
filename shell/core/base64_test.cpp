/*
 * Checks round trips, one known encoding and three refusals.
 */
#include "shell/core/base64.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(Base64, RoundTripsEveryByteAndRejectsBadText) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // Lengths 0 to 3 cover each padding case, and 256 covers every byte value.
  for (size_t len : {0u, 1u, 2u, 3u, 256u}) {
    std::vector<std::uint8_t> part(all.begin(), all.begin() + len);
    auto back = from_base64(to_base64(part));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, part);
  }
  EXPECT_EQ(to_base64(std::vector<std::uint8_t>{'h', 'i'}), "aGk=");
  // In turn: missing padding, a character outside the alphabet, and text after the padding.
  for (const char* bad : {"aGk", "a$k=", "aGk=x"})
    EXPECT_EQ(from_base64(bad).error().text, "decode base64: invalid text") << bad;
}

}  // namespace
}  // namespace shell
