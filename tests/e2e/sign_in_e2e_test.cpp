// The real program's sign-in page against the service double: a password sign-in lands on the
// home page, and the session outlives a restart of the program.
#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class SignInPage : public SignedInTest {
 protected:
  SignInPage() : SignedInTest(QUILVANE_PATH) {}

  nlohmann::json refresh_token() { return invoke("get_refresh_token", nlohmann::json::object()); }
};

TEST_F(SignInPage, PasswordSignInLandsHomeAndSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  const auto refresh = refresh_token();
  ASSERT_TRUE(refresh.contains("ok") && refresh["ok"].is_string()) << refresh.dump();

  driver_.reset();
  launch();
  EXPECT_EQ(wait_for(R"(document.querySelector(".signin-page") ? "sign-in page" :
                        ["", "#/"].includes(location.hash) && document.querySelector("[data-testid=placeholder-page], main") && "home")"),
            "home");
  EXPECT_EQ(refresh_token(), refresh);
  // The page shows home from its start-up cache and mirrors the token once the service confirmed it.
  EXPECT_EQ(run("const until = Date.now() + " + std::to_string(kPageWaitMs) + R"(;
                   const check = () => window.shellBridge.invoke("get_token", {}).then(([token]) => {
                     if (token === localStorage.getItem("lumbrel_access_token")) done("mirrored");
                     else if (Date.now() > until) done("differs");
                     else setTimeout(check, 50);
                   });
                   check();)"),
            "mirrored");
}

}  // namespace
}  // namespace e2e
