// The real program killed in the middle of a push: local edits in the mirror, the service double
// holding the first update it receives, SIGKILL while it is held. The mirror file must still pass
// its integrity check, every edit must be either on the service or still waiting locally, and the
// restarted program on the same folders sends what was left.
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEdited = 40;
constexpr int kCreated = 10;
constexpr const char* kUser = "users/1";

std::string edited_name(int n) { return "rarid/kill-" + std::to_string(n); }
std::string created_name(int n) { return "rarid/kill-new-" + std::to_string(n); }
std::string edited_text(int n) { return "edited before the kill " + std::to_string(n); }
std::string created_text(int n) { return "created before the kill " + std::to_string(n); }

// The rows of a statement on a database file, each column as text (NULL as "").
std::vector<std::vector<std::string>> query_file(const std::filesystem::path& file, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "open " << file << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class SyncKillQuilvane : public SignedInTest {
 protected:
  SyncKillQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // Waits (at most `ms`) until the condition holds; answers whether it did.
  template <typename Condition>
  static bool eventually(int ms, Condition condition) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  std::filesystem::path mirror_file() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_ / "data"))
      if (entry.path().filename() == "quilvane-local.db") return entry.path();
    return {};
  }

  // The program's own process: started from our binary with our home (not a WebKit helper).
  pid_t program_pid() const {
    const auto binary = std::filesystem::canonical(QUILVANE_PATH);
    const std::string home = "HOME=" + home_.string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const auto name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code ec;
      if (std::filesystem::read_symlink(entry.path() / "exe", ec) != binary || ec) continue;
      std::ifstream environ(entry.path() / "environ", std::ios::binary);
      for (std::string variable; std::getline(environ, variable, '\0');)
        if (variable == home) return std::stoi(name);
    }
    return -1;
  }

  // The service's content of every memo, by name.
  std::map<std::string, std::string> service_contents() {
    std::map<std::string, std::string> contents;
    auto listed = service_->control("rarid");
    EXPECT_TRUE(listed) << listed.error();
    if (listed)
      for (const auto& memo : (*listed)["rarid"]) contents[memo["name"]] = memo["content"];
    return contents;
  }

  // Every edit is either on the service or still waiting in the mirror; answers what is wrong.
  std::string lost_edits(const std::filesystem::path& file) {
    const auto service = service_contents();
    std::map<std::string, std::pair<std::string, std::string>> local;  // name -> content, status
    for (const auto& row :
         query_file(file, "SELECT name, content, sync_status FROM memo WHERE name LIKE 'rarid/kill-%'"))
      local[row[0]] = {row[1], row[2]};
    std::string wrong;
    const auto check = [&](const std::string& name, const std::string& text) {
      const auto row = local.find(name);
      const auto remote = service.find(name);
      const bool on_service = remote != service.end() && remote->second == text;
      if (row == local.end()) {
        if (!on_service) wrong += name + ": gone from the mirror and not on the service\n";
        return;
      }
      const auto& [content, status] = row->second;
      const bool waiting = content == text && (status == "dirty" || status == "pending_create");
      if (!waiting && !on_service) wrong += name + ": " + status + " \"" + content + "\" locally, not on the service\n";
    };
    for (int n = 0; n < kEdited; ++n) check(edited_name(n), edited_text(n));
    for (int n = 0; n < kCreated; ++n) check(created_name(n), created_text(n));
    return wrong;
  }

  // The edits, written into the mirror the way the page's local writes do.
  void edit_in_mirror() {
    nlohmann::json edited = nlohmann::json::array(), created = nlohmann::json::array();
    for (int n = 0; n < kEdited; ++n) edited.push_back({edited_name(n), edited_text(n)});
    for (int n = 0; n < kCreated; ++n) created.push_back({created_name(n), created_text(n)});
    const nlohmann::json args = {edited, created, kUser};
    const auto written = run("const [edited, created, user] = " + args.dump() + R"js(;
      (async () => {
        const db = await window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"});
        const execute = (query, values) => window.shellBridge.invoke("plugin:sql|execute", {db, query, values});
        const now = Math.floor(Date.now() / 1000);
        for (const [name, content] of created)
          await execute("INSERT INTO memo (name, creator, content, create_time, update_time, display_time, local_update_time, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create')",
            [name, user, content, now, now, now, now]);
        for (const [name, content] of edited)
          await execute("UPDATE memo SET content=?, update_time=?, display_time=?, local_update_time=?, sync_status=CASE sync_status WHEN 'pending_create' THEN 'pending_create' ELSE 'dirty' END WHERE name=?",
            [content, now, now, now, name]);
        return "written";
      })().then(done, (e) => done(String(e)));)js");
    ASSERT_EQ(written, "written");
  }
};

TEST_F(SyncKillQuilvane, AKillDuringAPushKeepsTheMirrorWholeAndLosesNoEdit) {
  nlohmann::json seeded = nlohmann::json::array();
  for (int n = 0; n < kEdited; ++n)
    seeded.push_back(
        {{"id", "kill-" + std::to_string(n)}, {"creator", "alice"}, {"content", "seeded " + std::to_string(n)}});
  ASSERT_TRUE(service_->control("seed", {{"rarid", seeded}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(eventually(20000, [&] {
    const auto done = select("SELECT value FROM sync_state WHERE key = ? AND value = '1'",
                             {std::string("initial_sync_done:") + kUser});
    const auto rows =
        select("SELECT COUNT(*) AS n FROM memo WHERE name LIKE 'rarid/kill-%' AND sync_status = 'synced'");
    return done.size() == 1 && rows.size() == 1 && rows[0].value("n", 0) == kEdited;
  })) << "the first download never brought the seeded rarid";

  // The first update that reaches the service waits there; the program dies while it waits.
  ASSERT_TRUE(service_->control("fail", {{"path", "/lumbrel.api.v1.MemoService/UpdateMemo"}, {"delayMs", 20000}}));
  edit_in_mirror();
  ASSERT_TRUE(service_->control("ping", {{"user", kUser}}));
  ASSERT_TRUE(eventually(15000, [&] {
    const auto held = service_->control("held");
    return held && held->value("held", 0) > 0;
  })) << "no push reached the service";
  const pid_t pid = program_pid();
  ASSERT_GT(pid, 0) << "the program's process was not found";
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  driver_.reset();

  const auto file = mirror_file();
  ASSERT_FALSE(file.empty()) << "no mirror file under " << home_;
  const auto integrity = query_file(file, "PRAGMA integrity_check");
  ASSERT_EQ(integrity.size(), 1u);
  EXPECT_EQ(integrity[0][0], "ok");
  EXPECT_EQ(lost_edits(file), "");
  const auto waiting = query_file(
      file, "SELECT COUNT(*) FROM memo WHERE name LIKE 'rarid/kill-%' AND sync_status IN ('dirty', 'pending_create')");
  EXPECT_GT(std::stoi(waiting.at(0).at(0)), 0) << "every edit was sent before the kill: the kill came too late";

  // The restarted program on the same folders sends what was left.
  launch();
  EXPECT_TRUE(eventually(30000, [&] {
    auto service = service_contents();
    for (int n = 0; n < kEdited; ++n)
      if (service[edited_name(n)] != edited_text(n)) return false;
    for (int n = 0; n < kCreated; ++n)
      if (service[created_name(n)] != created_text(n)) return false;
    return true;
  })) << "the restarted program did not send every edit";
  EXPECT_EQ(query_file(file, "PRAGMA integrity_check").at(0).at(0), "ok");
}

}  // namespace
}  // namespace e2e
