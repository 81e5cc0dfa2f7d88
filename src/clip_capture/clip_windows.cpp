/*
 * Builds the options of both clipper windows from one shared base, so the navigation guard and the
 * browser identity cannot differ between them. The capture window then hides itself, while the
 * sign-in window stays visible and carries its caller's close events.
 */
#include "src/clip_capture/clip_windows.hpp"

#include "src/clip_capture/capture_url.hpp"

namespace quilvane::clip {
namespace {

shell::WindowOptions clip_window(std::string label, const std::string& url, std::string title, shell::Size size,
                                 CloseEvents close) {
  auto o = outside_window_options({.label = std::move(label),
                                   .url = url,
                                   .title = std::move(title),
                                   .size = size,
                                   .guard = [](const std::string& to) { return admits_outside_navigation(to); },
                                   .close = std::move(close)});
  o.user_agent = kDesktopUserAgent;
  return o;
}

}  // namespace

shell::WindowOptions capture_window_options(const std::string& url) {
  // No close events are passed: the capture task destroys this window itself and waits for no
  // notice of it.
  auto o = clip_window(kCaptureLabel, url, "剪藏", {1280, 900}, {});
  o.visible = false;
  o.skip_taskbar = true;
  o.focus = false;
  return o;
}

shell::WindowOptions login_window_options(const std::string& url, CloseEvents close) {
  return clip_window(kLoginLabel, url, "登录", {520, 800}, std::move(close));
}

}  // namespace quilvane::clip
