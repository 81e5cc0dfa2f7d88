/*
 * Checks the permission rule as a plain table, with no web view needed.
 */
#include "shell/gtk/media_permission.hpp"

#include <gtest/gtest.h>

namespace shell::gtk {
namespace {

TEST(MediaPermission, AllowsOnlyAnAudioDeviceForOurOwnPages) {
  struct Case {
    const char* uri;
    MediaRequest request;
    bool allowed;
  };
  // Flags are audio, video, display. The first two rows show that path and query do not matter;
  // the last four ask for audio alone, so only their address can refuse them.
  const Case cases[] = {
      {"app://main/", {true, false, false}, true},
      {"app://main/notes?voice=1", {true, false, false}, true},
      {"app://main/", {true, true, false}, false},   // microphone and camera together
      {"app://main/", {false, true, false}, false},  // camera
      {"app://main/", {true, false, true}, false},   // screen with its sound
      {"app://main/", {false, false, false}, false},
      {"app://other/", {true, false, false}, false},
      {"https://example.invalid/", {true, false, false}, false},
      {"http://127.0.0.1:47800/", {true, false, false}, false},
      {"", {true, false, false}, false},
  };
  // EXPECT_EQ goes on after a failure, and the printed address helps find the row.
  for (const auto& c : cases) EXPECT_EQ(allows_media_request(c.uri, c.request), c.allowed) << c.uri;
}

}  // namespace
}  // namespace shell::gtk
