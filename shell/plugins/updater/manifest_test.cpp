/*
 * Checks manifest parsing and the URL rule on literal input, with no network or files involved.
 * Manifests are judged for a 64-bit PC against an installed version 1.7.6, so one meant to reach
 * the package checks has to carry a higher version. Errors are compared as whole texts.
 */
#include "shell/plugins/updater/manifest.hpp"

#include <gtest/gtest.h>

namespace shell::updater {
namespace {

using nlohmann::json;

const Version kInstalled{1, 7, 6, {}};

// Flattens the two layers of the answer, so that tests expecting a release can use it directly; a
// release that is not newer becomes the error `not newer`.
Result<Release> parse(const json& manifest, std::string_view platform) {
  auto r = parse_manifest(manifest, platform, kInstalled);
  if (!r) return std::unexpected(r.error());
  if (!*r) return fail("not newer");
  return **r;
}

const std::string kSig = "c2lnbmF0dXJl";  // base64 of "signature"

TEST(Manifest, ReadsThePlatformEntryOrTheTopLevelPackage) {
  auto by_platform = parse({{"version", "1.8.0"},
                            {"notes", "n"},
                            {"pub_date", "2026-01-02T03:04:05Z"},
                            {"platforms", {{"linux-x86_64", {{"url", "https://u/p.zip"}, {"signature", kSig}}}}}},
                           "linux-x86_64");
  ASSERT_TRUE(by_platform) << by_platform.error().text;
  EXPECT_EQ(by_platform->url, "https://u/p.zip");
  EXPECT_EQ(by_platform->signature, "signature");
  EXPECT_EQ(by_platform->notes, "n");
  EXPECT_EQ(by_platform->pub_date, "2026-01-02T03:04:05Z");
  // The flat form, with a leading `v` in the version, which the parser accepts. The fields left
  // out give empty notes and no date.
  auto flat = parse({{"version", "v1.8.0"}, {"url", "https://u/p.zip"}, {"signature", kSig}}, "linux-x86_64");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->notes, "");
  EXPECT_FALSE(flat->pub_date);
}

TEST(Manifest, RefusesWhatIsNoManifest) {
  struct Case {
    json manifest;
    const char* error;
  };
  // Each manifest is meant to fail at one check. `1.8` lacks its third number, and the last case
  // has a package for another platform only.
  const Case cases[] = {
      {json::array(), "manifest: not a JSON object"},
      {{{"url", "https://u"}, {"signature", kSig}}, "manifest: missing or invalid field `version`"},
      {{{"version", "1.8"}, {"url", "https://u"}, {"signature", kSig}},
       "manifest: version: invalid semantic version: 1.8"},
      {{{"version", "1.8.0"}, {"signature", kSig}}, "manifest: missing or invalid field `url`"},
      {{{"version", "1.8.0"}, {"url", "https://u"}, {"signature", "%%"}}, "manifest: the signature is no base64 text"},
      {{{"version", "1.8.0"}, {"platforms", {{"windows-x86_64", {{"url", "https://u"}, {"signature", kSig}}}}}},
       "manifest: the release has no package for the platform linux-x86_64"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.manifest, "linux-x86_64");
    ASSERT_FALSE(r) << c.manifest;
    EXPECT_EQ(r.error().text, c.error);
  }
}

TEST(Manifest, AReleaseNoNewerThanTheInstalledOneIsNotLookedAtFurther) {
  for (const char* version : {"1.7.6", "1.7.5", "1.7.6-rc.1", "0.9.0"}) {
    // The empty `platforms` would be an error if it were looked at, so success without a release
    // shows that the version check came first. `1.7.6-rc.1` counts as older than 1.7.6, as a
    // pre-release comes before its release.
    auto r = parse_manifest({{"version", version}, {"platforms", json::object()}}, "linux-x86_64", kInstalled);
    ASSERT_TRUE(r) << version;
    EXPECT_FALSE(*r) << version;
  }
}

TEST(Manifest, PlainHttpOnlyToLoopback) {
  for (const char* ok :
       {"https://updates.example/latest.json", "http://127.0.0.1:47801/x", "http://localhost/x", "http://[::1]:8/x"})
    EXPECT_TRUE(check_transport(ok)) << ok;
  // The hosts that begin with a loopback name go on with a dot or an `@` instead of ending or
  // giving a port, so a bare prefix match would let them through.
  for (const char* refused : {"http://updates.example/latest.json", "http://127.0.0.1.example/x",
                              "http://localhost.evil/x", "http://127.0.0.1@evil.example/x"})
    EXPECT_EQ(check_transport(refused).error().text,
              std::string("update: plain http is refused for a host other than loopback: ") + refused);
  EXPECT_EQ(check_transport("file:///tmp/x").error().text, "update: unsupported URL: file:///tmp/x");
}

}  // namespace
}  // namespace shell::updater
