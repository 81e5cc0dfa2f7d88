/*
 * Turns two origin strings into the host names that sign-in addresses are compared with, and keeps
 * the build's own pair for the life of the process.
 */
#include "src/lib/sign_in/sign_in_hosts.hpp"

#include "config/build_settings.hpp"
#include "src/lib/sign_in/sign_in_address.hpp"

namespace quilvane::sign_in {

SignInHosts SignInHosts::from_origins(std::string_view apple_id_origin, std::string_view web_app_origin) {
  const auto apple = parse_address(apple_id_origin);
  const auto web_app = parse_address(web_app_origin);
  SignInHosts hosts;
  if (apple) hosts.apple_id = apple->host;
  if (web_app) {
    hosts.web_app = web_app->host;
    hosts.loopback_fixture = web_app->scheme == "http" && web_app->host == "127.0.0.1";
  }
  return hosts;
}

const SignInHosts& built_sign_in_hosts() {
  // Built once, on the first call, even when threads race for it.
  static const SignInHosts hosts =
      SignInHosts::from_origins(build_settings::apple_id_origin, build_settings::host_web_app);
  return hosts;
}

}  // namespace quilvane::sign_in
