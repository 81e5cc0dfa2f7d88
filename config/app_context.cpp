/*
 * Assembles the shell's application context from build constants, the given service origins and
 * the caller's asset store. The API address feeds both the content policy and the capability
 * table, while the update address forms the updater's endpoint. Permission sets are built first,
 * resolved into the table, and only then moved into the context.
 */
#include "config/app_context.hpp"

#include <stdexcept>

#include "config/build_settings.hpp"
#include "config/capability_table.hpp"
#include "config/content_policy.hpp"
#include "config/permission_sets.hpp"
#include "shell/core/origin.hpp"

extern "C" {
// These mark the icon's first byte and one past its last, so the pair works as an iterator range.
// 32 x 32 pixels at four bytes each need 4096 bytes between them.
extern const std::uint8_t quilvane_default_icon[];
extern const std::uint8_t quilvane_default_icon_end[];
}

namespace quilvane {
namespace {

shell::WindowConfig main_window() {
  shell::WindowConfig w;
  w.label = "main";
  w.create = true;
  w.url = "index.html";
  w.title = kProductName;
  w.width = 1200;
  w.height = 800;
  w.center = true;
  w.visible = false;  // the interface's boot or the start-up watchdog reveals it
  w.drag_drop_enabled = false;
  w.devtools = true;
  return w;
}

shell::Icon default_icon() {
  return shell::Icon{32, 32, std::vector<std::uint8_t>(quilvane_default_icon, quilvane_default_icon_end)};
}

}  // namespace

shell::AppContext build_app_context(std::shared_ptr<const shell::AssetStore> assets, const ServiceOrigins& origins) {
  namespace bs = build_settings;
  shell::AppContext ctx;
  auto& c = ctx.config;
  c.identifier = kIdentifier;
  c.product_name = kProductName;
  c.version = kVersion;
  c.description = "quilvane Desktop App";
  c.windows = {main_window()};
  const std::string service = shell::origin_of(origins.api_base_url);
  // Position decides the directive: the first entry joins the image, media and connect sources,
  // the second the script sources, and the last four the frame sources.
  c.security.csp = content_policy({service, bs::host_wechat_sdk, origins.wechat_open_origin, bs::host_web_app,
                                   bs::host_video_player, bs::host_video_site});
  c.security.csp_exempt = {"style-src"};
  c.plugins = {
      {"updater", {{"endpoints", {origins.update_base_url + "/updates/latest.json"}}, {"pubkey", bs::update_pubkey}}},
      {"deep-link", {{"desktop", nlohmann::json::array({"quilvane"})}}}};
  ctx.package = {kProductName, kVersion, "the quilvane team", c.description, "quilvane-ios"};
  auto sets = config::build_permission_sets();
  // Must run before the sets are moved into the context below, because resolving reads them.
  auto table = config::resolve_capabilities(config::capabilities(origins.api_base_url), sets);
  // The tables are constants: a failure here is a defect of the build, which ends the context thread.
  if (!table) throw std::runtime_error(table.error().text);
  ctx.capabilities = std::move(*table);
  ctx.permission_sets = std::move(sets);
  ctx.assets = std::move(assets);
  ctx.default_icon = default_icon();
  // An empty script adds no entry.
  if (auto script = page_settings_script(origins); !script.empty()) ctx.global_scripts.push_back(std::move(script));
  return ctx;
}

}  // namespace quilvane
