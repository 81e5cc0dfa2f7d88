#pragma once
// The password sign-in through the program's real sign-in page, as a script for the current view.
#include <string>

namespace e2e {

// A body for an async script (it settles `done`): signs in through the page's password form and
// settles "signed in" once the page shows "/" and the shell holds the refresh token, else the
// failure's text.
std::string password_sign_in_script(const std::string& username, const std::string& password);

}  // namespace e2e
