/*
 * Packs small files with the real brotli encoder and checks path lookup, decompression, index
 * errors and the policy header against them. A Fixture collects the blob and its index, and
 * store() parses both as they stand at that moment, so a test spoils the index first and parses
 * afterwards. The store only borrows the blob, so the Fixture must stay alive and gain no files
 * while a store made from it is in use.
 */
#include "shell/core/asset_store.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "shell/core/app_context.hpp"

namespace shell {
namespace {

// A small packed store built the way the asset packer builds one.
struct Fixture {
  std::vector<std::uint8_t> blob;
  // The entries start as an explicit empty array, while the brace lists of plain strings become
  // arrays and the nested pair becomes an object keyed by page.
  nlohmann::json index = {{"entries", nlohmann::json::array()},
                          {"scriptHashes", {"'sha256-AAA='", "'sha256-BBB='"}},
                          {"pageHashes", {{"/index.html", {"'sha256-inline1='", "'sha256-inline2='"}}}}};

  void add(const std::string& path, const std::string& content, const std::string& mime) {
    std::vector<std::uint8_t> packed(BrotliEncoderMaxCompressedSize(content.size()) + 16);
    // The buffer's room going in, the packed length coming out; only the first n bytes belong in
    // the blob.
    std::size_t n = packed.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                      content.size(), reinterpret_cast<const std::uint8_t*>(content.data()), &n,
                                      packed.data()));
    // Recorded before the bytes are appended, so the blob's current size is this entry's offset.
    index["entries"].push_back(
        {{"path", path}, {"offset", blob.size()}, {"length", n}, {"size", content.size()}, {"mime", mime}});
    blob.insert(blob.end(), packed.begin(), packed.begin() + static_cast<long>(n));
  }

  AssetStore store() const {
    auto s = AssetStore::parse(blob, index.dump());
    EXPECT_TRUE(s) << s.error().text;
    return *s;
  }
};

// The order matters: tests below change entries 0 ("/index.html") and 1 ("/x.html") by position.
Fixture site() {
  Fixture f;
  f.add("/index.html", "<html>app</html>", "text/html; charset=utf-8");
  f.add("/x.html", "<html>x</html>", "text/html; charset=utf-8");
  f.add("/docs/index.html", "<html>docs</html>", "text/html; charset=utf-8");
  f.add("/assets/app.js", "console.log(1)", "text/javascript; charset=utf-8");
  f.add("/empty.txt", "", "text/plain; charset=utf-8");
  return f;
}

TEST(AssetStore, ResolvesRequestPathsInLookupOrder) {
  auto f = site();
  auto store = f.store();
  struct Case {
    const char* request;
    const char* entry;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/todo", "/index.html"},
      {"/todo/", "/index.html"},
      {"x", "/x.html"},
      {"/x", "/x.html"},
      {"/x.html", "/x.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/assets/app.js", "/assets/app.js"},
      {"/assets/missing.js", "/index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(store.resolve(c.request), c.entry) << c.request;
}

TEST(AssetStore, GetDecompressesEntries) {
  auto f = site();
  auto store = f.store();
  auto js = store.get("/assets/app.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(std::string(js->bytes.begin(), js->bytes.end()), "console.log(1)");
  EXPECT_EQ(js->mime, "text/javascript; charset=utf-8");
  // Asked for without the leading "/". A file of no bytes is present with empty content, unlike
  // "/nope.js", which is absent.
  auto empty = store.get("empty.txt");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->bytes.empty());
  EXPECT_FALSE(store.get("/nope.js"));
}

TEST(AssetStore, CorruptOrMisdeclaredEntryIsNotServed) {
  auto f = site();
  // The decoder gets room for 3 + 1 bytes while the stream holds the 16 of "<html>app</html>", so
  // it runs out of output space.
  f.index["entries"][0]["size"] = 3;  // shorter than the stream's real content
  EXPECT_FALSE(f.store().get("/index.html"));
}

TEST(AssetStore, RejectsMalformedIndex) {
  auto f = site();
  EXPECT_FALSE(AssetStore::parse(f.blob, "{"));
  // One byte more than the whole blob, so the range is too long whatever its offset.
  f.index["entries"][1]["length"] = f.blob.size() + 1;
  auto bad = AssetStore::parse(f.blob, f.index.dump());
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text, "parse asset index: entry /x.html lies outside the blob");
}

TEST(ContentSecurityPolicy, ScriptSrcGetsPageAndScriptHashesStyleSrcStays) {
  auto f = site();
  auto store = f.store();
  // 'self' is already in "script-src" and must not be repeated, while the exempt "style-src" must
  // come through unchanged.
  SecurityConfig sec{"default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' 'unsafe-eval' blob:;",
                     {"style-src"}};
  EXPECT_EQ(content_security_policy(sec, store, "/index.html"),
            "default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' 'unsafe-eval' blob: "
            "'sha256-inline1=' 'sha256-inline2=' 'sha256-AAA=' 'sha256-BBB=';");
  // A page without inline scripts still gets every script hash; a missing 'self' is added.
  sec.csp = "script-src blob:; style-src 'self' 'unsafe-inline';";
  // The added 'self' follows blob: because new sources go at the end of the directive.
  EXPECT_EQ(content_security_policy(sec, store, "/x.html"),
            "script-src blob: 'self' 'sha256-AAA=' 'sha256-BBB='; style-src 'self' 'unsafe-inline';");
}

}  // namespace
}  // namespace shell
