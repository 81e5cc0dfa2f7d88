#pragma once
// `apple_login_desktop` {authUrl} -> {familyName, givenName, identityToken, state}: shows the Apple
// authorisation page in the window "apple-login-auth" and answers the identity that its callback
// address carries, or rejects with the callback's error, "USER_CANCELLED" for a closed window.
#include "shell/core/answer.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane::sign_in {

shell::Answer apple_login_desktop(const Invocation& inv);

}  // namespace quilvane::sign_in
