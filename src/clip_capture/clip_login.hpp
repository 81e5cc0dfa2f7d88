#pragma once
// The sign-in window "clip-login": opened after a capture met a sign-in wall or a human check, so
// the user can get past it with the application's ordinary web-view profile. A detached watcher
// probes it every 1.2 s and destroys it once the page has moved past the wall.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"

namespace quilvane::clip {

// Shows "clip-login" for `url`, or brings an open one forward (not reloaded, no second watcher).
// Reports no failure.
void open_clip_login_window(shell::AppHandle& app, const std::string& url);

// True while the window lives; shared by its event handler and its watcher.
using AliveFlag = std::shared_ptr<std::atomic<bool>>;

// The watcher's body: ends when the window is gone, or destroys it after the wall has been seen and
// two clear polls in a row came at an address that is not a sign-in address.
void watch_clip_capture_page(std::shared_ptr<shell::Window> window, AliveFlag alive);

// Whether `address`, its ASCII capitals lowered, contains "/login", "/signin" or "/passport".
bool is_login_address(std::string_view address);

}  // namespace quilvane::clip
