/*
 * Tests the multipart framing and the media type parser. A fixed boundary makes the framing exact
 * enough to compare as whole strings, while the random boundary is checked by its shape and by two
 * calls differing. The parser cases run through parsing and writing together, so an expected
 * string is the uniform output form, not the input.
 */
#include "src/upload/multipart_form.hpp"

#include <regex>

#include <gtest/gtest.h>

#include "src/upload/media_type.hpp"

namespace quilvane {
namespace {

TEST(MultipartForm, BoundaryIsFourHexNumbersAndNewEachTime) {
  const std::string a = new_boundary();
  // regex_match has to cover the whole string, so extra characters at either end fail too.
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{16}-[0-9a-f]{16}-[0-9a-f]{16}-[0-9a-f]{16}"))) << a;
  EXPECT_NE(a, new_boundary());
}

TEST(MultipartForm, FramesTheFileAndTheOptionalDuration) {
  // Zero is a given duration, unlike nullopt, so its part must appear.
  const auto with = multipart_form("B", "a.m4a", "audio/mp4", 0);
  EXPECT_EQ(with.content_type(), "multipart/form-data; boundary=B");
  EXPECT_EQ(with.head,
            "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.m4a\"\r\n"
            "Content-Type: audio/mp4\r\n\r\n");
  EXPECT_EQ(with.tail,
            "\r\n--B\r\nContent-Disposition: form-data; name=\"voice_duration_seconds\"\r\n\r\n0\r\n--B--\r\n");
  EXPECT_EQ(multipart_form("B", "", "text/plain", std::nullopt).tail, "\r\n--B--\r\n");
  // The largest 64-bit value would show any narrowing or signed printing.
  EXPECT_NE(multipart_form("B", "x", "a/b", 18446744073709551615ull).tail.find("\r\n18446744073709551615\r\n"),
            std::string::npos);
}

TEST(MultipartForm, FileNamesEscapeQuotesBackslashesAndLineBreaksOnly) {
  EXPECT_EQ(escape_quoted("a\"b\\c\r\nd"), "a\\\"b\\\\c\\\r\\\nd");
  EXPECT_EQ(escape_quoted("笔记 100%.png"), "笔记 100%.png");
}

TEST(MediaType, ParsesTypeSubtypeAndParameters) {
  struct Case {
    std::string text;
    // With nullopt, parsing must fail.
    std::optional<std::string> parsed;
  };
  const std::vector<Case> cases = {
      {"image/png", "image/png"},
      {"Image/PNG", "image/png"},
      {"text/plain; Charset=UTF-8", "text/plain; charset=UTF-8"},
      {"text/plain;charset=\"a b\"", "text/plain; charset=\"a b\""},
      {"application/json ; x=1 ", "application/json; x=1"},
      {"", std::nullopt},
      {"image", std::nullopt},
      {"image/", std::nullopt},
      {"/png", std::nullopt},
      {"image/png;", std::nullopt},
      {"image/png; x", std::nullopt},
      {"text/plain; x=\"open", std::nullopt},
      {"image/p ng", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto m = parse_media_type(c.text);
    // Ends the test on a mismatch, so the expected text below is read only when there is one.
    ASSERT_EQ(m.has_value(), c.parsed.has_value()) << c.text;
    if (m) {
      EXPECT_EQ(m->text(), *c.parsed) << c.text;
    }
  }
}

}  // namespace
}  // namespace quilvane
