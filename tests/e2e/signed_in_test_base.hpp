#pragma once
// Real-shell tests of a signed-in page: a service double of the test's own on free ports, the
// program started for its addresses, and a sign-in through the real sign-in page.
#include <optional>

#include "service_double.hpp"
#include "session_test_base.hpp"

namespace e2e {

class SignedInTest : public SessionTest {
 protected:
  explicit SignedInTest(std::string binary) : SessionTest(std::move(binary)) {}
  void SetUp() override;  // the double first, then the program with the double's addresses
  void TearDown() override;

  // Signs in through the sign-in page with a password; returns once the page shows "/" and the
  // shell holds the refresh token and the access token.
  void sign_in_page(const std::string& username, const std::string& password);
  // Waits until the shell holds the page's access token, which the shell's own actions go by (the
  // quick-memo hotkey opens its window only then). After a restart the page shows the stored
  // session at once but hands the token to the shell only once the service has confirmed it.
  void wait_for_shell_token();
  // Rows of a statement on the local database, through the SQL plugin.
  nlohmann::json select(const std::string& query, const nlohmann::json& values = nlohmann::json::array());

  std::optional<ServiceDouble> service_;
};

}  // namespace e2e
