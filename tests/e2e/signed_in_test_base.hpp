#pragma once
// Real-shell tests of a signed-in page: the service double on the build's ports, the program, and
// a sign-in that hands the session to the page the way a signed-in page keeps it, then reloads.
#include <optional>

#include "service_double.hpp"
#include "session_test_base.hpp"

namespace e2e {

class SignedInTest : public SessionTest {
 protected:
  explicit SignedInTest(std::string binary) : SessionTest(std::move(binary)) {}
  void SetUp() override;  // the double first, then the program
  void TearDown() override;

  // Signs in over HTTP, writes the page's token keys and the shell's token stores, reloads.
  void sign_in_page(const std::string& username, const std::string& password);
  // Rows of a statement on the local database, through the SQL plugin.
  nlohmann::json select(const std::string& query, const nlohmann::json& values = nlohmann::json::array());

  std::optional<ServiceDouble> service_;
};

}  // namespace e2e
