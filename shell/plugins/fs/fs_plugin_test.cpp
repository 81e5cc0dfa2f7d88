/*
 * Exercises the file commands through the fake application on real files in a temporary folder.
 * The fixture gives the write command a wider scope than the others and prepares one path beside
 * the data folder, so the tests can tell what the scope admits from what a save grant adds. They
 * cover a full round trip, refused paths, symbolic links, the life of a grant, writing in pieces
 * and argument errors.
 */
#include "shell/plugins/fs/fs_plugin.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/core/save_grants.hpp"
#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;
using nlohmann::json;

const Scope kAppData{{{{"path", "$APPDATA/**"}}}, {}};
// The second pattern matches any path but does not admit a write outside the data folder by
// itself: RefusedPaths expects a refusal until a save grant exists.
const Scope kWrite{{{{"path", "$APPDATA/**"}}, {{"path", "**"}}}, {}};
const json kBase = {{"baseDir", "AppData"}};

struct FsTest : ::testing::Test {
  void SetUp() override {
    for (const char* c : {"read_file", "exists", "mkdir", "remove"})
      app.allow(std::string("plugin:fs|") + c, {"*"}, kAppData);
    app.allow("plugin:fs|write_file", {"*"}, kWrite);
    ASSERT_TRUE(app.add_plugin(std::make_unique<FsPlugin>()));
    ASSERT_TRUE(Folders::ensure(app.folders().app_data));
    // Beside the data folder, inside this test's own temporary root.
    outside = app.folders().app_data.parent_path() / "Documents" / "n.txt";
    // The parent folder exists, so a refused write in these tests cannot be explained by a missing
    // folder.
    stdfs::create_directories(outside.parent_path());
  }
  Answer fs(const std::string& c, json args, const std::string& window = "main") {
    return app.call("plugin:fs|" + c, std::move(args), window);
  }
  FakeApp app;
  stdfs::path outside;
};

TEST_F(FsTest, DataFolderRoundTrip) {
  ASSERT_TRUE(fs("mkdir", {{"path", "attachments/x"}, {"options", {{"baseDir", "AppData"}, {"recursive", true}}}}));
  ASSERT_TRUE(fs("write_file", {{"path", "attachments/x/a.bin"}, {"data", "AAEC/w=="}, {"options", kBase}}));
  // The length is given because the first byte is zero; without it the expected string would end
  // there and be empty.
  EXPECT_EQ(file_contents(app.folders().app_data / "attachments/x/a.bin"), std::string("\x00\x01\x02\xff", 4));
  EXPECT_EQ(*fs("read_file", {{"path", "attachments/x/a.bin"}, {"options", kBase}}), "AAEC/w==");
  EXPECT_EQ(*fs("exists", {{"path", (app.folders().app_data / "attachments/x/a.bin").string()}}), true);
  ASSERT_TRUE(fs("remove", {{"path", "attachments"}, {"options", {{"baseDir", "AppData"}, {"recursive", true}}}}));
  EXPECT_EQ(*fs("exists", {{"path", "attachments"}, {"options", kBase}}), false);
  // The folder was removed just above, so this checks that a missing target is an error for
  // `remove`, while `exists` answers false.
  auto again = fs("remove", {{"path", "attachments"}, {"options", kBase}});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().value, "remove: No such file or directory");
}

TEST_F(FsTest, RefusedPaths) {
  std::ofstream(outside) << "secret";
  struct Case {
    const char* command;
    json args;
  } cases[] = {
      {"read_file", {{"path", "../x"}, {"options", kBase}}},
      {"read_file", {{"path", outside.string()}}},
      {"exists", {{"path", outside.string()}}},
      {"remove", {{"path", outside.string()}}},
      {"mkdir", {{"path", "relative/without/base"}}},
      {"write_file", {{"path", outside.string()}, {"data", ""}}},  // no save grant
  };
  for (const auto& c : cases) {
    auto a = fs(c.command, c.args);
    ASSERT_FALSE(a) << c.command << " " << c.args.dump();
    const std::string path = c.args["path"];
    const bool relative = c.args.contains("options");
    // The message carries the path before it is resolved. With a base directory, "../x" is
    // expected as the data folder followed by "/../x"; an absolute path, or one without options,
    // comes back as it was sent.
    EXPECT_EQ(a.error().value, "forbidden path: " + (relative ? (app.folders().app_data / path).string() : path));
  }
  // The earlier content shows that neither the refused remove nor the refused write reached the
  // file.
  EXPECT_EQ(file_contents(outside), "secret");
}

TEST_F(FsTest, ALinkThatPointsNowhereCountsWhereItPoints) {
  const auto data = app.folders().app_data;
  const auto planted = outside.parent_path() / "planted.txt";
  stdfs::create_symlink(planted, data / "out");
  // Climbs out of the data folder, back into it and out again, so it ends at the same `planted`
  // file as the absolute link while passing through the allowed folder.
  stdfs::create_symlink("../" + data.filename().string() + "/../Documents/planted.txt", data / "out-relative");
  stdfs::create_symlink(data / "kept.txt", data / "in");
  for (const char* name : {"out", "out-relative"}) {
    auto a = fs("write_file", {{"path", name}, {"data", "aGk="}, {"options", kBase}});
    ASSERT_FALSE(a) << name;
    EXPECT_EQ(a.error().value, "forbidden path: " + (data / name).string());
  }
  // The links' target does not exist beforehand, so a write that followed either link would have
  // created it.
  EXPECT_FALSE(stdfs::exists(planted));
  // Inside the folder the link's target is written, and the link stays a link.
  ASSERT_TRUE(fs("write_file", {{"path", "in"}, {"data", "aGk="}, {"options", kBase}}));
  EXPECT_EQ(file_contents(data / "kept.txt"), "hi");
  EXPECT_TRUE(stdfs::is_symlink(data / "in"));
}

TEST_F(FsTest, SaveGrantAdmitsThatPathUntilThePageReloads) {
  auto main = app.open(test_window("main"));
  ASSERT_TRUE(main);
  save_grants(app)->grant("main", outside);
  // Only the granted view, only the granted path, only writes.
  EXPECT_FALSE(fs("write_file", {{"path", outside.string()}, {"data", "aGk="}}, "quick-memo"));
  EXPECT_FALSE(fs("write_file", {{"path", outside.string() + ".other"}, {"data", "aGk="}}));
  // read_file has the scope without the "**" entry, so the grant does not open the path for
  // reading.
  EXPECT_FALSE(fs("read_file", {{"path", outside.string()}}));
  ASSERT_TRUE(fs("write_file", {{"path", outside.string()}, {"data", "aGk="}}));
  EXPECT_EQ(file_contents(outside), "hi");

  ASSERT_TRUE(main->reload());
  // Lets the fake application work through what the reload queued before the grant is tested
  // again.
  app.run_until_idle();
  auto after = fs("write_file", {{"path", outside.string()}, {"data", "aGk="}});
  ASSERT_FALSE(after);
  EXPECT_EQ(after.error().value, "forbidden path: " + outside.string());
}

// A large file written as it is produced: the first piece replaces, the rest append.
TEST_F(FsTest, WriteInPiecesWithAppend) {
  auto main = app.open(test_window("main"));
  ASSERT_TRUE(main);
  // Existing content makes the first write prove that it replaces; if it appended, the old text
  // would still be in front.
  std::ofstream(outside) << "an older file";
  save_grants(app)->grant("main", outside);
  ASSERT_TRUE(fs("write_file", {{"path", outside.string()}, {"data", "aGk="}}));
  // Appends " there" to the "hi" of the first piece. Each piece is encoded by itself, so pieces
  // can be cut at any byte.
  ASSERT_TRUE(fs("write_file", {{"path", outside.string()}, {"data", "IHRoZXJl"}, {"options", {{"append", true}}}}));
  EXPECT_EQ(file_contents(outside), "hi there");
  // The wrong type of `append` is found while the options are decoded, so the file must still hold
  // both earlier pieces and nothing more.
  auto wrong = fs("write_file", {{"path", outside.string()}, {"data", "aGk="}, {"options", {{"append", "yes"}}}});
  ASSERT_FALSE(wrong);
  EXPECT_EQ(file_contents(outside), "hi there");
  EXPECT_FALSE(
      fs("write_file", {{"path", outside.string() + ".other"}, {"data", "aGk="}, {"options", {{"append", true}}}}));
}

// Asks the grants directly, since a destroyed window can no longer make a call.
TEST_F(FsTest, ClosingTheWindowDropsItsGrants) {
  auto note = app.open(test_window("note-window-1"));
  save_grants(app)->grant("note-window-1", outside);
  ASSERT_TRUE(note->destroy());
  app.run_until_idle();
  EXPECT_FALSE(save_grants(app)->granted("note-window-1", outside));
}

TEST_F(FsTest, WriteArguments) {
  // The path is one the scope admits, so the answer comes from the check of `data`, which runs
  // after the path check.
  auto a = fs("write_file", {{"path", "a"}, {"options", kBase}});
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().value,
            "invalid args `data` for command `write_file`: command write_file missing required key data");
  auto b = fs("write_file", {{"path", "a"}, {"data", "%%"}, {"options", kBase}});
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error().value, "invalid args `data` for command `write_file`: decode base64: invalid text");
  auto c = fs("exists", {{"path", "a"}, {"options", {{"baseDir", "Home"}}}});
  ASSERT_FALSE(c);
  // The quotes around Home are part of the message, because the rejected value is printed as JSON.
  EXPECT_EQ(c.error().value, "invalid args `options` for command `exists`: unknown base directory \"Home\"");
}

}  // namespace
}  // namespace shell
