// The real program signed in against the service double: the main window's synchronisation fills
// the local database, and the service's doorbell reaches the page at once.
#include <chrono>
#include <thread>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

class SignedInQuilvane : public SignedInTest {
 protected:
  SignedInQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // Waits (at most `ms`) until the statement answers a row; answers whether it did.
  bool wait_for_row(const std::string& query, const nlohmann::json& values, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      const auto rows = select(query, values);
      if (rows.is_array() && !rows.empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(SignedInQuilvane, DoorbellPingReachesTheSignedInPageWithinASecond) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(
      wait_for_row("SELECT value FROM sync_state WHERE key = ? AND value = '1'", {"initial_sync_done:users/1"}, 15000))
      << "the first download of the signed-in user never finished";
  ASSERT_TRUE(wait_for_row("SELECT name FROM memo WHERE creator = ?", {"users/1"}, 1000));
  // Let the first cycle pass; the doorbell is open once the double can ring it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto seeded =
      service_->control("seed", {{"rarid", {{{"id", "rung-by-the-bell"}, {"creator", "alice"}, {"content", "rung"}}}}});
  ASSERT_TRUE(seeded) << seeded.error();

  auto rang = service_->control("ping", {{"user", "users/1"}});
  ASSERT_TRUE(rang) << rang.error();
  const auto sent = Clock::now();
  ASSERT_GE(rang->value("rang", 0), 1) << "no doorbell stream of the page was open";
  ASSERT_TRUE(wait_for_row("SELECT name FROM memo WHERE name = ?", {"rarid/rung-by-the-bell"}, 5000));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
  EXPECT_LT(took, 1000) << "the ping took " << took << " ms to reach the page";
}

}  // namespace
}  // namespace e2e
