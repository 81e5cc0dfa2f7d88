/*
 * Rejects eight commands with constant texts, without looking at the invocation.
 */
#include "src/lib/commands/phone_only.hpp"

namespace quilvane::phone_only {

// Same text as for share_image, so a caller cannot tell from it which of the two was refused.
shell::Answer share_text(const Invocation&) { return shell::reject("Native share not supported on this platform"); }
shell::Answer share_image(const Invocation&) { return shell::reject("Native share not supported on this platform"); }
shell::Answer share_file(const Invocation&) { return shell::reject("File share is only supported on iOS/Android"); }
shell::Answer wechat_login(const Invocation&) { return shell::reject("WeChat login is only supported on iOS/Android"); }
// Names iOS alone, unlike the login and file share texts above, which name Android too.
shell::Answer apple_sign_in(const Invocation&) { return shell::reject("Sign in with Apple is only supported on iOS"); }
shell::Answer save_png_to_album(const Invocation&) { return shell::reject("Unsupported platform"); }
shell::Answer share_image_wechat(const Invocation&) {
  return shell::reject("WeChat share not supported on this platform");
}
// Rejects instead of answering false, so the caller does not mistake this platform for a phone
// without WeChat.
shell::Answer wechat_is_installed(const Invocation&) {
  return shell::reject("WeChat install check is only supported on iOS/Android");
}

}  // namespace quilvane::phone_only
