#include "shell/plugins/opener/opener_plugin.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using nlohmann::json;

// The opener's global scope, and the settings addresses granted to the main windows on top.
const std::vector<json> kGlobal = {
    {{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}};

std::vector<json> with_settings() {
  auto all = kGlobal;
  all.push_back({{"url", "app-settings:*"}});
  all.push_back({{"url", "x-apple.systempreferences:*"}});
  return all;
}

TEST(Opener, Schemes) {
  struct Case {
    const char* url;
    bool admitted;
  } cases[] = {
      {"https://example.com/a?b#c", true},
      {"http://127.0.0.1:8080/x", true},
      {"mailto:someone@example.com", true},
      {"tel:+4912345", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"smb://host/share", false},
      {"", false},
      // Granted to the main windows, but no handler here opens other systems' settings pages.
      {"x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone", false},
      {"app-settings:", false},
      {"X-Apple.SystemPreferences:anything", false},
  };
  const auto allow = with_settings();
  for (const auto& c : cases) EXPECT_EQ(opener_admits(c.url, allow, {}), c.admitted) << c.url;
}

TEST(Opener, DenyAndEmptyScope) {
  EXPECT_FALSE(opener_admits("https://example.com", {}, {}));
  EXPECT_FALSE(opener_admits("https://example.com", kGlobal, {{{"url", "https://example.com"}}}));
}

}  // namespace
}  // namespace shell
