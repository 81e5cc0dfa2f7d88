/*
 * Checks the authorisation address, then runs the Apple sign-in window on it. The address must
 * parse, lie on the Apple host and have a scheme the window may load; after that a sign-in already
 * running is looked for, and only then does run_sign_in_window start, with parse_apple_callback to
 * recognise the end.
 */
#include "src/lib/sign_in/apple_login.hpp"

#include "src/lib/sign_in/apple_callback.hpp"
#include "src/lib/sign_in/sign_in_address.hpp"
#include "src/lib/sign_in/sign_in_hosts.hpp"
#include "src/lib/sign_in/sign_in_window.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane::sign_in {
namespace {

const SignInWindow kAppleWindow{kAppleSignInLabel,
                                "通过 Apple 登录",
                                {460, 640},
                                "Apple sign-in already in progress",
                                "Apple sign-in window closed unexpectedly"};

}  // namespace

shell::Answer apple_login_desktop(const Invocation& inv) {
  const auto& url = inv.args.get<std::string>("authUrl");
  const SignInHosts& hosts = built_sign_in_hosts();
  const auto address = parse_address(url);
  if (!address) return shell::reject(address.error().text);
  // The whole host is compared, so a subdomain of the Apple host is refused too.
  if (address->host.empty() || address->host != hosts.apple_id)
    return shell::reject("Apple sign-in URL must point to " + hosts.apple_id);
  if (!loads_in_sign_in_window(*address, hosts.loopback_fixture))
    return shell::reject("Apple sign-in URL must use https");
  // Comes after the address checks, so a bad address gets its own error text even while a sign-in
  // is running.
  if (focus_running(inv.app, kAppleWindow)) return shell::reject(kAppleWindow.in_progress);
  return run_sign_in_window(
      inv.app, kAppleWindow, url,
      [web_app = hosts.web_app](const std::string& to) { return parse_apple_callback(to, web_app); },
      hosts.loopback_fixture);
}

}  // namespace quilvane::sign_in
