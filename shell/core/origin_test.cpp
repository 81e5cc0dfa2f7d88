/*
 * Checks origin_of against a table of URIs: paths, queries and fragments are cut, the port stays,
 * case is folded, and input without a scheme separator or a host gives an empty string.
 */
#include "shell/core/origin.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(OriginOf, KeepsSchemeHostAndPortOnly) {
  struct Case {
    const char* uri;
    const char* origin;
  };
  const Case cases[] = {
      {"app://main/index.html#/todo", "app://main"},
      {"app://main", "app://main"},
      {"APP://Main/x", "app://main"},
      {"http://127.0.0.1:8123/page?x=1", "http://127.0.0.1:8123"},
      {"https://example.invalid#frag", "https://example.invalid"},
      {"about:blank", ""},
      {"", ""},
      {"app:///index.html", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(origin_of(c.uri), c.origin) << c.uri;
}

}  // namespace
}  // namespace shell
