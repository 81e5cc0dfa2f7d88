/*
 * Builds JavaScript text for a test to run in the page; nothing is executed here. The sign-in
 * script is a complete body that answers through done, while the token script only declares the
 * promise held, which the script around it must await. Both poll the page or the shell until a
 * deadline of kPageWaitMs, counted from when the script starts.
 */
#include "sign_in_script.hpp"

#include <nlohmann/json.hpp>

#include "webdriver.hpp"

namespace e2e {

std::string password_sign_in_script(const std::string& username, const std::string& password) {
  // Passing both values as a JSON array quotes them for JavaScript, so a password with quotes or
  // backslashes arrives intact.
  const nlohmann::json args = {username, password};
  // One deadline covers all steps, including the fixed 1.5 second pause, and step names the
  // current one in the timeout message. The script answers "signed in" or the error as text, so
  // the caller must compare it. The access token in localStorage is not enough: the script also
  // waits until the shell holds a refresh token.
  return "const [username, password] = " + args.dump() + ";\nconst until = Date.now() + " +
         std::to_string(kPageWaitMs) + R"(;
    let step = "the password method";
    const when = (find) => new Promise((resolve, reject) => {
      const look = () => {
        const found = find();
        if (found) resolve(found);
        else if (Date.now() > until) reject(new Error("timed out waiting for " + step + " in " + location.href + ": " + document.body.innerText.slice(0, 300)));
        else setTimeout(look, 20);
      };
      look();
    });
    const type = (input, text) => {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, text);
      input.dispatchEvent(new Event("input", {bubbles: true}));
    };
    (async () => {
      location.hash = "#/auth";
      await when(() => document.querySelector('[data-method="password"] button'));
      // At a person's pace: the page's own start-up session check has answered before the sign-in
      // (the page may have drawn itself anew meanwhile, so the button is looked up again).
      await new Promise((resolve) => setTimeout(resolve, 1500));
      (await when(() => document.querySelector('[data-method="password"] button'))).click();
      step = "the password form";
      type(await when(() => document.getElementById("signin-username")), username);
      type(document.getElementById("signin-password"), password);
      document.querySelector(".signin-agreement input").click();
      document.querySelector(".signin-form button[type=submit]").click();
      step = "the home page";
      await when(() => location.hash === "#/" && localStorage.getItem("lumbrel_access_token"));
      while (!(await window.shellBridge.invoke("get_refresh_token", {}))) {
        if (Date.now() > until) throw new Error("the shell holds no refresh token");
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return "signed in";
    })().then(done, (e) => done(String(e)));)";
}

// held resolves to a string in both outcomes, "held" or the timeout message, so its text must be
// compared. get_token answers an array whose first element is the token, empty or null until there
// is one.
std::string shell_token_script() {
  return "const held = new Promise((settle) => {\n  const until = Date.now() + " + std::to_string(kPageWaitMs) + R"(;
    const check = () => window.shellBridge.invoke("get_token", {}).then(([token]) =>
      token ? settle("held") : Date.now() > until ? settle("the shell holds no access token") : setTimeout(check, 50));
    check();
  });)";
}

}  // namespace e2e
