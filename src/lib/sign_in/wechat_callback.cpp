/*
 * Recognises the WeChat callback address and turns its query into the message that ends a sign-in.
 */
#include "src/lib/sign_in/wechat_callback.hpp"

#include "src/lib/sign_in/sign_in_address.hpp"

namespace quilvane::sign_in {

nlohmann::json write_wechat_login_result(const WeChatLoginResult& r) { return {{"code", r.code}, {"state", r.state}}; }

std::optional<SignInMessage> parse_wechat_callback(std::string_view url, std::string_view web_app_host) {
  const auto address = parse_address(url);
  // The dereference of `address` below relies on this test failing for an address that did not
  // parse.
  if (!is_callback(address, web_app_host, "/auth/wechat-login")) return std::nullopt;
  const auto query = decode_form(address->query.value_or(""));
  const auto code = query.find("code");
  const auto state = query.find("state");
  // Presence alone is tested, and a missing `state` gives the same text.
  if (code == query.end() || state == query.end()) return std::unexpected("WeChat login failed: missing code");
  return write_wechat_login_result({code->second, state->second});
}

}  // namespace quilvane::sign_in
