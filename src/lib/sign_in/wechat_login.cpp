/*
 * Runs the WeChat sign-in in a window of its own. The command turns away a second call, checks the
 * address, and then waits in run_sign_in_window, which uses the WeChat callback parser to spot the
 * end of the sign-in.
 */
#include "src/lib/sign_in/wechat_login.hpp"

#include "src/lib/sign_in/sign_in_address.hpp"
#include "src/lib/sign_in/sign_in_hosts.hpp"
#include "src/lib/sign_in/sign_in_window.hpp"
#include "src/lib/sign_in/wechat_callback.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane::sign_in {
namespace {

// The label is what limits this to one sign-in at a time, since focus_running looks up a running
// window by it.
const SignInWindow kWeChatWindow{kWeChatSignInLabel,
                                 "微信登录",
                                 {420, 600},
                                 "WeChat login already in progress",
                                 "WeChat login window closed unexpectedly"};

}  // namespace

shell::Answer wechat_login_desktop(const Invocation& inv) {
  // The running sign-in is asked first: a second call's address is not looked at.
  if (focus_running(inv.app, kWeChatWindow)) return shell::reject(kWeChatWindow.in_progress);
  const auto& url = inv.args.get<std::string>("authUrl");
  const SignInHosts& hosts = built_sign_in_hosts();
  const auto address = parse_address(url);
  if (!address) return shell::reject(address.error().text);
  // The navigation watcher applies the same test with the same flag, so an address refused here
  // would not load in the window either.
  if (!loads_in_sign_in_window(*address, hosts.loopback_fixture))
    return shell::reject("WeChat login URL must use https");
  return run_sign_in_window(
      inv.app, kWeChatWindow, url,
      [web_app = hosts.web_app](const std::string& to) { return parse_wechat_callback(to, web_app); },
      hosts.loopback_fixture);
}

}  // namespace quilvane::sign_in
