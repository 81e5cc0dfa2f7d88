// The real program signed in against the service double with an app lock: a locked start shows
// the PIN screen over the main window, the lock survives a reload, the right PIN removes it, and
// the Ctrl+Shift+L hotkey event locks again.
#include <cstdlib>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class AppLockQuilvane : public SignedInTest {
 protected:
  AppLockQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // Stores a credential for PIN 135790 at the service and on the device, the device locked.
  void set_up_locked_credential() {
    const auto stored = run(R"(
      (async () => {
        const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const b64 = (buf) => btoa(String.fromCharCode(...new Uint8Array(buf)));
        const salt = b64(crypto.getRandomValues(new Uint8Array(32)));
        const key = await crypto.subtle.importKey("raw", new TextEncoder().encode("135790"), "PBKDF2", false, ["deriveBits"]);
        const hash = b64(await crypto.subtle.deriveBits({name: "PBKDF2", hash: "SHA-256", salt: bytes(salt), iterations: 600000}, key, 256));
        const token = localStorage.getItem("lumbrel_access_token");
        const res = await fetch(globalThis.__QUILVANE_BUILD_SETTINGS__.apiBaseUrl + "/lumbrel.api.v1.UserService/SetAppLockCredential", {
          method: "POST",
          headers: {"content-type": "application/json", authorization: "Bearer " + token},
          body: JSON.stringify({salt, iterations: 600000, clientHash: hash}),
        });
        const {generation} = await res.json();
        const blob = JSON.stringify({v: 2, saltB64: salt, iterations: 600000, hashB64: hash, generation: Number(generation), updatedTs: Date.now()});
        await window.shellBridge.invoke("app_lock_save", {bytes: Array.from(new TextEncoder().encode(blob))});
        localStorage.setItem("quilvane-app-lock-state", "locked");
        return "stored";
      })().then(done, (e) => done(String(e)));)");
    ASSERT_EQ(stored, "stored");
  }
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
