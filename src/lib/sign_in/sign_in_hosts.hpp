#pragma once
// The hosts the sign-in windows compare addresses with, from the build settings: the Apple ID
// authorisation host (the only host an Apple sign-in may start on) and the service's web-app host
// (whose callback paths end a sign-in). The default build points both at the loopback fixture
// server, and its sign-in windows then also load plain http there.
#include <string>
#include <string_view>

namespace quilvane::sign_in {

struct SignInHosts {
  std::string apple_id;
  std::string web_app;
  bool loopback_fixture = false;  // the web-app origin is http on 127.0.0.1

  // From two origins ("https://host[:port]"); a host that does not parse stays empty and matches nothing.
  static SignInHosts from_origins(std::string_view apple_id_origin, std::string_view web_app_origin);
};

// The build's hosts.
const SignInHosts& built_sign_in_hosts();

}  // namespace quilvane::sign_in
