/*
 * Checks the scope rules against a real folder tree with a real symlink, because resolving paths
 * depends on what is on disk. The fixture builds a data folder and a home beside it, and its
 * helper resolves a raw path before asking fs_scope::admitted. The last test leaves the fixture
 * aside and exercises SaveGrants, which supplies both the path resolution and the record of
 * granted saves.
 */
#include "shell/plugins/fs/path_scope.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/core/save_grants.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;
using nlohmann::json;

class PathScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/fs-scope-XXXXXX";
    // mkdtemp writes the chosen name into its argument, hence the writable array instead of a
    // string literal.
    root_ = mkdtemp(tmpl);
    app_data_ = root_ / "data" / "com.quilvane.desktop";
    stdfs::create_directories(app_data_ / "attachments");
    stdfs::create_directories(root_ / "home" / "Documents");
    // A link inside the data folder that leads out of it: matched by text alone, a path through it
    // would seem to be below the folder.
    stdfs::create_symlink(root_ / "home", app_data_ / "escape");
  }
  void TearDown() override { stdfs::remove_all(root_); }

  // Resolves first, since fs_scope::admitted expects a resolved target. The deny list is empty
  // here, so tests of denial call the function directly.
  bool admitted(const stdfs::path& raw, const std::vector<json>& allow, bool granted = false) const {
    return fs_scope::admitted(SaveGrants::resolve(raw), allow, {}, app_data_, [&] { return granted; });
  }

  stdfs::path root_, app_data_;
};

const std::vector<json> kAppDataOnly = {{{"path", "$APPDATA/**"}}};
const std::vector<json> kWriteScope = {{{"path", "$APPDATA/**"}}, {{"path", "**"}}};

TEST_F(PathScopeTest, DataFolderScope) {
  struct Case {
    std::string path;  // relative to the test root, or absolute when it starts with '/'
    bool admitted;
  } cases[] = {
      {"data/com.quilvane.desktop/quilvane-local.db", true},
      {"data/com.quilvane.desktop/attachments/a_b.png", true},
      {"data/com.quilvane.desktop/new/dir/file", true},  // need not exist
      {"data/com.quilvane.desktop", false},              // the folder itself is not below it
      {"data/com.quilvane.desktop/../x", false},         // normalised before matching
      {"data/com.quilvane.desktop/attachments/../../x", false},
      {"data/com.quilvane.desktop.evil/x", false},                  // a sibling sharing the prefix
      {"data/com.quilvane.desktop/escape/Documents/n.txt", false},  // a symlink out of the folder
      {"home/Documents/n.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(admitted(root_ / c.path, kAppDataOnly), c.admitted) << c.path;
}

TEST_F(PathScopeTest, RelativePathIsNeverAdmitted) {
  EXPECT_FALSE(admitted("attachments/x", kAppDataOnly));
  // With the "**" entry and a grant both present, any non-empty target would be admitted, so this
  // refusal shows that a relative path resolves to an empty one.
  EXPECT_FALSE(admitted("x", kWriteScope, true));
}

TEST_F(PathScopeTest, BroadEntryNeedsSaveGrant) {
  const auto outside = root_ / "home/Documents/n.txt";
  EXPECT_FALSE(admitted(outside, kWriteScope, false));
  EXPECT_TRUE(admitted(outside, kWriteScope, true));
  // Inside the data folder the grant is not needed.
  EXPECT_TRUE(admitted(app_data_ / "a", kWriteScope, false));
  // Without the broad entry a grant admits nothing.
  EXPECT_FALSE(admitted(outside, kAppDataOnly, true));
}

TEST_F(PathScopeTest, DenyWins) {
  const std::vector<json> deny = {{{"path", "$APPDATA/secret/**"}}};
  const auto t = SaveGrants::resolve(app_data_ / "secret/x");
  EXPECT_FALSE(fs_scope::admitted(t, kAppDataOnly, deny, app_data_, [] { return false; }));
  EXPECT_TRUE(fs_scope::admitted(SaveGrants::resolve(app_data_ / "open/x"), kAppDataOnly, deny, app_data_,
                                 [] { return false; }));
}

TEST_F(PathScopeTest, PatternDialect) {
  const auto t = SaveGrants::resolve(app_data_ / "attachments/a.png");
  EXPECT_TRUE(fs_scope::matches("$APPDATA/*/a.png", app_data_, t));
  EXPECT_FALSE(fs_scope::matches("$APPDATA/*", app_data_, t));  // '*' stays within one folder
  // The remainder after the data folder is "/attachments/a.png", and '?' takes the "a".
  EXPECT_TRUE(fs_scope::matches("$APPDATA/attachments/?.png", app_data_, t));
  EXPECT_FALSE(fs_scope::matches("$HOME/**", app_data_, t));  // unknown variables match nothing
  // matches knows nothing of grants; it is admitted that asks for one after a broad match.
  EXPECT_TRUE(fs_scope::matches("**", app_data_, t));
}

TEST(SaveGrants, ExactResolvedPathPerView) {
  char tmpl[] = "/tmp/save-grants-XXXXXX";
  const stdfs::path dir = mkdtemp(tmpl);
  stdfs::create_directories(dir / "real");
  stdfs::create_symlink(dir / "real", dir / "link");
  SaveGrants g;
  // The file is never created, so a grant has to work for a name that does not exist yet in a
  // folder that does.
  g.grant("main", dir / "link/report.pdf");
  EXPECT_TRUE(g.granted("main", dir / "real/report.pdf"));  // same file through its real folder
  EXPECT_TRUE(g.granted("main", dir / "real/./report.pdf"));
  // One extra character is enough to refuse: a grant covers a path, not a prefix.
  EXPECT_FALSE(g.granted("main", dir / "real/report.pdf2"));
  EXPECT_FALSE(g.granted("quick-memo", dir / "real/report.pdf"));  // another view
  g.grant("main", "relative.pdf");                                 // never recorded
  EXPECT_FALSE(g.granted("main", "relative.pdf"));
  g.drop("main");
  EXPECT_FALSE(g.granted("main", dir / "real/report.pdf"));
  stdfs::remove_all(dir);
}

}  // namespace
}  // namespace shell
