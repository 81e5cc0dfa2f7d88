#pragma once
// Media types as request and response headers carry them: a type, "/", a subtype (tokens), then
// optional "; name=value" parameters whose value is a token or a quoted string.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quilvane {

struct MediaType {
  std::string type, subtype;                                // lower case
  std::vector<std::pair<std::string, std::string>> params;  // names in lower case, values unquoted
  // The value of a parameter by name (lower case), when present.
  std::optional<std::string> param(std::string_view name) const;
  // "type/subtype; name=value": values that are not tokens go out quoted.
  std::string text() const;
};

std::optional<MediaType> parse_media_type(std::string_view text);

}  // namespace quilvane
