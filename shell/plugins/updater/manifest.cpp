/*
 * Decides from an update manifest whether there is a newer release and which package to fetch, and
 * judges whether a URL may be fetched at all. The version is settled first; only a newer release
 * has its package entry, URL and signature read. The signature is merely decoded here, not
 * verified, and `parse_manifest` does not apply `check_transport` to the URL it returns.
 */
#include "shell/plugins/updater/manifest.hpp"

#include "shell/core/base64.hpp"
#include "shell/core/origin.hpp"

namespace shell::updater {
namespace {

Result<std::string> text_field(const nlohmann::json& o, const char* name) {
  auto it = o.find(name);
  if (it == o.end() || !it->is_string())
    return fail("manifest", std::string("missing or invalid field `") + name + "`");
  return it->get<std::string>();
}

}  // namespace

// Fixed at compile time. On other processors the key is `linux-unknown`, so a manifest with
// `platforms` needs an entry of that name, while a flat one works as usual.
std::string_view platform_key() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

Result<std::optional<Release>> parse_manifest(const nlohmann::json& manifest, std::string_view platform,
                                              const Version& installed) {
  // Without this check an array would be reported as lacking `version`, since `find` on a
  // non-object finds nothing.
  if (!manifest.is_object()) return fail("manifest", "not a JSON object");
  Release r;
  auto version = text_field(manifest, "version");
  if (!version) return std::unexpected(version.error());
  auto parsed = parse_version(*version);
  if (!parsed) return fail("manifest", parsed.error().text);
  if (compare(*parsed, installed) <= 0) return std::optional<Release>{};
  r.version = *version;
  r.parsed = *parsed;
  // Optional: notes of a wrong type are treated as absent and do not fail the manifest, and the
  // same goes for the date below.
  if (auto notes = manifest.find("notes"); notes != manifest.end() && notes->is_string())
    r.notes = notes->get<std::string>();
  if (auto date = manifest.find("pub_date"); date != manifest.end() && date->is_string())
    r.pub_date = date->get<std::string>();
  // Once `platforms` is present, a top-level `url` and `signature` no longer serve as a fallback.
  const nlohmann::json* entry = &manifest;
  if (auto platforms = manifest.find("platforms"); platforms != manifest.end()) {
    if (!platforms->is_object()) return fail("manifest", "missing or invalid field `platforms`");
    auto it = platforms->find(std::string(platform));
    if (it == platforms->end() || !it->is_object())
      return fail("manifest", "the release has no package for the platform " + std::string(platform));
    entry = &*it;
  }
  auto url = text_field(*entry, "url");
  if (!url) return std::unexpected(url.error());
  auto signature = text_field(*entry, "signature");
  if (!signature) return std::unexpected(signature.error());
  auto decoded = from_base64(*signature);
  if (!decoded) return fail("manifest", "the signature is no base64 text");
  r.url = *url;
  r.signature.assign(decoded->begin(), decoded->end());
  r.raw = manifest;
  return std::optional<Release>(std::move(r));
}

Result<void> check_transport(std::string_view url) {
  if (url.starts_with("https://")) return {};
  if (!url.starts_with("http://")) return fail("update", "unsupported URL: " + std::string(url));
  const std::string origin = origin_of(url);
  const std::string_view host = std::string_view(origin).substr(7);
  for (std::string_view loopback : {"127.0.0.1", "[::1]", "localhost"})
    if (host == loopback || (host.starts_with(loopback) && host.substr(loopback.size()).starts_with(':'))) return {};
  return fail("update", "plain http is refused for a host other than loopback: " + std::string(url));
}

}  // namespace shell::updater
