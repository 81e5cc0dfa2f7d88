#include "src/upload/chunk_decoder.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

struct Case {
  std::string text;
  std::string expected;  // the decoded bytes, or the failure when `fails`
  bool fails = false;
};

TEST(ChunkDecoder, DecodesCanonicalBase64AndNamesTheFirstFault) {
  const std::vector<Case> cases = {
      {"", ""},
      {"QQ==", "A"},
      {"QUI=", "AB"},
      {"QUJD", "ABC"},
      {"QUJDRA==", "ABCD"},
      {"+/+/", "\xfb\xff\xbf"},
      // Padding is required and must be canonical.
      {"QQ", "Invalid padding", true},
      {"QUI", "Invalid padding", true},
      {"QUJDRA=", "Invalid padding", true},
      {"Q===", "Invalid symbol 61, offset 1.", true},
      {"=AAA", "Invalid symbol 61, offset 0.", true},
      {"QQ=A", "Invalid symbol 61, offset 2.", true},
      {"QQ==QUJD", "Invalid symbol 61, offset 2.", true},
      // Lengths that leave one symbol over.
      {"Q", "Invalid input length: 1", true},
      {"QUJDR", "Invalid input length: 5", true},
      // No whitespace, no other alphabet; a lone trailing stray byte is named before earlier ones.
      {"QU JD", "Invalid symbol 32, offset 2.", true},
      {"QUJD\n", "Invalid symbol 10, offset 4.", true},
      {"Q!JD\n", "Invalid symbol 10, offset 4.", true},
      {"QUJD-_==", "Invalid symbol 45, offset 4.", true},
      // Bits of the last symbol that carry no data must be zero.
      {"QR==", "Invalid last symbol 82, offset 1.", true},
      {"QUJ=", "Invalid last symbol 74, offset 2.", true},
  };
  for (const auto& c : cases) {
    const auto out = decode_chunk(c.text);
    if (c.fails) {
      ASSERT_FALSE(out) << c.text;
      EXPECT_EQ(out.error().text, c.expected) << c.text;
    } else {
      ASSERT_TRUE(out) << c.text << ": " << out.error().text;
      EXPECT_EQ(std::string(out->begin(), out->end()), c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace quilvane
