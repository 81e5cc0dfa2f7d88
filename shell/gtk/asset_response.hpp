#pragma once
// What the app:// scheme answers for a request path (no GTK here, so it is tested without a display).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/core/app_context.hpp"

namespace shell::gtk {

struct AssetResponse {
  std::string path;  // the stored entry that answered, "/index.html"
  std::string mime;
  std::vector<std::uint8_t> body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// The entry the path shows (the store's lookup order) with its MIME type, a Cache-Control header
// and, for HTML pages, the Content-Security-Policy header. Empty when nothing can be served.
std::optional<AssetResponse> asset_response(const AssetStore& assets, const SecurityConfig& security,
                                            std::string_view request_path);

}  // namespace shell::gtk
