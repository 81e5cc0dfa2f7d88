#include "shell/core/capabilities.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(GlobMatch, WindowLabelPatterns) {
  struct Case {
    const char* pattern;
    const char* label;
    bool match;
  } cases[] = {
      {"note-window-*", "note-window-abc", true}, {"note-window-*", "note-window-", true},
      {"note-window-*", "note-windo", false},     {"main", "main", true},
      {"main", "main2", false},                   {"main", "mai", false},
      {"*", "", true},                            {"*-memo", "quick-memo", true},
      {"a?c", "abc", true},                       {"a?c", "ac", false},
      {"a*b*c", "axxbyyc", true},                 {"a*b*c", "axxbyy", false},
      {"*window-*", "note-window-window-1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(glob_match(c.pattern, c.label), c.match) << c.pattern << " ~ " << c.label;
}

TEST(Admit, DeniedGrantWinsOverAllowed) {
  CapabilityTable table;
  table.allowed["plugin:fs|remove"].push_back(Grant{{"*"}, {}, {}});
  table.denied["plugin:fs|remove"].push_back(Grant{{"note-window-*"}, {}, {}});
  Call from_main{.command = "plugin:fs|remove", .window = "main"};
  Call from_note{.command = "plugin:fs|remove", .window = "note-window-1"};
  EXPECT_TRUE(admit(table, from_main));
  auto refused = admit(table, from_note);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().value, "Command plugin:fs|remove not allowed by ACL");
}

}  // namespace
}  // namespace shell
