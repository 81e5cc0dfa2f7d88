#pragma once
// The web interface's files, embedded in the program as one blob of brotli streams plus a JSON
// index (written at build time by tools/pack-assets.mjs):
//   {"entries":[{"path":"/index.html","offset":0,"length":123,"size":456,"mime":"text/html; charset=utf-8"}],
//    "scriptHashes":["'sha256-...'"], "pageHashes":{"/index.html":["'sha256-...'"]}}
// Entries stay compressed; one is decompressed each time it is served.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell {

struct SecurityConfig;  // shell/core/app_context.hpp

struct Asset {
  std::vector<std::uint8_t> bytes;
  std::string mime;
};

class AssetStore {
 public:
  // `blob` is not copied: it must outlive the store (the embedded blob lives as long as the process).
  // "parse asset index: <cause>" for a malformed index or an entry outside the blob.
  static Result<AssetStore> parse(std::span<const std::uint8_t> blob, std::string_view index_json);

  // The entry a request path shows, as its stored path ("/index.html"): drops one trailing "/" and
  // one leading "/", an empty path means "index.html"; tries the path, the path + ".html", the
  // path + "/index.html", then "index.html". Empty only when the store has no "index.html".
  std::optional<std::string> resolve(std::string_view request_path) const;
  // The decompressed entry at a stored path (leading "/" optional); empty when absent or corrupt.
  std::optional<Asset> get(std::string_view path) const;

  const std::vector<std::string>& script_hashes() const { return script_hashes_; }
  // The hashes of a page's inline scripts, in page order (empty for anything but an HTML page).
  const std::vector<std::string>& page_hashes(std::string_view path) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t size = 0;
    std::string mime;
  };
  const Entry* find(std::string_view path) const;

  std::span<const std::uint8_t> blob_;
  std::map<std::string, Entry, std::less<>> entries_;  // keyed by stored path, "/index.html"
  std::vector<std::string> script_hashes_;
  std::map<std::string, std::vector<std::string>, std::less<>> page_hashes_;
};

// The Content-Security-Policy header of an HTML page: the configured policy with "script-src"
// extended by the page's inline hashes and every script hash (and "'self'" when it lacked it).
// Exempt directives stay exactly as configured; no nonce sources are added.
std::string content_security_policy(const SecurityConfig& security, const AssetStore& assets, std::string_view page);

}  // namespace shell
