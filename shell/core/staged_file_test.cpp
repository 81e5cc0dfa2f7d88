/*
 * Checks folder creation, folder lookup and staged replacement against the real file system. Each
 * test works beneath its own TempDir, whose destructor removes the tree even when a failed ASSERT
 * returns early. Successful saves are judged by what is on disk, failures by their exact error
 * text.
 */
#include "shell/core/staged_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "shell/core/folders.hpp"

namespace shell {
namespace {
namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the six X's in its argument, so it needs this writable copy.
    std::string t = (fs::temp_directory_path() / "quilvane-core-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

unsigned mode(const fs::path& p) {
  struct stat st{};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(Folders, EnsureCreatesMissingFoldersPrivate) {
  TempDir tmp;
  auto made = Folders::ensure(tmp.path / "a" / "b");
  ASSERT_TRUE(made) << made.error().text;
  EXPECT_EQ(mode(tmp.path / "a"), 0700u);
  EXPECT_EQ(mode(tmp.path / "a" / "b"), 0700u);
  EXPECT_TRUE(Folders::ensure(tmp.path / "a" / "b"));  // again: nothing to do
  // The temporary stream dies at the end of the statement, so the file is closed before ensure
  // meets it as a path component.
  std::ofstream(tmp.path / "file") << "x";
  auto blocked = Folders::ensure(tmp.path / "file" / "sub");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().text, "create_dir_all: Not a directory");
}

// The absolute XDG_DATA_HOME is used as it is, the relative XDG_STATE_HOME gives way to
// $HOME/.local/state, and the unset XDG_CACHE_HOME to $HOME/.cache. XDG_CONFIG_HOME leads to
// user-dirs.dirs, where $HOME is expanded.
TEST(Folders, ResolveFollowsXdgVariables) {
  TempDir tmp;
  const auto h = tmp.path.string();
  ::setenv("HOME", h.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
  ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
  fs::create_directories(tmp.path / "config");
  std::ofstream(tmp.path / "config" / "user-dirs.dirs") << "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
  auto f = Folders::resolve("com.example.app");
  EXPECT_EQ(f.app_data, tmp.path / "data" / "com.example.app");
  EXPECT_EQ(f.local_data, tmp.path / ".local/state" / "com.example.app");
  EXPECT_EQ(f.cache, tmp.path / ".cache" / "com.example.app");
  EXPECT_EQ(f.download, tmp.path / "Fetched");
}

TEST(StagedFile, ReplacesThroughStagingFile) {
  TempDir tmp;
  const auto target = tmp.path / "main-window-geometry.json";
  ASSERT_TRUE(write_staged(target, "old"));
  ASSERT_TRUE(write_staged(target, "{\"x\":1.0}"));
  EXPECT_EQ(read(target), "{\"x\":1.0}");
  EXPECT_FALSE(fs::exists(staging_path(target)));
  EXPECT_EQ(staging_path(target).filename(), "main-window-geometry.json.staging");
}

TEST(StagedFile, SecretIsPrivateAndClearsLeftoverStaging) {
  TempDir tmp;
  const auto target = tmp.path / "refresh-token";
  // Writing into this longer file without truncating it would leave a tail after "tok", and a
  // creation mode of 0600 would not change the 0644 of a file that already exists.
  std::ofstream(staging_path(target)) << "leftover of a failed save, longer than the token";
  ::chmod(staging_path(target).c_str(), 0644);
  ASSERT_TRUE(write_secret_staged(target, "tok", "token"));
  EXPECT_EQ(read(target), "tok");
  EXPECT_EQ(mode(target), 0600u);
  EXPECT_FALSE(fs::exists(staging_path(target)));
}

TEST(StagedFile, FailuresNameTheStep) {
  TempDir tmp;
  // A folder at the target lets the staging write beside it succeed and stops the rename; the
  // absent parent further down stops the first step.
  fs::create_directories(tmp.path / "dir-in-the-way");
  auto plain = write_staged(tmp.path / "dir-in-the-way", "x");
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().text, "rename: Is a directory");
  auto secret = write_secret_staged(tmp.path / "dir-in-the-way", "x", "credential");
  ASSERT_FALSE(secret);
  EXPECT_EQ(secret.error().text, "rename credential: Is a directory");
  auto missing = write_staged(tmp.path / "no-such-folder" / "f", "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text, "write staging: No such file or directory");
}

}  // namespace
}  // namespace shell
