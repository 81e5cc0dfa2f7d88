#include "src/clip_capture/clip_login.hpp"

#include <chrono>
#include <thread>

#include "src/clip_capture/clip_windows.hpp"
#include "src/clip_capture/page_scripts.hpp"
#include "src/lib/text/unicode_text.hpp"

namespace quilvane::clip {
namespace {

using namespace std::chrono_literals;
constexpr auto kTick = 1200ms;
constexpr auto kProbeTimeout = 3s;

}  // namespace

bool is_login_address(std::string_view address) {
  const std::string lowered = ascii_lower(address);
  for (const char* part : {"/login", "/signin", "/passport"})
    if (lowered.find(part) != std::string::npos) return true;
  return false;
}

void watch_clip_capture_page(std::shared_ptr<shell::Window> window, AliveFlag alive) {
  bool wall_seen = false;
  int clear = 0;
  for (;;) {
    std::this_thread::sleep_for(kTick);
    if (!alive->load()) return;
    const auto probe = eval_page_script(*window, page_readiness_probe, kProbeTimeout);
    if (!probe) continue;
    if (flag_of(probe, "captcha") || flag_of(probe, "signin")) {
      wall_seen = true;
      clear = 0;
      continue;
    }
    if (!wall_seen || ++clear < 2) continue;
    if (is_login_address(text_of(probe, "href").value_or(""))) continue;
    (void)window->destroy();
    return;
  }
}

void open_clip_login_window(shell::AppHandle& app, const std::string& url) {
  if (auto open = app.windows().get(kLoginLabel)) {
    (void)open->show();
    (void)open->set_focus();
    return;
  }
  auto alive = std::make_shared<std::atomic<bool>>(true);
  // The window's own close event: part of its options, so its destruction cannot pass unseen, and
  // gone with the window. It holds the flag weakly: once the watcher has ended nobody reads it.
  CloseEvents close{.destroyed = [weak = std::weak_ptr(alive)] {
    if (auto flag = weak.lock()) flag->exchange(false);
  }};
  auto window = app.windows().create(login_window_options(url, std::move(close)));
  if (!window) return;
  std::thread(watch_clip_capture_page, *window, alive).detach();
}

}  // namespace quilvane::clip
