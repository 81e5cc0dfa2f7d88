#pragma once
// `wechat_login_desktop` {authUrl} -> {code, state}: shows a WeChat authorisation page in the
// window "wechat-login-auth" and answers the code that its callback address carries, or rejects
// with "WeChat login failed: missing code", "USER_CANCELLED" for a closed window.
#include "shell/core/answer.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane::sign_in {

shell::Answer wechat_login_desktop(const Invocation& inv);

}  // namespace quilvane::sign_in
