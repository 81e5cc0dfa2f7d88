/*
 * Checks the render-node search against a made-up device folder and the compositing switch against
 * values of the real environment variable, removing the folder and restoring the variable at the
 * end.
 */
#include "shell/gtk/software_gl.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace shell::gtk {
namespace {

namespace fs = std::filesystem;

TEST(SoftwareGl, OnlyAnOpenableRenderNodeCounts) {
  // The process id keeps test processes that run at the same time in separate folders.
  const fs::path dri = fs::path(testing::TempDir()) / ("software-gl-dri-" + std::to_string(getpid()));
  fs::remove_all(dri);
  EXPECT_FALSE(has_render_node(dri));  // no such folder
  fs::create_directories(dri);
  std::ofstream(dri / "card0").put('\n');  // a display device alone renders nothing for us
  EXPECT_FALSE(has_render_node(dri));
  std::ofstream(dri / "renderD128").put('\n');
  fs::permissions(dri / "renderD128", fs::perms::none);
  // Root passes access() whatever the permission bits say, so this check holds for other users
  // only.
  if (geteuid() != 0) {
    EXPECT_FALSE(has_render_node(dri));  // one this user may not open
  }
  fs::permissions(dri / "renderD128", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(has_render_node(dri));
  fs::remove_all(dri);
}

TEST(SoftwareGl, AnyValueButZeroTurnsCompositingOff) {
  const char* kept = std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE");
  // Copied because unsetenv and setenv may invalidate the pointer from getenv; kept itself is
  // later only tested for null, which tells unset from empty.
  const std::string before = kept ? kept : "";
  unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
  EXPECT_FALSE(paints_without_compositing());
  for (const auto& [value, off] : {std::pair{"0", false}, {"1", true}, {"", true}, {"yes", true}}) {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", value, 1);
    EXPECT_EQ(paints_without_compositing(), off) << '"' << value << '"';
  }
  if (kept) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", before.c_str(), 1);
  else unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
}

}  // namespace
}  // namespace shell::gtk
