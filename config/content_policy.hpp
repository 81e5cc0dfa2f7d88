#pragma once
// The configured content-security policy: nine directives in a fixed order, each followed by ";".
// The service's origin (with its port) joins the image, media and connect sources, since a host
// source without a port matches only the scheme's default port.
#include <string>
#include <string_view>

namespace quilvane {

struct PolicyHosts {
  std::string_view service_origin;  // "http://127.0.0.1:47800"
  std::string_view wechat_sdk;      // script host of the web QR sign-in
  std::string_view wechat_open;     // frame hosts, in this order
  std::string_view web_app;
  std::string_view video_player;
  std::string_view video_site;
};

std::string content_policy(const PolicyHosts& hosts);

}  // namespace quilvane
