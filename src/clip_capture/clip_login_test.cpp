/*
 * Checks the address test that keeps the watcher from closing a window still on a sign-in page,
 * and what a sign-in window leaves behind. The second test compares the listener count after each
 * round with the count at the start.
 */
#include "src/clip_capture/clip_login.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/clip_capture/clip_windows.hpp"

namespace quilvane::clip {
namespace {

TEST(IsLoginAddress, IsAPlainSubstringTestOnLoweredAsciiCapitals) {
  for (const char* yes : {"https://x.example/login", "https://x.example/PASSPORT/step", "https://x.example/a/signinx",
                          "https://x.example/?next=/login", "/Login"})
    EXPECT_TRUE(is_login_address(yes)) << yes;
  for (const char* no : {"", "https://x.example/", "https://x.example/log-in", "https://x.example/sign_in",
                         "https://x.example/\xC4\xB0login"})
    EXPECT_FALSE(is_login_address(no)) << no;
}

// Each wall opens the window anew; nothing of an earlier one stays subscribed to the windows' events.
TEST(OpenClipLoginWindow, LeavesNoListenerBehindOnceItsWindowIsGone) {
  shell::FakeApp app;
  const std::size_t before = app.fake_windows().listeners();
  for (int wall = 0; wall < 3; ++wall) {
    open_clip_login_window(app, "https://x.example/a");
    auto login = app.window(kLoginLabel);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->destroy());
    EXPECT_EQ(app.fake_windows().listeners(), before) << wall;
  }
}

}  // namespace
}  // namespace quilvane::clip
