#pragma once
// The addresses of the note service, the update server and WeChat's open platform. A normal start
// uses the build's; a start with "--automation" (a test driving the program through WebKitWebDriver)
// takes those the environment names instead, so each test can run a service double and a sign-in
// fixture of its own on free ports. Whatever is chosen replaces the build setting everywhere: the
// content policy, the updater's endpoint and, through a script run before the page's own, the
// page's service clients and WeChat's sign-in addresses.
#include <functional>
#include <string>

#include "shell/core/answer.hpp"

namespace quilvane {

inline constexpr const char* kApiBaseUrlVariable = "QUILVANE_API_BASE_URL";
inline constexpr const char* kUpdateBaseUrlVariable = "QUILVANE_UPDATE_BASE_URL";
inline constexpr const char* kWechatOpenOriginVariable = "QUILVANE_WECHAT_OPEN_ORIGIN";

struct ServiceOrigins {
  std::string api_base_url;
  std::string update_base_url;
  std::string wechat_open_origin;  // an origin: scheme, host and port only

  static ServiceOrigins built();
  bool operator==(const ServiceOrigins&) const = default;
};

// Reads a variable of the environment; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The build's addresses, each replaced under automation by its variable when that is set. A value
// without an http or https origin is refused: "service origins: <variable> is not an http(s) address: <value>".
shell::Result<ServiceOrigins> service_origins(bool automation, const Environment& env);

// The script that hands the page the addresses in place of the build's; empty when they are the build's.
std::string page_settings_script(const ServiceOrigins& origins);

}  // namespace quilvane
