/*
 * Turns an OutsideWindow description into the shell's WindowOptions, moving its strings and
 * callbacks across and folding both close callbacks into one event handler.
 */
#include "src/lib/window_base/outside_window.hpp"

namespace quilvane {

std::function<void(const shell::WindowEvent&)> close_event_handler(CloseEvents events) {
  // The lambda owns both callbacks, so they live as long as the handler. Calling an empty
  // std::function would throw, so each is tested first.
  return [events = std::move(events)](const shell::WindowEvent& e) {
    if (e.kind == shell::WindowEventKind::CloseRequested && events.requested) events.requested();
    if (e.kind == shell::WindowEventKind::Destroyed && events.destroyed) events.destroyed();
  };
}

shell::WindowOptions outside_window_options(OutsideWindow window) {
  shell::WindowOptions o;
  o.label = std::move(window.label);
  o.url = std::move(window.url);
  o.title = std::move(window.title);
  o.size = window.size;
  o.bridge = false;
  o.navigation = std::move(window.guard);
  o.on_event = close_event_handler(std::move(window.close));
  return o;
}

}  // namespace quilvane
