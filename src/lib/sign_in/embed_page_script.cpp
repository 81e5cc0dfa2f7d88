/*
 * Builds the QR view's page script: the background colour is reduced to an allowed set of
 * characters and written over the template's placeholder.
 */
#include "src/lib/sign_in/embed_page_script.hpp"

namespace quilvane::sign_in {
namespace {

constexpr std::string_view kPlaceholder = "__BG__";

// Quotes, backslashes, semicolons and line breaks are not in the set, so a kept character cannot
// close or escape the single-quoted string around the colour.
bool kept_in_color(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view(" #%()+,-./_").find(c) != std::string_view::npos;
}

}  // namespace

std::string embed_background_color(std::string_view background_color) {
  std::string kept;
  for (const char c : background_color)
    if (kept_in_color(c)) kept += c;
  return kept.empty() ? "#ffffff" : kept;
}

std::string build_embed_page_script(std::string_view background_color) {
  std::string script(kEmbedPageScriptTemplate);
  // The template must hold the placeholder: if find() gave npos, replace() would throw
  // std::out_of_range.
  script.replace(script.find(kPlaceholder), kPlaceholder.size(), embed_background_color(background_color));
  return script;
}

}  // namespace quilvane::sign_in
