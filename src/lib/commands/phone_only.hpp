#pragma once
// The desktop's refusals of the commands that only a phone carries out: each rejects with its fixed
// text whatever the arguments (once they are read).
#include "src/lib/commands/app_command.hpp"

namespace quilvane::phone_only {

shell::Answer share_text(const Invocation&);
shell::Answer share_image(const Invocation&);
shell::Answer share_file(const Invocation&);
shell::Answer wechat_login(const Invocation&);
shell::Answer apple_sign_in(const Invocation&);
shell::Answer save_png_to_album(const Invocation&);
shell::Answer share_image_wechat(const Invocation&);
shell::Answer wechat_is_installed(const Invocation&);

}  // namespace quilvane::phone_only
