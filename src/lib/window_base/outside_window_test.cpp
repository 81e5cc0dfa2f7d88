// The outside window on the fake backend: no bridge, its guard asked, its close events heard once each.
#include "src/lib/window_base/outside_window.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

TEST(OutsideWindow, HasNoBridgeAsksItsGuardAndHearsItsOwnCloseEventsWithoutHoldingThemBack) {
  shell::FakeApp app;
  std::vector<std::string> heard;
  auto options = outside_window_options({.label = "outside",
                                         .url = "https://x.example/",
                                         .title = "Outside",
                                         .size = {300, 200},
                                         .guard = [](const std::string& to) { return to.starts_with("https://"); },
                                         .close = {.requested = [&] { heard.emplace_back("requested"); },
                                                   .destroyed = [&] { heard.emplace_back("destroyed"); }}});
  EXPECT_FALSE(options.bridge);
  auto window = app.open(options);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->navigate("http://x.example/plain"));
  EXPECT_EQ(window->refused(), (std::vector<std::string>{"http://x.example/plain"}));
  // An unrelated window's close reaches nothing of it.
  ASSERT_TRUE(app.open({.label = "other"})->close());
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(window->close());
  EXPECT_TRUE(window->destroyed());
  EXPECT_EQ(heard, (std::vector<std::string>{"requested", "destroyed"}));
}

}  // namespace
}  // namespace quilvane
