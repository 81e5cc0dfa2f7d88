#include "src/lib/windows/main_window.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

TEST(RevealMainWindow, SetsTheFlagEvenWithoutMainThenShowsAndFocusesIt) {
  shell::FakeApp app;
  reveal_main_window(app);
  EXPECT_TRUE(main_revealed());

  shell::WindowOptions options;
  options.label = "main";
  options.visible = false;
  auto main = app.open(options);
  reveal_main_window(app);
  EXPECT_TRUE(main->is_visible().value());
  EXPECT_TRUE(main->is_focused().value());
}

}  // namespace
}  // namespace quilvane
