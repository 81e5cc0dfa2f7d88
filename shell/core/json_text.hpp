#pragma once
// The one reader of JSON text, for everything the program reads: messages from the page, its own
// files, answers from servers. It is fast (messages from the page carry upload chunks and SQL rows
// of a megabyte or more) and bounded: a value nested deeper than kJsonNestingLimit arrays and
// objects is refused, so no hostile text can exhaust a stack in whatever walks the value later.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// "[]" nests one level, "[{}]" two.
inline constexpr std::size_t kJsonNestingLimit = 512;

// The value of `text`, or why there is none: "not JSON", or "nesting deeper than 512 levels".
std::expected<nlohmann::json, std::string> read_json(std::string_view text);

}  // namespace shell
