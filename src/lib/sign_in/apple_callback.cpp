/*
 * Sorts an address into no callback, an error text or the signed-in identity as JSON.
 * parse_apple_callback tests host and path first, then looks for an error in the query, and only
 * then reads the token, the state and the optional user from the fragment; to_json shapes the
 * result for the page.
 */
#include "src/lib/sign_in/apple_callback.hpp"

#include "shell/core/json_text.hpp"
#include "src/lib/sign_in/sign_in_address.hpp"

namespace quilvane::sign_in {
namespace {

constexpr std::string_view kCallbackPath = "/auth/apple-callback";

// The member of the user JSON's `name` object, when it is a string.
std::optional<std::string> apple_user_name_part(const nlohmann::json& user, const char* member) {
  if (!user.is_object() || !user.contains("name")) return std::nullopt;
  const auto& name = user["name"];
  // contains() must come before operator[], which may not be given a missing key on a const
  // object. A value of another type, such as a lastName of 7, counts as no name.
  if (!name.is_object() || !name.contains(member) || !name[member].is_string()) return std::nullopt;
  return name[member].get<std::string>();
}

}  // namespace

nlohmann::json to_json(const AppleSignInResult& r) {
  return {{"identityToken", r.identity_token},
          {"state", r.state},
          {"givenName", r.given_name ? nlohmann::json(*r.given_name) : nlohmann::json(nullptr)},
          {"familyName", r.family_name ? nlohmann::json(*r.family_name) : nlohmann::json(nullptr)}};
}

std::optional<SignInMessage> parse_apple_callback(std::string_view url, std::string_view web_app_host) {
  const auto address = parse_address(url);
  if (!is_callback(address, web_app_host, kCallbackPath)) return std::nullopt;
  const auto query = decode_form(address->query.value_or(""));
  if (const auto error = query.find("error"); error != query.end()) {
    if (error->second == "user_cancelled_authorize") return std::unexpected("USER_CANCELLED");
    return std::unexpected("Apple sign-in failed: " + error->second);
  }
  const auto fragment = decode_form(address->fragment.value_or(""));
  const auto token = fragment.find("id_token");
  const auto state = fragment.find("state");
  // Presence is tested, not content: "#id_token=&state=" passes with two empty strings.
  if (token == fragment.end() || state == fragment.end())
    return std::unexpected("Apple sign-in failed: missing identity token");
  AppleSignInResult result{token->second, state->second, std::nullopt, std::nullopt};
  if (const auto user = fragment.find("user"); user != fragment.end()) {
    // The names are extras: a `user` that is not readable JSON leaves both null and the sign-in
    // still succeeds.
    if (const auto parsed = shell::read_json(user->second)) {
      result.given_name = apple_user_name_part(*parsed, "firstName");
      result.family_name = apple_user_name_part(*parsed, "lastName");
    }
  }
  return to_json(result);
}

}  // namespace quilvane::sign_in
