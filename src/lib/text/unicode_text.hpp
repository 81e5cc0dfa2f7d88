#pragma once
// UTF-8 text helpers shared by the commands that trim what the page sends.
#include <string>
#include <string_view>

namespace quilvane {

// `text` without Unicode white space (the White_Space property: tab to carriage return, space,
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) at either end.
// Text that is not valid UTF-8 is trimmed of the white space it does decode at its ends.
std::string_view trim_unicode_space(std::string_view text);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `text` with the ASCII letters A-Z in lower case; every other byte as it is.
std::string ascii_lower(std::string_view text);

}  // namespace quilvane
