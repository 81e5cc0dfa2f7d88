#pragma once
// The Apple sign-in's callback address "/auth/apple-callback" on the service's web-app host and the
// identity it carries.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/lib/sign_in/result_channel.hpp"

namespace quilvane::sign_in {

struct AppleSignInResult {
  std::string identity_token;
  std::string state;
  std::optional<std::string> given_name;
  std::optional<std::string> family_name;
};

// {familyName, givenName, identityToken, state}: always the four keys, a missing name null.
nlohmann::json to_json(const AppleSignInResult& result);

// Nothing when `url` is not the callback on `web_app_host`; else the result as JSON, or the error
// text: an `error` in the query wins ("USER_CANCELLED" for "user_cancelled_authorize", else "Apple
// sign-in failed: " and its value); then `id_token` and `state` come from the fragment, the names
// from its `user` JSON when that holds them as strings.
std::optional<SignInMessage> parse_apple_callback(std::string_view url, std::string_view web_app_host);

}  // namespace quilvane::sign_in
