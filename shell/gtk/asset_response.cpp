#include "shell/gtk/asset_response.hpp"

namespace shell::gtk {

std::optional<AssetResponse> asset_response(const AssetStore& assets, const SecurityConfig& security,
                                            std::string_view request_path) {
  auto path = assets.resolve(request_path);
  if (!path) return std::nullopt;
  auto asset = assets.get(*path);
  if (!asset) return std::nullopt;
  AssetResponse out{*path, std::move(asset->mime), std::move(asset->bytes), {}};
  // The files are part of the program: a page must never outlive the build that served it.
  out.headers.emplace_back("Cache-Control", "no-cache");
  if (out.mime.starts_with("text/html"))
    out.headers.emplace_back("Content-Security-Policy", content_security_policy(security, assets, out.path));
  return out;
}

}  // namespace shell::gtk
