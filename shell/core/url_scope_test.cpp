/*
 * Runs url_in_scope on small allow and deny lists written inline, covering scheme, host, port,
 * path and whole-text patterns, and pins the refusal text.
 */
#include "shell/core/url_scope.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using nlohmann::json;

TEST(UrlScope, TheHttpGrantAdmitsEveryHttpAndHttpsUrlOnAnyPort) {
  // "*:*" splits into host "*" and port "*". A URL that names no port still passes, because its
  // scheme's default, 80 or 443, is what the port pattern meets.
  const std::vector<json> allow = {{{"url", "http://*:*"}}, {{"url", "https://*:*"}}};
  struct Case {
    const char* url;
    bool admitted;
  };
  for (const Case& c : std::vector<Case>{
           {"http://127.0.0.1:47800/lumbrel.api.v1.AuthService/RefreshToken", true},
           {"https://app.quilvane.invalid/api/v1/sync/events", true},
           {"HTTPS://Example.COM:8443/x?y=1", true},
           {"http://example.com", true},
           {"ws://127.0.0.1:47800/api/v1/ai/stt/realtime", false},
           {"file:///etc/passwd", false},
           {"ftp://example.com/", false},
           {"not a url", false},
       })
    EXPECT_EQ(url_in_scope(c.url, allow, {}), c.admitted) << c.url;
}

TEST(UrlScope, PatternPartsDenyEntriesAndOtherKinds) {
  const std::vector<json> allow = {
      {{"url", "wss://*.quilvane.invalid/api/*"}}, {{"path", "$APPDATA/**"}}, {{"url", "mailto:*"}}};
  EXPECT_TRUE(url_in_scope("wss://stt.quilvane.invalid/api/v1/ai/stt/realtime?access_token=t", allow, {}));
  EXPECT_TRUE(url_in_scope("wss://stt.quilvane.invalid:9443/api/x", allow, {})) << "no port in the pattern: any";
  EXPECT_FALSE(url_in_scope("wss://stt.quilvane.invalid/other", allow, {}));
  // The pattern has to match the host to its very end, so having the expected name at the front is
  // not enough.
  EXPECT_FALSE(url_in_scope("wss://quilvane.invalid.evil.example/api/x", allow, {}));
  EXPECT_TRUE(url_in_scope("mailto:someone@example.com", allow, {}));
  // The allow entry matches here; the deny entry, with neither port nor path to narrow it, turns
  // the answer to false.
  EXPECT_FALSE(url_in_scope("wss://stt.quilvane.invalid/api/x", allow, {{{"url", "wss://stt.*"}}}));
  EXPECT_FALSE(url_in_scope("https://a.example:8080/", {{{"url", "https://a.example:443"}}}, {}));
  // With no port in the URL, the https default 443 is compared and matches, whereas the explicit
  // 8080 above does not.
  EXPECT_TRUE(url_in_scope("https://a.example/", {{{"url", "https://a.example:443"}}}, {}));
  EXPECT_FALSE(url_in_scope("https://a.example/", {}, {}));
}

TEST(UrlScope, RefusalText) {
  EXPECT_EQ(url_scope_refusal("file:///x"), "url not allowed on the configured scope: file:///x");
}

}  // namespace
}  // namespace shell
