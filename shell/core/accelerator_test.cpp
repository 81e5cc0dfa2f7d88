#include "shell/core/accelerator.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The X key-string form and the refusals are tested with the global-shortcut plugin; here, what
// every backend reads: modifiers in order of first appearance, each once, and the key's X name.
TEST(Accelerator, ModifiersInOrderOnceAndTheKeyName) {
  auto shown = parse_accelerator("Shift+CmdOrCtrl+N");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->modifiers, (std::vector<Modifier>{Modifier::Shift, Modifier::Control}));
  EXPECT_EQ(shown->key, "N");

  auto twice = parse_accelerator("ctrl+Control+cmd+option+enter");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->modifiers, (std::vector<Modifier>{Modifier::Control, Modifier::Super, Modifier::Alt}));
  EXPECT_EQ(twice->key, "Return");

  EXPECT_EQ(parse_accelerator("Shift+Ctrl").error().text, "invalid accelerator \"Shift+Ctrl\": no key");
}

}  // namespace
}  // namespace shell
