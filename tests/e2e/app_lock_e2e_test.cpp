// The real program signed in against the service double with an app lock: a locked start shows
// the PIN screen over the main window, the lock survives a reload, the right PIN removes it, and
// the Ctrl+Shift+L hotkey event locks again.
#include <cstdlib>

#include "app_lock_pin.hpp"
#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class AppLockQuilvane : public SignedInTest {
 protected:
  AppLockQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // Stores a credential for PIN 135790 at the service and on the device, the device locked.
  void set_up_locked_credential() { ASSERT_EQ(run(store_app_lock_script("135790", "locked")), "stored"); }
};

TEST_F(AppLockQuilvane, ALockedStartShowsThePinScreenUntilTheRightPin) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  set_up_locked_credential();
  ASSERT_NO_FATAL_FAILURE(reload());
  ASSERT_EQ(wait_for("!!document.getElementById('app-lock-pin-input')"), true) << "no PIN screen after a locked start";
  screenshot("app-lock-screen");
  ASSERT_NO_FATAL_FAILURE(reload());
  ASSERT_EQ(wait_for("!!document.getElementById('app-lock-pin-input')"), true) << "the lock did not survive a reload";

  const auto unlocked = run("const until = Date.now() + " + std::to_string(kPageWaitMs) + R"(;
    const input = document.getElementById("app-lock-pin-input");
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, "135790");
    input.dispatchEvent(new Event("input", {bubbles: true}));
    setTimeout(() => document.querySelector(".app-lock-screen button[type=submit]").click(), 50);
    const check = () => !document.getElementById("app-lock-pin-input") ? done(localStorage.getItem("quilvane-app-lock-state"))
      : Date.now() > until ? done("still locked") : setTimeout(check, 20);
    check();)");
  EXPECT_EQ(unlocked, "unlocked");

  // The global hotkey reaches the page as the shell's event "app-lock-shortcut".
  run("window.shellApi.event.emit('app-lock-shortcut', null).then(() => done(null));");
  EXPECT_EQ(wait_for("!!document.getElementById('app-lock-pin-input')"), true) << "the hotkey event did not lock";
  EXPECT_EQ(wait_for("localStorage.getItem('quilvane-app-lock-state')"), "locked");
}

}  // namespace
}  // namespace e2e
