#pragma once
// Bodies of the credential store's nine commands: the access token and its expiry in TokenState
// (memory only), the refresh token and the app-lock credential in the local data folder. The app-lock
// bytes travel as a JSON array of integers 0-255.
#include "src/lib/commands/app_command.hpp"

namespace quilvane::credential_commands {

shell::Answer save_token(const Invocation& in);
shell::Answer get_token(const Invocation& in);  // [token, expires], each a string or null
shell::Answer clear_token(const Invocation& in);

shell::Answer get_refresh_token(const Invocation& in);
shell::Answer save_refresh_token(const Invocation& in);
shell::Answer clear_refresh_token(const Invocation& in);

shell::Answer app_lock_load(const Invocation& in);
shell::Answer app_lock_save(const Invocation& in);
shell::Answer app_lock_clear(const Invocation& in);

}  // namespace quilvane::credential_commands
