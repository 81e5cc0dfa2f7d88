#pragma once
// The WeChat QR view "wechat-login-embed": a child view of `main` laid over the box that the
// sign-in page reserves, showing WeChat's QR login page stripped down by its page script. Positions
// and sizes are logical pixels of main's client area, which is what the page measures; the view
// lies inside main, so it follows main's moves and goes away with it.
//
//   wechat_login_desktop_embed {authUrl, x, y, width, height, backgroundColor} -> {code, state}
//   move_wechat_login_embed {x, y} -> null
//   close_wechat_login_embed {} -> null
#include <string>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "src/lib/commands/app_command.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane::sign_in {

// The box's width and height as the size refusal writes them: the shortest decimal that reads back
// as the same number, in plain digits ("7.5x8").
std::string embed_size_text(double width, double height);

// Where the view goes for a box at (`x`, `y`) of main's client area; "main window not found"
// without `main`.
shell::Result<shell::Point> embed_position_in_main(shell::AppHandle& app, double x, double y);

shell::Answer wechat_login_desktop_embed(const Invocation& inv);
shell::Answer move_wechat_login_embed(const Invocation& inv);
shell::Answer close_wechat_login_embed(const Invocation& inv);

}  // namespace quilvane::sign_in
