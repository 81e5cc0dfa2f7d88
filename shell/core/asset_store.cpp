/*
 * Turns a JSON index and a borrowed blob into a table of brotli entries, and builds the policy
 * header for a page from the hashes in that index. A request path goes through resolve to a stored
 * path, which get then looks up and decompresses. The range check in parse is what lets get
 * compute pointers into the blob without checking again. Nothing decompressed is kept, so each get
 * does the work anew.
 */
#include "shell/core/asset_store.hpp"

#include <algorithm>

#include <brotli/decode.h>
#include <nlohmann/json.hpp>

#include "shell/core/app_context.hpp"
#include "shell/core/json_text.hpp"

namespace shell {
namespace {

// Throws a JSON exception on an element that is not a string; parse calls it inside its try block,
// which turns that into a failure.
std::vector<std::string> text_list(const nlohmann::json& v) {
  std::vector<std::string> out;
  for (const auto& s : v) out.push_back(s.get<std::string>());
  return out;
}

std::string trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// Splits on runs of spaces and tabs without yielding empty words: "a  b" gives "a" from 0 to 1,
// then skips to 3 for "b".
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = s.find_first_not_of(" \t", i);
    if (b == std::string_view::npos) break;
    auto e = s.find_first_of(" \t", b);
    if (e == std::string_view::npos) e = s.size();
    out.emplace_back(s.substr(b, e - b));
    i = e;
  }
  return out;
}

}  // namespace

Result<AssetStore> AssetStore::parse(std::span<const std::uint8_t> blob, std::string_view index_json) {
  auto read = read_json(index_json);
  if (!read || !read->is_object()) return fail("parse asset index", "not a JSON object");
  const nlohmann::json& index = *read;
  AssetStore store;
  store.blob_ = blob;
  try {
    for (const auto& e : index.at("entries")) {
      Entry entry{e.at("offset").get<std::size_t>(), e.at("length").get<std::size_t>(), e.at("size").get<std::size_t>(),
                  e.at("mime").get<std::string>()};
      auto path = e.at("path").get<std::string>();
      // Offset is tested first so the subtraction cannot wrap, and offset + length is never formed
      // because it could overflow. With a blob of 100, offset 90 and length 20 fail since 20 > 10.
      if (entry.offset > blob.size() || entry.length > blob.size() - entry.offset)
        return fail("parse asset index", "entry " + path + " lies outside the blob");
      // A path listed twice keeps its last entry.
      store.entries_.insert_or_assign(std::move(path), std::move(entry));
    }
    if (index.contains("scriptHashes")) store.script_hashes_ = text_list(index.at("scriptHashes"));
    if (index.contains("pageHashes"))
      for (const auto& [page, hashes] : index.at("pageHashes").items())
        store.page_hashes_.emplace(page, text_list(hashes));
  } catch (const nlohmann::json::exception& e) {
    return fail("parse asset index", e.what());
  }
  return store;
}

const AssetStore::Entry* AssetStore::find(std::string_view path) const {
  // Lookups use a leading "/", so an index path stored without one would never be found.
  std::string key = path.starts_with('/') ? std::string(path) : "/" + std::string(path);
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> AssetStore::resolve(std::string_view request_path) const {
  std::string_view p = request_path;
  if (p.ends_with('/')) p.remove_suffix(1);
  if (p.starts_with('/')) p.remove_prefix(1);
  std::string base = p.empty() ? std::string("index.html") : std::string(p);
  // "/docs/" becomes "docs", then tries "docs", "docs.html" and "docs/index.html"; a path that
  // matches nothing gets the main page.
  for (const std::string& candidate : {base, base + ".html", base + "/index.html", std::string("index.html")})
    if (find(candidate)) return "/" + candidate;
  return std::nullopt;
}

std::optional<Asset> AssetStore::get(std::string_view path) const {
  const Entry* e = find(path);
  if (!e) return std::nullopt;
  // One spare byte, so a stream longer than its recorded size fails instead of fitting.
  std::vector<std::uint8_t> out(e->size + 1);
  // Holds the room in `out` going in and the bytes written coming out.
  std::size_t decoded = out.size();
  auto r = BrotliDecoderDecompress(e->length, blob_.data() + e->offset, &decoded, out.data());
  // With a recorded size of 3 the room is 4: a stream of 4 bytes decodes but differs from 3, and a
  // longer one runs out of room. A shorter one is caught by the comparison too.
  if (r != BROTLI_DECODER_RESULT_SUCCESS || decoded != e->size) return std::nullopt;
  out.resize(decoded);
  return Asset{std::move(out), e->mime};
}

const std::vector<std::string>& AssetStore::page_hashes(std::string_view path) const {
  // The function returns a reference, so a miss needs an object that outlives the call.
  static const std::vector<std::string> none;
  std::string key = path.starts_with('/') ? std::string(path) : "/" + std::string(path);
  auto it = page_hashes_.find(key);
  return it == page_hashes_.end() ? none : it->second;
}

// Rewrites the policy one directive at a time, ending each with ";". A policy without "script-src"
// does not gain one.
std::string content_security_policy(const SecurityConfig& security, const AssetStore& assets, std::string_view page) {
  std::string out;
  std::string_view rest = security.csp;
  while (!rest.empty()) {
    auto semi = rest.find(';');
    std::string directive = trim(rest.substr(0, semi));
    // Without the npos case, npos + 1 would wrap to 0 and the loop would never advance.
    rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
    // Also ensures that `sources` has a first word below.
    if (directive.empty()) continue;
    auto sources = words(directive);
    const bool exempt = std::ranges::find(security.csp_exempt, sources[0]) != security.csp_exempt.end();
    if (sources[0] == "script-src" && !exempt) {
      // Compares with the configured sources and those already added, so a hash in both lists
      // appears once.
      auto add = [&](const std::string& s) {
        if (std::ranges::find(sources, s) == sources.end()) sources.push_back(s);
      };
      add("'self'");
      for (const auto& h : assets.page_hashes(page)) add(h);
      for (const auto& h : assets.script_hashes()) add(h);
      directive.clear();
      for (const auto& s : sources) directive += (directive.empty() ? "" : " ") + s;
    }
    out += (out.empty() ? "" : " ") + directive + ";";
  }
  return out;
}

}  // namespace shell
