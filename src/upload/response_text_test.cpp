/*
 * Checks response_text with one table of content type, body bytes and expected UTF-8 text. The
 * helper builds the headers and bytes; an empty content type sends no header at all, which covers
 * the default.
 */
#include "src/upload/response_text.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

std::string text_of(std::string content_type, std::string body) {
  shell::HttpHeaders headers;
  if (!content_type.empty()) headers.push_back({"Content-Type", std::move(content_type)});
  const std::vector<std::uint8_t> bytes(body.begin(), body.end());
  return response_text(headers, bytes);
}

TEST(ResponseText, DecodesByTheDeclaredCharsetOrUtf8) {
  struct Case {
    std::string content_type, body, text;
  };
  // The bytes C4 E3 are one character in GBK, but in UTF-8 C4 lacks its continuation and E3 is cut
  // off, hence two replacements. The UTF-16 rows pass their length because a literal would
  // otherwise end at its first zero byte.
  const std::vector<Case> cases = {
      {"", "{\"ok\":true}", "{\"ok\":true}"},
      {"text/plain; charset=gbk", "\xc4\xe3\xba\xc3", "你好"},
      {"text/plain; charset=\"GB2312\"", "\xc4\xe3", "你"},
      {"text/html; charset=latin1", "caf\xe9", "café"},
      {"text/plain; charset=no-such-thing", "caf\xc3\xa9", "café"},
      {"not a media type; charset=gbk", "\xc4\xe3", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"text/plain; charset=gbk\x01", "ok", "ok"},
      // Byte-order marks override the label and are dropped.
      {"text/plain; charset=gbk", "\xef\xbb\xbfok", "ok"},
      {"", std::string("\xff\xfeo\0k\0", 6), "ok"},
      {"", std::string("\xfe\xff\0o\0k", 6), "ok"},
      // Malformed sequences become U+FFFD.
      {"", "a\xffz", "a\xef\xbf\xbdz"},
      {"application/json", "a\xe4\xbd", "a\xef\xbf\xbd"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.content_type, c.body), c.text) << c.content_type << " / " << c.body;
}

}  // namespace
}  // namespace quilvane
