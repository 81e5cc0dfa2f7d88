/*
 * Pins the constants that the context builder and the content policy produce, so a changed
 * identity, window setting, plugin section or directive shows up as a failed test. The context
 * tests build with the default origins and no asset store, which is enough because the builder
 * only stores that pointer.
 */
#include "config/app_context.hpp"

#include <gtest/gtest.h>

#include "config/content_policy.hpp"

namespace quilvane {
namespace {

TEST(AppContext, DeclaresOneHiddenMainWindowAndTheIdentity) {
  const auto ctx = build_app_context(nullptr);
  // An assertion rather than an expectation, because the next line indexes the first window.
  ASSERT_EQ(ctx.config.windows.size(), 1u);
  const auto& w = ctx.config.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "quilvane");
  EXPECT_EQ(w.width, 1200);
  EXPECT_EQ(w.height, 800);
  EXPECT_TRUE(w.center);
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(w.drag_drop_enabled);
  EXPECT_EQ(ctx.config.identifier, "com.quilvane.desktop");
  EXPECT_EQ(ctx.package.version, "1.7.6");
  EXPECT_EQ(ctx.package.package_name, "quilvane-ios");
  EXPECT_EQ(ctx.default_icon.rgba.size(), 4096u);
  // Reaching this line also shows that each granted permission resolved, since the builder throws
  // otherwise.
  EXPECT_FALSE(ctx.capabilities.allowed.empty());
}

TEST(AppContext, TheUpdaterSectionCarriesOneManifestEndpointAndAMinisignKey) {
  const auto ctx = build_app_context(nullptr);
  const auto& updater = ctx.config.plugins.at("updater");
  ASSERT_EQ(updater.size(), 2u);
  ASSERT_EQ(updater.at("endpoints").size(), 1u);
  // Only the path is compared, as the base address comes from the default origins.
  EXPECT_TRUE(updater.at("endpoints")[0].get<std::string>().ends_with("/updates/latest.json"));
  EXPECT_EQ(updater.at("pubkey").get<std::string>().size(), 152u);
}

TEST(AppContext, TheDeepLinkSectionDeclaresTheOwnSchemeForTheDesktop) {
  const auto ctx = build_app_context(nullptr);
  // Comparing the whole object makes an added key fail too.
  EXPECT_EQ(ctx.config.plugins.at("deep-link"), nlohmann::json::parse(R"({"desktop": ["quilvane"]})"));
}

TEST(ContentPolicy, NineDirectivesInOrderWithTheServiceOriginAndItsPort) {
  // Each origin is distinct, so the expected string shows where each of the six positions lands.
  const auto csp = content_policy(
      {"http://127.0.0.1:47800", "https://sdk", "https://open", "https://app", "https://player", "https://video"});
  EXPECT_EQ(csp,
            "default-src 'self'; img-src 'self' data: blob: http://* https://* http://127.0.0.1:47800; "
            "media-src 'self' blob: http://*:* https://*:* http://127.0.0.1:47800; "
            "connect-src 'self' blob: http://* https://* ws://* wss://* http://127.0.0.1:47800; "
            "style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self' 'unsafe-eval' blob: "
            "https://sdk; worker-src 'self' blob:; frame-src 'self' https://open https://app https://player "
            "https://video;");
}

}  // namespace
}  // namespace quilvane
