/*
 * Runs pairs of version texts through parse_version and compare and checks the sign of the result,
 * then checks that malformed texts are refused with the full input in the message.
 */
#include "shell/plugins/updater/version.hpp"

#include <gtest/gtest.h>

namespace shell::updater {
namespace {

struct Order {
  const char* a;
  const char* b;
  int sign;  // -1: a < b, 0: equal, 1: a > b
};

class VersionOrder : public ::testing::TestWithParam<Order> {};

TEST_P(VersionOrder, Compares) {
  const auto& [a, b, sign] = GetParam();
  auto va = parse_version(a);
  auto vb = parse_version(b);
  ASSERT_TRUE(va && vb) << a << " " << b;
  const auto c = compare(*va, *vb);
  EXPECT_EQ(c < 0 ? -1 : c > 0 ? 1 : 0, sign) << a << " vs " << b;
}

// Several rows would flip under plain text order: "1.7.10" is above "1.7.9", and "beta.2" is below
// "beta.11" because one digit is shorter than two.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionOrder,
    ::testing::Values(Order{"1.7.6", "1.7.6", 0}, Order{"1.7.7", "1.7.6", 1}, Order{"1.8.0", "1.7.6", 1},
                      Order{"2.0.0", "1.99.99", 1}, Order{"1.7.10", "1.7.9", 1}, Order{"1.7.5", "1.7.6", -1},
                      Order{"v1.7.6", "1.7.6", 0}, Order{"1.7.6+build.9", "1.7.6", 0},
                      Order{"1.7.7-beta.1", "1.7.6", 1}, Order{"1.7.6-rc.1", "1.7.6", -1},
                      Order{"1.0.0-alpha", "1.0.0-alpha.1", -1}, Order{"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
                      Order{"1.0.0-alpha.beta", "1.0.0-beta", -1}, Order{"1.0.0-beta.2", "1.0.0-beta.11", -1},
                      Order{"1.0.0-beta.11", "1.0.0-rc.1", -1}, Order{"1.0.0-rc.1", "1.0.0", -1}));

TEST(Version, RefusesWhatIsNoSemanticVersion) {
  // "-1.7.6" fails at the core: the dash at index 0 leaves 1, 7 and 6 as valid pre-release
  // identifiers and an empty core, which splits into one piece instead of three.
  for (const char* text :
       {"", "1.7", "1.7.6.1", "01.7.6", "1.7.x", "1.7.6-", "1.7.6-01", "1.7.6+", "1..6", "-1.7.6", " 1.7.6"}) {
    auto v = parse_version(text);
    ASSERT_FALSE(v) << text;
    EXPECT_EQ(v.error().text, std::string("version: invalid semantic version: ") + text);
  }
}

}  // namespace
}  // namespace shell::updater
