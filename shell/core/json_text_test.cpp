#include "shell/core/json_text.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using nlohmann::json;

TEST(ParseJson, ReadsWhatTheGeneralReaderReads) {
  for (const char* text : {
           R"({"cmd":"x","args":{"a":[1,-2,3.5,true,false,null],"s":"t\u00e9\n\"q\"\ud83d\ude00"}})",
           R"([18446744073709551615, -9223372036854775808, 1e300, 0.1])",
           R"(123456789012345678901234567890)",  // beyond 64 bits
           R"({"k":1,"k":2})",
           R"("plain")",
           "  {}  ",
       }) {
    const auto fast = parse_json(text);
    ASSERT_TRUE(fast) << text;
    EXPECT_EQ(*fast, json::parse(text)) << text;
  }
}

TEST(ParseJson, RefusesWhatIsNotOneValue) {
  for (const char* text : {"", "{", "{} {}", "[1,]", "{'a':1}", "\"\xff\"", "nan"})
    EXPECT_FALSE(parse_json(text)) << text;
}

TEST(ParseJson, KeepsALongStringWhole) {
  const std::string data(3 << 20, 'Q');
  const auto v = parse_json(R"({"data":")" + data + R"("})");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["data"].get_ref<const std::string&>(), data);
}

}  // namespace
}  // namespace shell
