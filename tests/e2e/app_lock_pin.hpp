#pragma once
// The script that gives the signed-in page an app lock with a PIN, at the service and on the
// device, as the settings would: the page reads it at its next load.
#include <string>

namespace e2e {

// An async script body that stores a credential for `pin` and the persisted lock state `state`
// ("locked" or "unlocked"); it settles "stored".
inline std::string store_app_lock_script(const std::string& pin, const std::string& state) {
  return "const [pin, state] = [\"" + pin + "\", \"" + state + "\"];" + R"(
    (async () => {
      const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const b64 = (buf) => btoa(String.fromCharCode(...new Uint8Array(buf)));
      const salt = b64(crypto.getRandomValues(new Uint8Array(32)));
      const key = await crypto.subtle.importKey("raw", new TextEncoder().encode(pin), "PBKDF2", false, ["deriveBits"]);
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
      localStorage.setItem("quilvane-app-lock-state", state);
      return "stored";
    })().then(done, (e) => done(String(e)));)";
}

}  // namespace e2e
