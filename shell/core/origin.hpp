#pragma once
// The origin of a URL, as pages, policies and redirects compare it.
#include <string>
#include <string_view>

namespace shell {

// "scheme://host[:port]" of a URI, lower-cased scheme and host; empty when the URI has none.
std::string origin_of(std::string_view uri);

}  // namespace shell
