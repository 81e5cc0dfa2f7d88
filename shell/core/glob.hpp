#pragma once
// Wildcard patterns, as window-label globs and URL scopes use them: '*' matches any run of
// characters (none too), every other character itself; with AnyOne, '?' matches any one character.
#include <string_view>

namespace shell {

enum class QuestionMark { AnyOne, Literal };

bool glob_match(std::string_view pattern, std::string_view text, QuestionMark question = QuestionMark::AnyOne);

}  // namespace shell
