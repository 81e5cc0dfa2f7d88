// The desktop's light or dark style in the real program, with a settings portal double started by
// each test's own session bus: a page that follows the system takes the desktop's style at start and
// switches with it while it runs, with no reload and no focus change.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "session_test_base.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class DesktopAppearanceE2E : public SessionTest {
 protected:
  DesktopAppearanceE2E() : SessionTest(QUILVANE_PATH) {}

  void SetUp() override {
    if (std::system("/usr/bin/python3 -c 'import gi' 2>/dev/null") != 0) GTEST_SKIP() << "python3-gi is missing";
    SessionTest::SetUp();
  }

  // The bus starts the double when the program first asks for the portal.
  void before_launch() override {
    set_desktop(1);
    const fs::path services = home_ / "data/dbus-1/services";
    fs::create_directories(services);
    std::ofstream(services / "org.freedesktop.portal.Desktop.service")
        << "[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=/usr/bin/python3 " SETTINGS_PORTAL_PATH " "
        << scheme_file().string() << "\n";
  }

  fs::path scheme_file() const { return home_ / "color-scheme"; }
  void set_desktop(int scheme) { std::ofstream(scheme_file()) << scheme << "\n"; }

  // Whether the page drew itself dark, once it answers `dark`; answers how long the switch took.
  std::chrono::milliseconds switch_to(int scheme, bool dark) {
    const auto start = Clock::now();
    set_desktop(scheme);
    EXPECT_EQ(wait_for(expect_dark(dark)), true) << "desktop scheme " << scheme;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }
  static std::string expect_dark(bool dark) {
    const std::string is_dark =
        "(matchMedia('(prefers-color-scheme: dark)').matches && "
        "(document.documentElement.getAttribute('data-theme') || '').endsWith('-dark'))";
    return dark ? is_dark : "!" + is_dark;
  }
};

TEST_F(DesktopAppearanceE2E, APageFollowingTheSystemTakesTheDesktopsStyleAndSwitchesWithIt) {
  // Dark at start: the program read the portal.
  ASSERT_EQ(wait_for(expect_dark(true)), true);
  const auto to_light = switch_to(2, false);
  const auto to_dark = switch_to(1, true);
  // No preference: GTK's own setting again, which is light here.
  switch_to(0, false);
  RecordProperty("to_light_ms", static_cast<int>(to_light.count()));
  RecordProperty("to_dark_ms", static_cast<int>(to_dark.count()));
  std::printf("[figure] desktop switched to light in %lld ms, to dark in %lld ms\n",
              static_cast<long long>(to_light.count()), static_cast<long long>(to_dark.count()));
}

}  // namespace
}  // namespace e2e
