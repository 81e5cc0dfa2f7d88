#pragma once
// The page script of the WeChat QR view: run at the start of every document of the view's top
// frame, it strips WeChat's QR login page down to a 200 x 200 copy of the code on a plain
// background, or, when WeChat offers its quick sign-in, to the avatar and the quick button.
#include <string>
#include <string_view>

namespace quilvane::sign_in {

// The script's template (embed_page_script.js, embedded at build time): one function expression
// holding the placeholder "__BG__" once, inside the single-quoted string that becomes its background
// colour.
extern const std::string_view kEmbedPageScriptTemplate;

// `background_color` with only ASCII letters, digits and " #%()+,-./_" kept ("#ffffff" when
// nothing is left), so it can never end the string it is placed in.
std::string embed_background_color(std::string_view background_color);

// The template with the filtered colour in place of the placeholder.
std::string build_embed_page_script(std::string_view background_color);

}  // namespace quilvane::sign_in
