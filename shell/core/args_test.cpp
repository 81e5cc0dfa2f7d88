/*
 * Checks how Args turns the JSON in a Call into typed values, or into a Rejection whose whole text
 * is compared. A table drives the failures of required keys, and two further tests cover optional
 * keys and a call that carries raw bytes. Args keeps a reference to its Call, so each test holds
 * the Call in a local that outlives it.
 */
#include "shell/core/args.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using nlohmann::json;

std::string rejection_text(const Rejection& r) { return r.value.get<std::string>(); }

Call with_args(json args) {
  Call c;
  c.args = std::move(args);
  return c;
}

TEST(Args, WrongKindsAndMissingKeysReadAsTheSharedTexts) {
  struct Case {
    json args;
    std::string kind;
    std::string text;
  };
  // nlohmann reads a brace list of pairs that start with a string as an object, so {{"k", 5}} is
  // {"k":5}, while {1, 256} is an array. In the bytes row 1 fits and 256 does not, and the text
  // names that element, not the array.
  const std::vector<Case> cases = {
      {json::object(), "text", "invalid args `k` for command `cmd`: command cmd missing required key k"},
      {json::array(), "text", "invalid args `k` for command `cmd`: command cmd missing required key k"},
      {{{"k", 5}}, "text", "invalid args `k` for command `cmd`: invalid type: integer `5`, expected a string"},
      {{{"k", nullptr}}, "text", "invalid args `k` for command `cmd`: invalid type: null, expected a string"},
      {{{"k", "x"}}, "bool", "invalid args `k` for command `cmd`: invalid type: string \"x\", expected a boolean"},
      {{{"k", 2.5}}, "u64", "invalid args `k` for command `cmd`: invalid type: floating point `2.5`, expected u64"},
      {{{"k", -1}}, "u64", "invalid args `k` for command `cmd`: invalid value: integer `-1`, expected u64"},
      {{{"k", {1, 256}}}, "bytes", "invalid args `k` for command `cmd`: invalid value: integer `256`, expected u8"},
      {{{"k", {{"a", 1}}}}, "map", "invalid args `k` for command `cmd`: invalid type: integer `1`, expected a string"},
      {{{"k", "1"}}, "number", "invalid args `k` for command `cmd`: invalid type: string \"1\", expected f64"},
  };
  for (const auto& c : cases) {
    const Call call = with_args(c.args);
    const Args args("cmd", call);
    std::optional<Rejection> got;
    if (c.kind == "text") got = args.required<std::string>("k").error();
    if (c.kind == "bool") got = args.required<bool>("k").error();
    if (c.kind == "u64") got = args.required<std::uint64_t>("k").error();
    if (c.kind == "bytes") got = args.required<std::vector<std::uint8_t>>("k").error();
    if (c.kind == "map") got = args.required<TextMap>("k").error();
    if (c.kind == "number") got = args.required<double>("k").error();
    // Still empty when a row's kind matches no branch above, so a misspelt kind stops here before
    // the dereference below.
    ASSERT_TRUE(got) << c.args.dump();
    EXPECT_EQ(rejection_text(*got), c.text) << c.args.dump();
  }
}

TEST(Args, OptionalKeysTreatNullAndMissingAsAbsent) {
  const Call call = with_args({{"a", nullptr}, {"b", 7}, {"extra", true}});
  const Args args("cmd", call);
  EXPECT_EQ(args.optional<std::uint64_t>("a").value(), std::nullopt);
  EXPECT_EQ(args.optional<std::uint64_t>("missing").value(), std::nullopt);
  EXPECT_EQ(args.optional<std::uint64_t>("b").value(), 7u);
  // Optional forgives absence, not a wrong kind: 7 is present but is not text.
  EXPECT_FALSE(args.optional<std::string>("b").has_value());
}

TEST(Args, ABytesPayloadNamesTheKey) {
  Call call;
  // The payload check runs before the key lookup, so the text speaks of the bytes and not of a
  // missing key.
  call.raw = std::vector<std::uint8_t>{1, 2};
  const Args args("open_url", call);
  EXPECT_EQ(rejection_text(args.required<std::string>("url").error()),
            "invalid args `url` for command `open_url`: command open_url expected a value for key url but the IPC "
            "call used a bytes payload");
}

}  // namespace
}  // namespace shell
