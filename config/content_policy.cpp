/*
 * Writes the policy from one fixed template in which nothing but the six host fields varies.
 */
#include "config/content_policy.hpp"

#include <fmt/format.h>

namespace quilvane {

std::string content_policy(const PolicyHosts& h) {
  const std::string service = std::string(h.service_origin);
  // The numbered placeholders let the service origin appear three times from one argument; the
  // order of the arguments must keep matching the numbers.
  return fmt::format(
      "default-src 'self'; "
      "img-src 'self' data: blob: http://* https://* {0}; "
      "media-src 'self' blob: http://*:* https://*:* {0}; "
      "connect-src 'self' blob: http://* https://* ws://* wss://* {0}; "
      "style-src 'self' 'unsafe-inline'; "
      "font-src 'self' data:; "
      "script-src 'self' 'unsafe-eval' blob: {1}; "
      "worker-src 'self' blob:; "
      "frame-src 'self' {2} {3} {4} {5};",
      service, h.wechat_sdk, h.wechat_open, h.web_app, h.video_player, h.video_site);
}

}  // namespace quilvane
