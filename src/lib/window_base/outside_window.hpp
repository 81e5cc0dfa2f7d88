#pragma once
// Windows that show outside pages (the clipper's and the sign-ins'): no bridge, so the page gets no
// global object and no commands; every navigation, the first load and redirects included, asked of
// the window's guard first; and the window's own close events, which go away with the window.
#include <functional>
#include <string>

#include "shell/core/window.hpp"

namespace quilvane {

// What an outside window or view does on its own close events; either may be empty. Neither can
// prevent the close.
struct CloseEvents {
  std::function<void()> requested;  // asked to close (CloseRequested)
  std::function<void()> destroyed;  // gone (Destroyed)
};

// The window's or view's own event handler for `events`: every other event is ignored.
std::function<void(const shell::WindowEvent&)> close_event_handler(CloseEvents events);

struct OutsideWindow {
  std::string label;
  std::string url;
  std::string title;
  shell::Size size;
  std::function<bool(const std::string& url)> guard;  // asked before every navigation: false cancels it
  CloseEvents close;
};

// The options of `window`: an outside page without the bridge, guarded and with its close events;
// everything else as WindowOptions has it by default.
shell::WindowOptions outside_window_options(OutsideWindow window);

}  // namespace quilvane
