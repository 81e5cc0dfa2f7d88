/*
 * Checks admit with an allow glob that covers every window and a deny glob for note windows:
 * "main" passes, while "note-window-1" matches both and is refused with the exact message.
 */
#include "shell/core/capabilities.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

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
