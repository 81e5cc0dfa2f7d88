/*
 * Tests the wire format without a display: the key's form, the decoding of messages and the shape
 * of replies. The decoding tests start from a Call made by from(), with window and origin already
 * set as the handler would set them, and use "k1" as the expected key. They look at the refusal's
 * exact text as well as at the call left behind.
 */
#include "shell/gtk/bridge_message.hpp"

#include <gtest/gtest.h>

namespace shell::gtk {
namespace {

TEST(InvokeKey, IsFreshHexEachTime) {
  const auto a = make_invoke_key();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, make_invoke_key());
}

Call from(std::string origin) {
  Call c;
  c.window = "main";
  c.origin = std::move(origin);
  return c;
}

TEST(DecodeMessage, FillsCommandAndArgs) {
  auto call = from("app://main");
  ASSERT_TRUE(decode_message(R"({"cmd":"greet","key":"k1","args":{"name":"x"}})", "k1", call));
  EXPECT_EQ(call.command, "greet");
  EXPECT_EQ(call.args, nlohmann::json({{"name", "x"}}));
  EXPECT_EQ(call.window, "main");  // never taken from the message
}

// The message here has "args" set to null; decode_message treats that like a missing member, so a
// command handler gets an object either way.
TEST(DecodeMessage, MissingArgsMeanAnEmptyObject) {
  auto call = from("app://main");
  ASSERT_TRUE(decode_message(R"({"cmd":"greet","key":"k1","args":null})", "k1", call));
  EXPECT_EQ(call.args, nlohmann::json::object());
}

// Nearly every row spoils one thing in an otherwise good message, so its text shows which check
// answered. The key "k" has the wrong length, "k2" the right length but other content, and 7 is
// not a string. A row for a later check carries the right key, since the key is tested before
// command and arguments. The empty origin leaves two spaces in a row in its refusal.
TEST(DecodeMessage, Refusals) {
  struct Case {
    const char* origin;
    const char* text;
    const char* refusal;
  };
  const Case cases[] = {
      {"http://127.0.0.1:9", R"({"cmd":"greet","key":"k1"})", "invoke: origin http://127.0.0.1:9 not allowed"},
      {"", R"({"cmd":"greet","key":"k1"})", "invoke: origin  not allowed"},
      {"app://main", R"({"cmd":"greet","key":"k2"})", "invoke: invalid invoke key"},
      {"app://main", R"({"cmd":"greet","key":"k"})", "invoke: invalid invoke key"},
      {"app://main", R"({"cmd":"greet"})", "invoke: invalid invoke key"},
      {"app://main", R"({"cmd":"greet","key":7})", "invoke: invalid invoke key"},
      {"app://main", "not json", "invoke: malformed message: not JSON"},
      {"app://main", R"(["greet"])", "invoke: malformed message: not a JSON object"},
      {"app://main", R"({"key":"k1"})", "invoke: malformed message: no command name"},
      {"app://main", R"({"cmd":"","key":"k1"})", "invoke: malformed message: no command name"},
      {"app://main", R"({"cmd":"greet","key":"k1","args":[1]})",
       "invoke: malformed message: arguments are not an object"},
  };
  for (const auto& c : cases) {
    auto call = from(c.origin);
    auto r = decode_message(c.text, "k1", call);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().value, c.refusal) << c.text;
    // A refusal must not leave a half-filled call.
    EXPECT_TRUE(call.command.empty());
  }
}

TEST(DecodeMessage, RefusesAMessageNestedTooDeep) {
  // A menu that nests 8,000 levels: each menu holds its sub-menus in a list.
  std::string menus;
  // Each round opens a list and an object, so 8,000 menus make 16,000 levels, far past the limit
  // of 512. The second loop closes them in reverse order around the innermost empty list.
  for (int i = 0; i < 8000; ++i) menus += R"([{"id":"m","sub":)";
  menus += "[]";
  for (int i = 0; i < 8000; ++i) menus += "}]";
  auto call = from("app://main");
  auto r = decode_message(R"({"cmd":"sync_app_menu","key":"k1","args":{"state":{"menus":)" + menus + "}}}", "k1", call);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().value, "invoke: malformed message: nesting deeper than 512 levels");
}

// A null value is still a success and gives {"ok":null}; the member's name, not its value, tells
// the page which case it has. A rejection may be a plain text or a whole record, and both pass
// through unchanged.
TEST(ReplyOf, WrapsValueOrRejection) {
  EXPECT_EQ(reply_of(Answer(nlohmann::json(nullptr))), nlohmann::json::parse(R"({"ok":null})"));
  EXPECT_EQ(reply_of(Answer(nlohmann::json(3))), nlohmann::json::parse(R"({"ok":3})"));
  EXPECT_EQ(reply_of(reject("nope")), nlohmann::json::parse(R"({"err":"nope"})"));
  const Answer record = std::unexpected(Rejection{{{"code", "timeout"}, {"message", "late"}}});
  EXPECT_EQ(reply_of(record), nlohmann::json::parse(R"({"err":{"code":"timeout","message":"late"}})"));
}

}  // namespace
}  // namespace shell::gtk
