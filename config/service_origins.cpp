/*
 * Addresses start as the build's, and under automation each one passes through take, which
 * overwrites it only after its origin has proved to be http or https. The first refused value ends
 * the run, so a caller gets a complete set or an error. page_settings_script then compares such a
 * set with the build's and writes JSON only when they differ.
 */
#include "config/service_origins.hpp"

#include <nlohmann/json.hpp>

#include "config/build_settings.hpp"
#include "shell/core/origin.hpp"

namespace quilvane {
namespace {

// Takes the variable's value, or only its origin when `origin_only` is set.
shell::Result<void> take(const Environment& env, const char* variable, std::string& address, bool origin_only = false) {
  const char* value = env(variable);
  if (!value) return {};
  const std::string origin = shell::origin_of(value);
  // An empty variable is set, not absent, so it reaches this check and is refused.
  if (!(origin.starts_with("http://") || origin.starts_with("https://")))
    return shell::fail(std::string("service origins: ") + variable + " is not an http(s) address: " + value);
  address = origin_only ? origin : value;
  return {};
}

}  // namespace

ServiceOrigins ServiceOrigins::built() {
  return {build_settings::api_base_url, build_settings::update_base_url, build_settings::host_wechat_open};
}

shell::Result<ServiceOrigins> service_origins(bool automation, const Environment& env) {
  ServiceOrigins origins = ServiceOrigins::built();
  if (!automation) return origins;
  if (auto api = take(env, kApiBaseUrlVariable, origins.api_base_url); !api) return std::unexpected(api.error());
  if (auto update = take(env, kUpdateBaseUrlVariable, origins.update_base_url); !update)
    return std::unexpected(update.error());
  if (auto wechat = take(env, kWechatOpenOriginVariable, origins.wechat_open_origin, true); !wechat)
    return std::unexpected(wechat.error());
  return origins;
}

std::string page_settings_script(const ServiceOrigins& origins) {
  if (origins == ServiceOrigins::built()) return {};
  const nlohmann::json settings = {{"apiBaseUrl", origins.api_base_url},
                                   {"updateBaseUrl", origins.update_base_url},
                                   {"wechatOpenOrigin", origins.wechat_open_origin}};
  return "globalThis.__QUILVANE_BUILD_SETTINGS__ = Object.freeze(" + settings.dump() + ");";
}

}  // namespace quilvane
