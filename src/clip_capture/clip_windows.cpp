#include "src/clip_capture/clip_windows.hpp"

#include "src/clip_capture/capture_url.hpp"

namespace quilvane::clip {
namespace {

shell::WindowOptions outside_window(std::string label, const std::string& url, std::string title, shell::Size size) {
  shell::WindowOptions o;
  o.label = std::move(label);
  o.url = url;
  o.title = std::move(title);
  o.size = size;
  o.bridge = false;
  o.user_agent = kDesktopUserAgent;
  o.navigation = [](const std::string& to) { return admits_outside_navigation(to); };
  return o;
}

}  // namespace

shell::WindowOptions capture_window_options(const std::string& url) {
  auto o = outside_window(kCaptureLabel, url, "剪藏", {1280, 900});
  o.visible = false;
  o.skip_taskbar = true;
  o.focus = false;
  return o;
}

shell::WindowOptions login_window_options(const std::string& url) {
  return outside_window(kLoginLabel, url, "登录", {520, 800});
}

}  // namespace quilvane::clip
