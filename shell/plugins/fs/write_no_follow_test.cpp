/*
 * Runs write_no_follow against real files and links and checks both the answer and what is on disk
 * afterwards. The link tests also look at the link's destination, since an error alone would not
 * prove that nothing was written there.
 */
#include "shell/plugins/fs/write_no_follow.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;

const std::vector<std::uint8_t> kHi = {'h', 'i'};

// A folder in which the writes land, and beside it a home holding a secret, both inside the fake
// application's own temporary root.
struct WriteNoFollow : ::testing::Test {
  void SetUp() override {
    stdfs::create_directories(data);
    stdfs::create_directories(home);
    std::ofstream(home / "secret") << "secret";
  }
  FakeApp app;
  // home is derived from data, and data from app, so the members must stay declared in this order.
  const stdfs::path data = app.folders().app_data, home = data.parent_path() / "home";
};

TEST_F(WriteNoFollow, CreatesAndReplacesFiles) {
  ASSERT_TRUE(fs_write::write_no_follow(data / "new.txt", kHi));
  EXPECT_EQ(file_contents(data / "new.txt"), "hi");
  // Longer than the new content on purpose: without truncation the file would read "himuch longer
  // text".
  std::ofstream(data / "old.txt") << "a much longer text";
  ASSERT_TRUE(fs_write::write_no_follow(data / "old.txt", kHi));
  EXPECT_EQ(file_contents(data / "old.txt"), "hi");
  // No bytes are written, yet the file must exist with size 0.
  ASSERT_TRUE(fs_write::write_no_follow(data / "empty", {}));
  EXPECT_EQ(stdfs::file_size(data / "empty"), 0u);
}

TEST_F(WriteNoFollow, AppendsToTheEndAndCreatesAMissingFile) {
  // The first call creates the file and the second adds to it, which gives "hihi".
  ASSERT_TRUE(fs_write::write_no_follow(data / "pieces", kHi, fs_write::WriteMode::append));
  ASSERT_TRUE(fs_write::write_no_follow(data / "pieces", kHi, fs_write::WriteMode::append));
  EXPECT_EQ(file_contents(data / "pieces"), "hihi");
  stdfs::create_symlink(home / "secret", data / "to-secret");
  // Append mode opens with other flags than replace, so the refusal of a link is checked for it
  // separately.
  auto r = fs_write::write_no_follow(data / "to-secret", kHi, fs_write::WriteMode::append);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Too many levels of symbolic links");
  EXPECT_EQ(file_contents(home / "secret"), "secret");
}

// What a link swapped in after the scope check looks like at the moment of the write.
TEST_F(WriteNoFollow, FollowsNoLinkSwappedIntoThePath) {
  stdfs::create_symlink(home / "secret", data / "to-secret");
  // A dangling link: if it were followed, O_CREAT would create its destination.
  stdfs::create_symlink(home / "planted", data / "to-nowhere");
  // Here the link stands in for a folder on the way, which fails in the folder walk and so with a
  // different cause than a link in the last place.
  stdfs::create_directory_symlink(home, data / "to-home");
  struct Case {
    stdfs::path path;
    const char* cause;
  } cases[] = {
      {data / "to-secret", "Too many levels of symbolic links"},
      {data / "to-nowhere", "Too many levels of symbolic links"},
      {data / "to-home" / "secret", "Not a directory"},
      {data / "to-home" / "planted", "Not a directory"},
  };
  for (const auto& c : cases) {
    auto r = fs_write::write_no_follow(c.path, kHi);
    ASSERT_FALSE(r) << c.path;
    EXPECT_EQ(r.error(), c.cause) << c.path;
  }
  EXPECT_EQ(file_contents(home / "secret"), "secret");
  // Covers both the dangling link and the path through the linked folder, as either could have
  // created this file.
  EXPECT_FALSE(stdfs::exists(home / "planted"));
}

}  // namespace
}  // namespace shell
