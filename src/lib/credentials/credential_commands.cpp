/*
 * Carries out the credential commands along two paths. The access token and its expiry sit in the
 * managed TokenState, and the bodies hold state->mu while they read or write them. The refresh
 * token and the app-lock bytes go through the credentials functions, which work on files under the
 * local data folder; the answer overloads turn those results into JSON or a rejection.
 */
#include "src/lib/credentials/credential_commands.hpp"

#include "src/lib/credentials/credential_files.hpp"
#include "src/lib/state/token_state.hpp"

namespace quilvane::credential_commands {
namespace {

// TokenState is managed by app_run before any window exists; without it the command refuses.
constexpr std::string_view kNoTokenState = "token state is not managed";

shell::Answer answer(const shell::Result<void>& r) {
  if (!r) return std::unexpected(shell::to_rejection(r.error()));
  return nullptr;
}

template <class T>
shell::Answer answer(const shell::Result<std::optional<T>>& r) {
  if (!r) return std::unexpected(shell::to_rejection(r.error()));
  // An absent value is a success that answers null, while a failed read rejects. An empty byte
  // vector is present and answers [].
  if (!*r) return nullptr;
  return nlohmann::json(**r);
}

const std::filesystem::path& folder(const Invocation& in) { return in.app.folders().local_data; }

}  // namespace

shell::Answer save_token(const Invocation& in) {
  auto state = in.app.state_of<TokenState>();
  if (!state) return shell::reject(std::string(kNoTokenState));
  // Both fields change under one lock, so get_token cannot pair a new token with the old expiry.
  std::lock_guard lock(state->mu);
  state->token = in.args.get<std::string>("token");
  state->expires = in.args.get<std::string>("expires");
  return nullptr;
}

shell::Answer get_token(const Invocation& in) {
  auto state = in.app.state_of<TokenState>();
  if (!state) return shell::reject(std::string(kNoTokenState));
  // Copied under the lock and turned into JSON after its release, which keeps the lock short while
  // both values still come from the same save.
  std::optional<std::string> token, expires;
  {
    std::lock_guard lock(state->mu);
    token = state->token;
    expires = state->expires;
  }
  // A saved empty string stays a string; only an unset value becomes null.
  const auto text_or_null = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nullptr; };
  return nlohmann::json::array({text_or_null(token), text_or_null(expires)});
}

shell::Answer clear_token(const Invocation& in) {
  auto state = in.app.state_of<TokenState>();
  if (!state) return shell::reject(std::string(kNoTokenState));
  std::lock_guard lock(state->mu);
  state->token.reset();
  state->expires.reset();
  return nullptr;
}

shell::Answer get_refresh_token(const Invocation& in) { return answer(credentials::read_refresh_token(folder(in))); }

shell::Answer save_refresh_token(const Invocation& in) {
  return answer(credentials::save_refresh_token(folder(in), in.args.get<std::string>("token")));
}

shell::Answer clear_refresh_token(const Invocation& in) { return answer(credentials::clear_refresh_token(folder(in))); }

shell::Answer app_lock_load(const Invocation& in) { return answer(credentials::load_app_lock(folder(in))); }

shell::Answer app_lock_save(const Invocation& in) {
  return answer(credentials::save_app_lock(folder(in), in.args.get<std::vector<std::uint8_t>>("bytes")));
}

shell::Answer app_lock_clear(const Invocation& in) { return answer(credentials::clear_app_lock(folder(in))); }

}  // namespace quilvane::credential_commands
