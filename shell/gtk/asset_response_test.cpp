/*
 * Packs small Brotli-compressed files into an in-memory asset store and checks what asset_response
 * answers for them. Each test fills a Packed, parses its blob and index into a store, then
 * requests a path. Covered are the fallback to the index page, the headers of pages and scripts,
 * and the empty answer when no entry fits.
 */
#include "shell/gtk/asset_response.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace shell::gtk {
namespace {

struct Packed {
  std::vector<std::uint8_t> blob;
  // The hashes are fixed placeholders, present whether or not /index.html is added.
  nlohmann::json index = {{"entries", nlohmann::json::array()},
                          {"scriptHashes", {"'sha256-S='"}},
                          {"pageHashes", {{"/index.html", {"'sha256-I='"}}}}};
  void add(const std::string& path, const std::string& content, const std::string& mime) {
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
    std::size_t n = out.size();
    ASSERT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                      content.size(), reinterpret_cast<const std::uint8_t*>(content.data()), &n,
                                      out.data()));
    // The offset is the blob's size before this file is appended, so the entry has to be recorded
    // first: after a 20-byte first file, the second starts at 20.
    index["entries"].push_back(
        {{"path", path}, {"offset", blob.size()}, {"length", n}, {"size", content.size()}, {"mime", mime}});
    blob.insert(blob.end(), out.begin(), out.begin() + static_cast<long>(n));
  }
};

std::optional<std::string> header(const AssetResponse& r, std::string_view name) {
  for (const auto& [k, v] : r.headers)
    if (k == name) return v;
  return std::nullopt;
}

TEST(AssetResponse, PagesCarryThePolicyOtherFilesDoNot) {
  Packed p;
  p.add("/index.html", "<html>app</html>", "text/html; charset=utf-8");
  p.add("/assets/app.js", "console.log(1)", "text/javascript; charset=utf-8");
  auto store = AssetStore::parse(p.blob, p.index.dump());
  ASSERT_TRUE(store);
  const SecurityConfig security{"default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline';",
                                {"style-src"}};

  auto page = asset_response(*store, security, "/todo");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->path, "/index.html");
  EXPECT_EQ(page->mime, "text/html; charset=utf-8");
  EXPECT_EQ(std::string(page->body.begin(), page->body.end()), "<html>app</html>");
  EXPECT_EQ(header(*page, "Cache-Control"), "no-cache");
  // The expected value comes from the same policy function, so this checks that the header is
  // attached for the right page, not the wording of the policy.
  EXPECT_EQ(header(*page, "Content-Security-Policy"), content_security_policy(security, *store, "/index.html"));

  auto script = asset_response(*store, security, "/assets/app.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->mime, "text/javascript; charset=utf-8");
  EXPECT_EQ(header(*script, "Cache-Control"), "no-cache");
  EXPECT_FALSE(header(*script, "Content-Security-Policy"));
}

TEST(AssetResponse, NothingToServeWithoutAnIndexPage) {
  Packed p;
  p.add("/a.js", "1", "text/javascript");
  auto store = AssetStore::parse(p.blob, p.index.dump());
  ASSERT_TRUE(store);
  EXPECT_FALSE(asset_response(*store, SecurityConfig{}, "/missing"));
}

}  // namespace
}  // namespace shell::gtk
