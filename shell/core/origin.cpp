/*
 * Finds the origin by text search alone: the authority ends at the first slash, question mark or
 * hash, and a missing scheme or host gives an empty string.
 */
#include "shell/core/origin.hpp"

#include <algorithm>
#include <cctype>

namespace shell {

std::string origin_of(std::string_view uri) {
  const auto colon = uri.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  const auto rest = uri.substr(colon + 3);
  const auto host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return {};
  std::string out(uri.substr(0, colon + 3));
  out += host;
  // Taking unsigned char keeps negative char values away from tolower, which does not accept them.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace shell
