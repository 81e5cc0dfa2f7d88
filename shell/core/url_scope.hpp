#pragma once
// URL scopes of plugin grants: entries {"url": pattern}, where '*' matches any run of characters.
//   "scheme://host[:port][/path]"  each part matched on its own against the parsed URL: the host
//                                  case-insensitively, the port against the explicit or default
//                                  port; a pattern without a port or a path admits any.
//   "scheme:rest"                  (no "//") matched against the whole URL text ("mailto:*").
// Entries of other kinds are ignored.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

// True when `url` matches at least one allow entry and no deny entry; a text that does not parse as
// a URL matches no "scheme://" pattern.
bool url_in_scope(std::string_view url, const std::vector<nlohmann::json>& allow,
                  const std::vector<nlohmann::json>& deny);

// The text of a refused URL: "url not allowed on the configured scope: " followed by `url`.
std::string url_scope_refusal(std::string_view url);

}  // namespace shell
