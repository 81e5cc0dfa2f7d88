#pragma once
// The password sign-in through the program's real sign-in page, as a script for the current view.
#include <string>

namespace e2e {

// A body for an async script (it settles `done`): signs in through the page's password form and
// settles "signed in" once the page shows "/" and the shell holds the refresh token, else the
// failure's text.
std::string password_sign_in_script(const std::string& username, const std::string& password);

// Statements for an async script: `held`, a promise that settles "held" once the shell holds the
// page's access token (which the shell's own actions go by), or the failure's text after kPageWaitMs.
std::string shell_token_script();

}  // namespace e2e
