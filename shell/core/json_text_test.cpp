/*
 * Checks the JSON reader from outside, by its values and exact error texts. Since it has a fast
 * path and a general fallback, inputs are chosen to reach both: an integer beyond 64 bits forces
 * the fallback, and both paths must agree on values and on the nesting limit.
 */
#include "shell/core/json_text.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using nlohmann::json;

TEST(ReadJson, ReadsWhatTheGeneralReaderReads) {
  for (const char* text : {
           R"({"cmd":"x","args":{"a":[1,-2,3.5,true,false,null],"s":"t\u00e9\n\"q\"\ud83d\ude00"}})",
           R"([18446744073709551615, -9223372036854775808, 1e300, 0.1])",
           R"(123456789012345678901234567890)",  // beyond 64 bits
           R"({"k":1,"k":2})",
           R"("plain")",
           "  {}  ",
       }) {
    const auto fast = read_json(text);
    ASSERT_TRUE(fast) << text;
    EXPECT_EQ(*fast, json::parse(text)) << text;
  }
}

TEST(ReadJson, RefusesWhatIsNotOneValue) {
  // Covers empty and unfinished text, a second value, a trailing comma, single quotes, invalid
  // UTF-8 and a bare word.
  for (const char* text : {"", "{", "{} {}", "[1,]", "{'a':1}", "\"\xff\"", "nan"}) {
    const auto v = read_json(text);
    ASSERT_FALSE(v) << text;
    EXPECT_EQ(v.error(), "not JSON") << text;
  }
}

// `levels` arrays and objects inside one another, with `inner` at the bottom.
std::string nested(std::size_t levels, const std::string& inner = "1") {
  // Arrays and objects alternate, starting with an array: three levels give [{"k":[1]}]. Closers
  // are gathered in opening order, hence the reversal at the end.
  std::string open, close;
  for (std::size_t i = 0; i < levels; ++i) {
    open += i % 2 ? R"({"k":)" : "[";
    close += i % 2 ? '}' : ']';
  }
  return open + inner + std::string(close.rbegin(), close.rend());
}

TEST(ReadJson, RefusesNestingPastTheLimit) {
  const std::string big = "123456789012345678901234567890";  // read by the general reader
  // The row that joins `big` and a full nest in one more array reaches 513 levels, one too many.
  struct Case {
    std::string text;
    bool read;
  } cases[] = {
      {nested(kJsonNestingLimit), true},
      {nested(kJsonNestingLimit, big), true},
      {nested(kJsonNestingLimit + 1), false},
      {nested(kJsonNestingLimit + 1, big), false},
      {"[" + big + "," + nested(kJsonNestingLimit) + "]", false},
      {nested(100'000), false},
      {nested(100'000, big), false},
      {std::string(100'000, '['), false},  // unfinished, and too deep before that shows
  };
  for (const auto& c : cases) {
    const auto v = read_json(c.text);
    SCOPED_TRACE(c.text.substr(0, 40) + "... " + std::to_string(c.text.size()) + " characters");
    EXPECT_EQ(v.has_value(), c.read);
    if (!v) {
      EXPECT_EQ(v.error(), "nesting deeper than 512 levels");
    }
  }
}

TEST(ReadJson, KeepsALongStringWhole) {
  // 3 MiB in one string, so a cut or a size limit on the way would show.
  const std::string data(3 << 20, 'Q');
  const auto v = read_json(R"({"data":")" + data + R"("})");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["data"].get_ref<const std::string&>(), data);
}

}  // namespace
}  // namespace shell
