/*
 * Runs the credential commands through app_invoke_handler on a fake app, and looks at the answers
 * as well as the files left in the local data folder. The put, read and mode helpers bypass the
 * commands, so a test can plant a leftover or inspect exact bytes and permissions. The folder does
 * not exist at the start, which lets a test assert that a command did not create it.
 */
#include "src/lib/credentials/credential_commands.hpp"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/lib/state/token_state.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CredentialStore : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Builder builder;
    builder.manage(std::make_shared<TokenState>()).invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
  }
  json call(const std::string& command, json args = json::object()) {
    auto a = app.call(command, std::move(args));
    // A refusal becomes {"rejected": text}, so tests compare both outcomes in the same way.
    return a ? *a : json{{"rejected", a.error().value}};
  }
  fs::path folder() const { return app.folders().local_data; }
  fs::path file(std::string_view name) const { return folder() / name; }
  void put(std::string_view name, std::string_view content) {
    fs::create_directories(folder());
    std::ofstream(file(name), std::ios::binary) << content;
  }
  std::string read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static unsigned mode(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    // Keeps the permission bits only; st_mode also carries the file type.
    return st.st_mode & 0777;
  }

  shell::FakeApp app;
};

TEST_F(CredentialStore, AccessTokenLivesInMemoryAsGiven) {
  // The steps share one TokenState, so their order matters: unset, saved, saved as empty strings,
  // cleared. The empty strings must come back as strings, not as null.
  const struct {
    const char* command;
    json args;
    json expected;
  } steps[] = {
      {"get_token", json::object(), json::array({nullptr, nullptr})},
      {"save_token", {{"token", "t1"}, {"expires", "2030-01-01T00:00:00Z"}}, nullptr},
      {"get_token", json::object(), json::array({"t1", "2030-01-01T00:00:00Z"})},
      {"save_token", {{"token", ""}, {"expires", ""}}, nullptr},
      {"get_token", json::object(), json::array({"", ""})},
      {"clear_token", json::object(), nullptr},
      {"get_token", json::object(), json::array({nullptr, nullptr})},
  };
  for (const auto& s : steps) EXPECT_EQ(call(s.command, s.args), s.expected) << s.command << " " << s.args;
  // The folder is still missing after every step, so the access token never reached the disk.
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(CredentialStore, ReadsAndClearsCreateNothing) {
  // Loading an absent file and clearing one both answer null, so neither counts as a failure.
  for (const char* command : {"get_refresh_token", "app_lock_load", "clear_refresh_token", "app_lock_clear"})
    EXPECT_EQ(call(command), nullptr) << command;
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(CredentialStore, RefreshTokenIsWrittenAsGivenAndReadTrimmed) {
  // U+3000 is the ideographic space, which a trim of ASCII blanks alone would leave behind. The
  // file keeps the padding and only the read removes it, giving "r1".
  EXPECT_EQ(call("save_refresh_token", {{"token", "  r1\u3000\n"}}), nullptr);
  EXPECT_EQ(read("refresh-token"), "  r1\u3000\n");
  EXPECT_EQ(call("get_refresh_token"), "r1");
  // Only the owner may read or write the file, and only the owner may enter the folder.
  EXPECT_EQ(mode(file("refresh-token")), 0600u);
  EXPECT_EQ(mode(folder()), 0700u);
  EXPECT_FALSE(fs::exists(file("refresh-token.staging")));
}

TEST_F(CredentialStore, BlankRefreshTokenClearsBothFiles) {
  // U+00A0, the no-break space, has to count as blank too.
  for (const char* blank : {"", " \t\u00A0"}) {
    // Both files are planted, since a blank save must remove an unfinished staging file along with
    // the token.
    put("refresh-token", "old");
    put("refresh-token.staging", "half");
    EXPECT_EQ(call("save_refresh_token", {{"token", blank}}), nullptr);
    EXPECT_FALSE(fs::exists(file("refresh-token")));
    EXPECT_FALSE(fs::exists(file("refresh-token.staging")));
    EXPECT_EQ(call("get_refresh_token"), nullptr);
  }
}

TEST_F(CredentialStore, StoredRefreshTokenContent) {
  // Blank content reads as no token rather than as an empty one. The bytes FF and FE never occur
  // in UTF-8, so that case must reject.
  const struct {
    std::string content;
    json expected;
  } cases[] = {
      {" \n\t ", nullptr},
      {"", nullptr},
      {"\xFF\xFE", {{"rejected", "read token: stream did not contain valid UTF-8"}}},
      {"tok\n", "tok"},
  };
  for (const auto& c : cases) {
    put("refresh-token", c.content);
    EXPECT_EQ(call("get_refresh_token"), c.expected) << c.content;
  }
}

TEST_F(CredentialStore, ReadFailureNamesTheStep) {
  // Directories take the places of the files: on Linux stat and a read-only open succeed on them,
  // and the failure comes from read itself.
  fs::create_directories(file("refresh-token"));
  fs::create_directories(file("app-lock-credential.json"));
  EXPECT_EQ(call("get_refresh_token"), json({{"rejected", "read token: Is a directory"}}));
  EXPECT_EQ(call("app_lock_load"), json({{"rejected", "read credential: Is a directory"}}));
}

TEST_F(CredentialStore, CrashBetweenStagingAndRenameKeepsTheOldTokenAndTheNextSaveCleansUp) {
  ASSERT_EQ(call("save_refresh_token", {{"token", "old"}}), nullptr);
  // Stands for a save that stopped before its rename. Loading looks only at the final name, so the
  // old token is still the valid one.
  put("refresh-token.staging", "new but never renamed");
  EXPECT_EQ(call("get_refresh_token"), "old");
  EXPECT_EQ(call("save_refresh_token", {{"token", "newer"}}), nullptr);
  EXPECT_EQ(call("get_refresh_token"), "newer");
  EXPECT_FALSE(fs::exists(file("refresh-token.staging")));

  // The same sequence for the app-lock file: the loaded bytes go from 1, 2 to 3, with no trace of
  // the leftover.
  ASSERT_EQ(call("app_lock_save", {{"bytes", {1, 2}}}), nullptr);
  put("app-lock-credential.json.staging", "x");
  EXPECT_EQ(call("app_lock_load"), json({1, 2}));
  EXPECT_EQ(call("app_lock_save", {{"bytes", {3}}}), nullptr);
  EXPECT_EQ(call("app_lock_load"), json({3}));
  EXPECT_FALSE(fs::exists(file("app-lock-credential.json.staging")));
}

TEST_F(CredentialStore, AppLockBytesRoundTrip) {
  // An empty credential is a file of zero bytes and loads as [], unlike an absent one, which loads
  // as null at the end of this test.
  EXPECT_EQ(call("app_lock_save", {{"bytes", json::array()}}), nullptr);
  EXPECT_EQ(read("app-lock-credential.json"), "");
  EXPECT_EQ(call("app_lock_load"), json::array());
  EXPECT_EQ(call("app_lock_save", {{"bytes", {0, 123, 255}}}), nullptr);
  // The length 3 must be given, because the leading zero byte would otherwise end the string at
  // length 0.
  EXPECT_EQ(read("app-lock-credential.json"), std::string("\x00\x7B\xFF", 3));
  EXPECT_EQ(call("app_lock_load"), json({0, 123, 255}));
  EXPECT_EQ(mode(file("app-lock-credential.json")), 0600u);

  put("app-lock-credential.json.staging", "leftover");
  EXPECT_EQ(call("app_lock_clear"), nullptr);
  EXPECT_FALSE(fs::exists(file("app-lock-credential.json")));
  EXPECT_FALSE(fs::exists(file("app-lock-credential.json.staging")));
  EXPECT_EQ(call("app_lock_load"), nullptr);
}

TEST_F(CredentialStore, ByteOutsideTheRangeTouchesNoFile) {
  // 256 is one more than a byte can hold. Reading the arguments fails, so the valid 1 before it is
  // not stored either.
  EXPECT_EQ(call("app_lock_save", {{"bytes", {1, 256}}}),
            json({{"rejected",
                   "invalid args `bytes` for command `app_lock_save`: invalid value: integer `256`, expected u8"}}));
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(CredentialStore, FolderThatCannotBeCreatedNamesTheStep) {
  // Only the parent is created, so that a regular file can take the folder's own name and block
  // its creation.
  fs::create_directories(folder().parent_path());
  std::ofstream(folder()) << "a file where the folder belongs";
  const auto r = call("save_refresh_token", {{"token", "t"}});
  ASSERT_TRUE(r.contains("rejected"));
  // Checks the step and leaves the wording of the cause open.
  EXPECT_TRUE(r["rejected"].get<std::string>().starts_with("create_dir_all: ")) << r;
}

}  // namespace
}  // namespace quilvane
