/*
 * Covers capture addresses with tables of input against normal form or refusal message, and the
 * looser navigation check with lists of admitted and refused addresses.
 */
#include "src/clip_capture/capture_url.hpp"

#include <gtest/gtest.h>

namespace quilvane::clip {
namespace {

// The rows cover trimming of ASCII and Unicode spaces, lower-casing, the added "/" and the dropped
// default port; query and fragment must come through unchanged.
TEST(ValidateCaptureUrl, AcceptsHttpPagesInNormalForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/a?b=1#c", "https://example.com/a?b=1#c"},
      {"  \n\thttps://example.com/x \r\n", "https://example.com/x"},
      {"\u3000https://example.com/x\u00a0", "https://example.com/x"},
      {"HTTPS://EXAMPLE.COM", "https://example.com/"},
      {"http://Example.com:80/p", "http://example.com/p"},
      {"https://example.com:8443/p", "https://example.com:8443/p"},
  };
  for (const auto& [given, wanted] : cases) {
    const auto got = validate_capture_url(given);
    // Asserted first, because reading the value of a refused address would be undefined.
    ASSERT_TRUE(got) << given << ": " << got.error().message;
    EXPECT_EQ(*got, wanted) << given;
  }
}

// The code is the same for each row, so the message tells the two reasons apart: no usable
// absolute address, or a scheme other than http and https.
TEST(ValidateCaptureUrl, RefusesWithTheReason) {
  const std::string not_absolute = "the url is not a valid absolute url";
  const std::string not_http = "only http and https pages can be captured";
  const std::pair<const char*, std::string> cases[] = {
      {"", not_absolute},
      {"   \n ", not_absolute},
      {"example.com/article", not_absolute},
      {"/relative/path", not_absolute},
      {"https://exa mple.com/", not_absolute},
      {"ftp://example.com/file", not_http},
      {"file:///etc/hostname", not_http},
      {"mailto:someone@example.com", not_http},
      {"javascript:alert(1)", not_http},
  };
  for (const auto& [given, message] : cases) {
    const auto got = validate_capture_url(given);
    ASSERT_FALSE(got) << given;
    EXPECT_EQ(got.error().code, "invalid_url") << given;
    EXPECT_EQ(got.error().message, message) << given;
  }
}

// Upper-case schemes are admitted too, while the application's own schemes and the empty string
// are refused.
TEST(OutsideNavigation, AdmitsHttpAndHttpsOnly) {
  for (const char* url : {"http://a.example/", "https://a.example/x", "HTTPS://A.EXAMPLE/"})
    EXPECT_TRUE(admits_outside_navigation(url)) << url;
  for (const char* url : {"file:///etc/passwd", "app://main/index.html", "data:text/html,x", "about:blank",
                          "javascript:void(0)", "quilvane://memo/1", ""})
    EXPECT_FALSE(admits_outside_navigation(url)) << url;
}

}  // namespace
}  // namespace quilvane::clip
