#include "plugins/quilvane-media/src/lib.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

// The phone commands pass the capability table and then find no handler.
TEST(MediaPlugin, GrantedPhoneCommandIsNotFound) {
  shell::FakeApp app;
  app.allow("plugin:quilvane-media|pick_images", {"main"});
  ASSERT_TRUE(app.add_plugin(media_plugin_init()));
  auto a = app.call("plugin:quilvane-media|pick_images");
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().value, "Command pick_images not found");
  auto refused = app.call("plugin:quilvane-media|pick_images", {}, "note-window-1");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().value, "Command plugin:quilvane-media|pick_images not allowed by ACL");
}

}  // namespace
}  // namespace quilvane
