// The real program offline from the service while the network itself stays up, as a dropped route
// or a service outage looks from inside the shell (the browser's online state never changes): a
// memo written and another edited while cut, the program restarted while still cut, the other
// device's edit of the same memo waiting on the service, then the route restored. Both changes,
// the edit merged with the other device's, reach the service once the doorbell is back, with no
// focus or visibility change.
#include <chrono>
#include <thread>

#include "cut_proxy.hpp"
#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kUser = "users/1";
constexpr const char* kDoorbell = "/api/v1/sync/events";

int port_of(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

class SyncOfflineQuilvane : public SignedInTest {
 protected:
  SyncOfflineQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // The double first, then the proxy in front of it, then the program with the proxy's address.
  void SetUp() override {
    auto service = ServiceDouble::start();
    ASSERT_TRUE(service) << service.error();
    service_.emplace(std::move(*service));
    proxy_.emplace(port_of(service_->url()));
    use_service(proxy_->url(), service_->update_url());
    SessionTest::SetUp();
  }
  void TearDown() override {
    SignedInTest::TearDown();
    proxy_.reset();
  }

  // Waits (at most until `until`) for the condition; answers whether it held.
  template <typename Condition>
  static bool holds_by(Clock::time_point until, Condition condition) {
    while (Clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }
  template <typename Condition>
  static bool eventually(int ms, Condition condition) {
    return holds_by(Clock::now() + std::chrono::milliseconds(ms), condition);
  }

  std::string on_service(const std::string& name) {
    auto listed = service_->control("rarid");
    if (!listed) return "";
    for (const auto& memo : (*listed)["rarid"])
      if (memo["name"] == name) return memo["content"];
    return "";
  }

  // A new memo and an edit of the seeded one, written the way the page's local writes do.
  void write_offline() {
    const auto written = run(R"js(
      (async () => {
        const db = await window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"});
        const execute = (query, values) => window.shellBridge.invoke("plugin:sql|execute", {db, query, values});
        const now = Math.floor(Date.now() / 1000);
        await execute("INSERT INTO memo (name, creator, content, create_time, update_time, display_time, local_update_time, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create')",
          ["rarid/offline-new", "users/1", "written while cut", now, now, now, now]);
        await execute("UPDATE memo SET content=?, local_update_time=?, sync_status='dirty' WHERE name=?",
          ["from the desk\nseeded line", now, "rarid/offline-edit"]);
        return "written";
      })().then(done, (e) => done(String(e)));)js");
    ASSERT_EQ(written, "written");
  }

  std::optional<CutProxy> proxy_;
};

TEST_F(SyncOfflineQuilvane, ChangesMadeWhileTheServiceWasCutReachItOnceTheDoorbellReturns) {
  ASSERT_TRUE(service_->control(
      "seed", {{"rarid", {{{"id", "offline-edit"}, {"creator", "alice"}, {"content", "seeded line"}}}}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(eventually(kPageWaitMs, [&] {
    const auto rows = select("SELECT sync_status FROM memo WHERE name = 'rarid/offline-edit'");
    return rows.size() == 1 && rows[0].value("sync_status", "") == "synced";
  })) << "the first download never brought the seeded memo";

  proxy_->cut();
  write_offline();
  // Restarted while the service is still out of reach.
  driver_.reset();
  launch();
  ASSERT_TRUE(eventually(kPageWaitMs, [&] { return proxy_->refused() >= 2; }))
      << "the restarted program never tried the service";
  // Meanwhile another device edited the same memo.
  ASSERT_TRUE(service_->control(
      "seed",
      {{"rarid", {{{"id", "offline-edit"}, {"creator", "alice"}, {"content", "seeded line\nfrom the phone"}}}}}));

  proxy_->restore();
  ASSERT_TRUE(eventually(kPageWaitMs, [&] { return proxy_->first_get(kDoorbell).has_value(); }))
      << "the doorbell never came back";
  // Both changes arrive, the edit merged with the other device's; how soon is a figure for a benchmark.
  EXPECT_TRUE(eventually(kPageWaitMs,
                         [&] {
                           return on_service("rarid/offline-new") == "written while cut" &&
                                  on_service("rarid/offline-edit") == "from the desk\nseeded line\nfrom the phone";
                         }))
      << "after the doorbell came back: new \"" << on_service("rarid/offline-new") << "\", edited \""
      << on_service("rarid/offline-edit") << "\"";
}

}  // namespace
}  // namespace e2e
