#pragma once
// Reading JSON text fast: messages from the page carry upload chunks and SQL rows of a megabyte or
// more, and a character-by-character reader spends tens of milliseconds on each.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// The value of `text`, or nothing when it is not one JSON value.
std::optional<nlohmann::json> parse_json(std::string_view text);

}  // namespace shell
