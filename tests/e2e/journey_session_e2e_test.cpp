// The session's journeys: the quick-memo window through its hotkey, a memo written there reaching
// the home list; signing out, and in again with the password and with a text-message code.
#include <chrono>
#include <cstdlib>
#include <string>

#include "child_process.hpp"
#include "journey.hpp"

namespace e2e {
namespace {

class JourneySession : public JourneyTest {
 protected:
  testing::AssertionResult sign_out() {
    if (auto opened = click("document.querySelector('.sidebar-account-row .kit-menu-trigger')"); !opened) return opened;
    if (auto out = click("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => "
                         "e.textContent === 'Sign out')");
        !out)
      return out;
    return arrive({"/auth", "document.querySelector('.signin-button')"});
  }
  // Ticks the agreement under the sign-in form, where the form has one.
  testing::AssertionResult agree() {
    return click(
        "document.querySelector('.signin-agreement input:not(:checked)') || "
        "document.querySelector('.signin-agreement input')");
  }
  const Screen home_{"/", "document.querySelector('.memo-view')"};
};

// A memo saved in the quick-memo window reaches the main window's home list at once.
TEST_F(JourneySession, AMemoWrittenInTheQuickMemoWindowReachesTheHomeList) {
  ASSERT_NO_FATAL_FAILURE(wait_for_shell_token());
  const auto main_view = driver_->window_handle();
  ASSERT_TRUE(main_view) << main_view.error();
  ASSERT_EQ(std::system("xdotool key ctrl+shift+n"), 0);  // XTest, as a person's key press reaches the X server
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  ASSERT_TRUE(arrive({"/quick-memo", "document.querySelector('.quick-memo .memo-composer')"}, "quick-memo"));
  ASSERT_TRUE(type("document.querySelector('.quick-memo .cm-content')", "Quick thought from the hotkey"));
  ASSERT_TRUE(click("document.querySelector('.quick-memo .memo-composer-save')"));
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  // Saved to the local mirror first, which the home list reads.
  nlohmann::json rows;
  EXPECT_TRUE(wait_until(
      [&] {
        rows = select("SELECT name FROM memo WHERE content LIKE '%Quick thought from the hotkey%'");
        return rows.is_array() && !rows.empty();
      },
      std::chrono::milliseconds(kPageWaitMs)))
      << rows.dump();
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('.memo-view')].find((e) => "
                      "e.textContent.includes('Quick thought from the hotkey'))"},
                     "quick-memo-home"));
}

TEST_F(JourneySession, SignsOutAndInAgainWithThePasswordAndWithATextMessageCode) {
  ASSERT_TRUE(arrive(home_));
  ASSERT_TRUE(sign_out());
  ASSERT_TRUE(click("document.querySelector('[data-method=password] button')"));
  ASSERT_TRUE(type("document.getElementById('signin-username')", "alice"));
  ASSERT_TRUE(type("document.getElementById('signin-password')", "alice-test-password"));
  ASSERT_TRUE(agree());
  ASSERT_TRUE(click("document.querySelector('.signin-form button[type=submit]')"));
  ASSERT_TRUE(arrive(home_, "signed-in-password"));

  ASSERT_TRUE(sign_out());
  ASSERT_TRUE(click("document.querySelector('.signin-button[data-size=lg]')"));
  ASSERT_TRUE(type("document.getElementById('signin-phone')", "13800138000"));
  ASSERT_TRUE(agree());
  ASSERT_TRUE(click("document.querySelector('.signin-form button[type=submit]')"));
  // The double's code for a number is its last six digits.
  ASSERT_TRUE(type("document.querySelector('input#signin-code')", "138000"));
  ASSERT_TRUE(click("document.querySelector('.signin-form button[type=submit]')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-composer')"}, "signed-in-sms"));
}

}  // namespace
}  // namespace e2e
