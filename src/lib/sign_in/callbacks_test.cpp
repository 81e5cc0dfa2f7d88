// The callback parsers of the sign-in windows and the address rules they stand on.
#include <gtest/gtest.h>

#include "src/lib/sign_in/apple_callback.hpp"
#include "src/lib/sign_in/sign_in_address.hpp"
#include "src/lib/sign_in/wechat_callback.hpp"

namespace quilvane::sign_in {
namespace {

using nlohmann::json;

// The web-app host given to both parsers; rows on another host, or on a subdomain of this one,
// must come out as "none".
constexpr const char* kHost = "app.example";

// "none" for no callback, {"ok": result} or {"error": text}.
json seen(const std::optional<SignInMessage>& outcome) {
  // There are two layers: the outer optional is empty when the address is no callback, the inner
  // expected holds a result or an error text. Folding both into one JSON value lets a table row
  // state its outcome in a single field.
  if (!outcome) return "none";
  if (!*outcome) return {{"error", outcome->error()}};
  return {{"ok", **outcome}};
}

// The expected success. Pass nullptr for a name that must be null, because the key is there even
// when the name is missing.
json apple(const json& given, const json& family, const std::string& token = "T", const std::string& state = "S") {
  return {{"ok", {{"identityToken", token}, {"state", state}, {"givenName", given}, {"familyName", family}}}};
}

// The second `a` overwrites the first, and "&&" leaves an empty pair that is skipped, while "=v"
// is a pair with an empty name. "%2B" gives a real plus sign, since decoded bytes are not read
// again as blanks. "%zz" has no hex digits and the final "%4" has only one, so both stay as
// written.
TEST(DecodeForm, DecodesEscapesAndBlanksAndKeepsTheLastOfARepeatedName) {
  EXPECT_EQ(decode_form("a=1&b=x+y&c=%2B%41&a=2&flag&&=v&bad=%zz%4"),
            (std::map<std::string, std::string>{
                {"a", "2"}, {"b", "x y"}, {"c", "+A"}, {"flag", ""}, {"", "v"}, {"bad", "%zz%4"}}));
  EXPECT_TRUE(decode_form("").empty());
}

TEST(LoadsInSignInWindow, HttpsOnlyWithPlainHttpOnLoopbackForTheFixtureBuild) {
  struct Case {
    const char* url;
    bool fixture_build, loads;
  } cases[] = {
      {"https://open.example/connect", false, true}, {"https://127.0.0.1:9/x", false, true},
      {"http://open.example/connect", false, false}, {"http://127.0.0.1:9/x", false, false},
      {"http://127.0.0.1:9/x", true, true},          {"http://localhost:9/x", true, false},
      {"http://open.example/connect", true, false},  {"ftp://127.0.0.1/x", true, false},
      {"file:///etc/hostname", true, false},
  };
  for (const auto& c : cases) {
    const auto address = parse_address(c.url);
    // Each row has to parse, the file address included, so that a refusal comes from the loading
    // rule and not from the parser.
    ASSERT_TRUE(address) << c.url;
    EXPECT_EQ(loads_in_sign_in_window(*address, c.fixture_build), c.loads) << c.url << " " << c.fixture_build;
  }
  // These already fail in parse_address, so there are no parts for the loading rule to judge.
  for (const char* none : {"about:blank", "data:text/html,x", "not a url"}) EXPECT_FALSE(parse_address(none)) << none;
}

TEST(ParseAppleCallback, Outcomes) {
  const std::string at = "https://app.example/auth/apple-callback";
  // Rows go from addresses that are no callback, through query errors and missing fragment fields,
  // to the shapes of `user`. The path must match exactly, so a trailing slash gives "none". An
  // empty firstName is still a string and stays "", whereas a number or a missing member becomes
  // null. The "x" after the closing brace spoils the whole JSON text, so even the readable "Ann"
  // is lost.
  struct Case {
    std::string url;
    json outcome;
  } cases[] = {
      {"https://app.example/auth/apple-callback/#id_token=T&state=S", "none"},
      {"https://app.example/auth/apple-callbackx#id_token=T&state=S", "none"},
      {"https://other.example/auth/apple-callback#id_token=T&state=S", "none"},
      {"https://sub.app.example/auth/apple-callback#id_token=T&state=S", "none"},
      {"https://app.example/auth/wechat-login?code=c&state=s", "none"},
      // Scheme, port and user are not looked at; the host's letter case is the parser's.
      {"http://u:p@APP.example:8443/auth/apple-callback#id_token=T&state=S", apple(nullptr, nullptr)},
      {at + "?error=user_cancelled_authorize", {{"error", "USER_CANCELLED"}}},
      {at + "?error=invalid_request", {{"error", "Apple sign-in failed: invalid_request"}}},
      {at + "?error=", {{"error", "Apple sign-in failed: "}}},
      {at + "?error=denied#id_token=T&state=S", {{"error", "Apple sign-in failed: denied"}}},
      {at + "?id_token=T&state=S", {{"error", "Apple sign-in failed: missing identity token"}}},
      {at, {{"error", "Apple sign-in failed: missing identity token"}}},
      {at + "#id_token=T", {{"error", "Apple sign-in failed: missing identity token"}}},
      {at + "#state=S", {{"error", "Apple sign-in failed: missing identity token"}}},
      {at + "#id_token=&state=", apple(nullptr, nullptr, "", "")},
      {at + "#id_token=T&state=1&state=S", apple(nullptr, nullptr)},
      {at + "#error=denied&id_token=T&state=S", apple(nullptr, nullptr)},  // `error` counts in the query only
      {at + "#id_token=T&state=S&user=" +
           "%7B%22name%22%3A%7B%22firstName%22%3A%22%22%2C%22lastName%22%3A%22Li%22%7D%7D",
       apple("", "Li")},
      {at + "#id_token=T&state=S&user=%20%7B%22name%22%3A%7B%22firstName%22%3A%22Ann%22%2C%22lastName%22%3A7%7D%7D%20",
       apple("Ann", nullptr)},
      {at + "#id_token=T&state=S&user=%7B%22name%22%3A%7B%22firstName%22%3A%22Ann%22%7D%7D%20x",
       apple(nullptr, nullptr)},
      {at + "#id_token=T&state=S&user=not+json", apple(nullptr, nullptr)},
      {at + "#id_token=T&state=S&user=%7B%22email%22%3A%22a%40b%22%7D", apple(nullptr, nullptr)},
      {at + "#id_token=T&state=S&user=%7B%22name%22%3A%22Ann%22%7D", apple(nullptr, nullptr)},
  };
  for (const auto& c : cases) EXPECT_EQ(seen(parse_apple_callback(c.url, kHost)), c.outcome) << c.url;
}

TEST(ParseAppleCallback, TheAnswerHasTheFourKeysInSortedOrder) {
  const auto outcome = parse_apple_callback("https://app.example/auth/apple-callback#id_token=T&state=S", kHost);
  // Both layers must hold a value before the JSON inside is read.
  ASSERT_TRUE(outcome && *outcome);
  // nlohmann::json sorts object keys by default, so the text does not depend on the order in which
  // to_json lists them.
  EXPECT_EQ((*outcome)->dump(), R"({"familyName":null,"givenName":null,"identityToken":"T","state":"S"})");
}

TEST(ParseWechatCallback, Outcomes) {
  const std::string at = "https://app.example/auth/wechat-login";
  // One text covers every incomplete callback: it appears for a missing state as well as a missing
  // code, and an `error` in the query is not passed on as it is for Apple.
  const json missing = {{"error", "WeChat login failed: missing code"}};
  const auto ok = [](const std::string& code, const std::string& state) {
    return json{{"ok", {{"code", code}, {"state", state}}}};
  };
  // WeChat's fields come from the query, so the same pair after "#" counts as missing. Empty
  // values count as present, and the last of a repeated code wins: "a+b%2B" is read as "a b+". The
  // ws row shows that scheme and port play no part.
  struct Case {
    std::string url;
    json outcome;
  } cases[] = {
      {at + "/?code=c&state=s", "none"},
      {"https://other.example/auth/wechat-login?code=c&state=s", "none"},
      {"https://app.example/auth/apple-callback?code=c&state=s", "none"},
      {at + "?code=c&state=s", ok("c", "s")},
      {"ws://APP.example:1/auth/wechat-login?code=c&state=s", ok("c", "s")},
      {at + "?code=&state=", ok("", "")},
      {at + "?code=1&code=a+b%2B&state=%E4%BD%A0", ok("a b+", "\xE4\xBD\xA0")},
      {at + "?code=c", missing},
      {at + "?state=s&error=access_denied", missing},
      {at + "#code=c&state=s", missing},
      {at, missing},
  };
  for (const auto& c : cases) EXPECT_EQ(seen(parse_wechat_callback(c.url, kHost)), c.outcome) << c.url;
  EXPECT_EQ(write_wechat_login_result({"c", "s"}).dump(), R"({"code":"c","state":"s"})");
}

}  // namespace
}  // namespace quilvane::sign_in
