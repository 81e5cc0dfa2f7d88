#pragma once
// The WeChat sign-in's callback address "/auth/wechat-login" on the service's web-app host and the
// code it carries; shared by the WeChat sign-in window and the QR view.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/lib/sign_in/result_channel.hpp"

namespace quilvane::sign_in {

struct WeChatLoginResult {
  std::string code;
  std::string state;
};

// {code, state}, both strings.
nlohmann::json write_wechat_login_result(const WeChatLoginResult& result);

// Nothing when `url` is not the callback on `web_app_host`; else the result as JSON when its query
// holds `code` and `state`, or "WeChat login failed: missing code". The fragment is not read.
std::optional<SignInMessage> parse_wechat_callback(std::string_view url, std::string_view web_app_host);

}  // namespace quilvane::sign_in
