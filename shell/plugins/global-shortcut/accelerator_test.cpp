/*
 * Runs a table of accelerator texts through x_key_string. The expected column holds either the key
 * string or the full error text, so successes and failures share one loop.
 */
#include "shell/plugins/global-shortcut/accelerator.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(Accelerator, ToXKeyString) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"CommandOrControl+Shift+O", "<Control><Shift>O"},
      {"commandorcontrol+shift+n", "<Control><Shift>N"},
      {"Alt+CommandOrControl+V", "<Alt><Control>V"},
      {"CommandOrControl+=", "<Control>equal"},
      {"Ctrl+Space", "<Control>space"},
      {"Shift+Up", "<Shift>Up"},
      {"F12", "F12"},
      {"CommandOrControl+Comma", "<Control>comma"},
      {"CommandOrControl+Shift", "invalid accelerator \"CommandOrControl+Shift\": no key"},
      {"Ctrl+A+B", "invalid accelerator \"Ctrl+A+B\": more than one key"},
      {"Ctrl++", "invalid accelerator \"Ctrl++\": empty key name"},
      {"Ctrl+Foo", "invalid accelerator \"Ctrl+Foo\": unknown key \"Foo\""},
      {"", "invalid accelerator \"\": empty key name"},
  };
  for (const auto& c : cases) {
    auto r = x_key_string(c.in);
    // Whichever text came back is compared, so an unexpected success or failure shows up as a
    // readable mismatch. "Ctrl++", for instance, has nothing between its two plus signs and must
    // answer "empty key name".
    EXPECT_EQ(r ? *r : r.error().text, c.out) << c.in;
  }
}

}  // namespace
}  // namespace shell
