/*
 * Checks the permission manifests mostly by resolving them: a probe capability for window "w"
 * holds a single reference, and the tests look at the commands and scopes that come out. They
 * cover the list of keys, the default sets, a hand-written permission, the opener's global scope
 * and the error text for an unknown reference. The capability list of the program itself plays no
 * part, so a failure here points at the manifests or the resolver.
 */
#include "config/permission_sets.hpp"

#include <gtest/gtest.h>

#include "config/capability_table.hpp"

namespace quilvane::config {
namespace {

using nlohmann::json;

// The command addresses one permission (or set) reference grants to a window.
std::vector<std::string> granted_by(const std::string& ref) {
  // The braces spell one capability: the identifier "probe", one window glob, and one permission
  // without scope entries.
  const auto table = resolve_capabilities({{"probe", {"w"}, {{ref, {}}}}}, build_permission_sets());
  // EXPECT, not ASSERT, because ASSERT needs a function that returns void. On failure the list
  // stays empty and the caller's comparison goes on.
  EXPECT_TRUE(table.has_value()) << ref;
  std::vector<std::string> out;
  if (table) {
    for (const auto& [address, grants] : table->allowed) out.push_back(address);
  }
  return out;
}

TEST(PermissionSets, EveryPluginKeyHasAManifestWhoseDefaultSetResolves) {
  const json sets = build_permission_sets();
  const std::vector<std::string> keys = {"core",
                                         "core:app",
                                         "core:event",
                                         "core:image",
                                         "core:menu",
                                         "core:path",
                                         "core:resources",
                                         "core:tray",
                                         "core:webview",
                                         "core:window",
                                         "deep-link",
                                         "dialog",
                                         "edge-to-edge",
                                         "fs",
                                         "global-shortcut",
                                         "http",
                                         "notification",
                                         "opener",
                                         "process",
                                         "quilvane-apple-signin",
                                         "quilvane-dynamic-type",
                                         "quilvane-media",
                                         "quilvane-ocr",
                                         "quilvane-paste",
                                         "quilvane-reminders",
                                         "quilvane-updater",
                                         "quilvane-voice",
                                         "quilvane-wechat",
                                         "sql",
                                         "updater",
                                         "websocket",
                                         "window-state"};
  std::vector<std::string> present;
  for (const auto& [key, manifest] : sets.items()) present.push_back(key);
  // The JSON object iterates in key order, so the list above has to stay sorted, and a new plugin
  // key needs a line in it.
  EXPECT_EQ(present, keys);
  for (const auto& key : keys) {
    // Resolving a default set follows its members into nested sets and other keys, so a misspelt
    // id along the way fails here.
    const auto table = resolve_capabilities({{"probe", {"w"}, {{key + ":default", {}}}}}, sets);
    EXPECT_TRUE(table.has_value()) << key << ": " << (table ? "" : table.error().text);
  }
}

TEST(PermissionSets, DefaultSetsGrantWhatTheTableReliesOn) {
  using V = std::vector<std::string>;
  EXPECT_EQ(granted_by("global-shortcut:default"), V{});
  EXPECT_EQ(granted_by("sql:default"), (V{"plugin:sql|close", "plugin:sql|load", "plugin:sql|select"}));
  EXPECT_EQ(granted_by("sql:allow-execute"), V{"plugin:sql|execute"});
  // The expected addresses are in alphabetical order, not in that of the manifest, where
  // open_app_settings comes first.
  EXPECT_EQ(granted_by("edge-to-edge:default"),
            (V{"plugin:edge-to-edge|has_mic_permission", "plugin:edge-to-edge|open_app_settings",
               "plugin:edge-to-edge|set_badge"}));
  // Three commands, because fs replaces the generated permission of this name; the generated one
  // would grant write_file alone.
  EXPECT_EQ(granted_by("fs:allow-write-file"), (V{"plugin:fs|open", "plugin:fs|write", "plugin:fs|write_file"}));
  EXPECT_EQ(granted_by("opener:default"), (V{"plugin:opener|open_url", "plugin:opener|reveal_item_in_dir"}));

  const auto core = granted_by("core:default");
  // One term per key in the order app, event, image, menu, path, resources, tray, webview, window:
  // 92 addresses. Adding a command to one of these default sets changes its term.
  EXPECT_EQ(core.size(), 8u + 4 + 5 + 22 + 8 + 1 + 12 + 4 + 28);
  for (const char* outside : {"start_dragging", "close", "minimize", "toggle_maximize", "set_always_on_top", "hide"})
    EXPECT_EQ(std::count(core.begin(), core.end(), std::string("plugin:window|") + outside), 0) << outside;
  // Addresses drop the "core:" of the key: close under "core:resources" becomes
  // "plugin:resources|close".
  EXPECT_EQ(std::count(core.begin(), core.end(), "plugin:resources|close"), 1);
  EXPECT_EQ(std::count(core.begin(), core.end(), "plugin:app|version"), 1);
}

TEST(PermissionSets, ScopeOnlyPermissionsFeedTheGlobalScope) {
  const auto table = resolve_capabilities({{"probe", {"w"}, {{"opener:default", {}}}}}, build_permission_sets());
  ASSERT_TRUE(table);
  const auto& global = table->global_scope.at("opener");
  EXPECT_EQ(
      global.allow,
      (std::vector<json>{{{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}}));
  // The grant has no scope of its own, since the patterns belong to a permission that names no
  // command.
  EXPECT_FALSE(table->allowed.at("plugin:opener|open_url").front().scope.has_value());
}

TEST(PermissionSets, AnUnknownReferenceFailsWithItsName) {
  // First an unknown id under a known key, then an unknown key. Both give the same form of
  // message, with the whole reference in it.
  const auto table = resolve_capabilities({{"probe", {"w"}, {{"sql:allow-nothing", {}}}}}, build_permission_sets());
  ASSERT_FALSE(table);
  EXPECT_EQ(table.error().text, "capability probe: unknown permission sql:allow-nothing");
  const auto keyless = resolve_capabilities({{"probe", {"w"}, {{"nope:default", {}}}}}, build_permission_sets());
  ASSERT_FALSE(keyless);
  EXPECT_EQ(keyless.error().text, "capability probe: unknown permission nope:default");
}

}  // namespace
}  // namespace quilvane::config
