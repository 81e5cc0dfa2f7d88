#include "src/clip_capture/clip_login.hpp"

#include <gtest/gtest.h>

namespace quilvane::clip {
namespace {

TEST(IsLoginAddress, IsAPlainSubstringTestOnLoweredAsciiCapitals) {
  for (const char* yes : {"https://x.example/login", "https://x.example/PASSPORT/step", "https://x.example/a/signinx",
                          "https://x.example/?next=/login", "/Login"})
    EXPECT_TRUE(is_login_address(yes)) << yes;
  for (const char* no : {"", "https://x.example/", "https://x.example/log-in", "https://x.example/sign_in",
                         "https://x.example/\xC4\xB0login"})
    EXPECT_FALSE(is_login_address(no)) << no;
}

}  // namespace
}  // namespace quilvane::clip
