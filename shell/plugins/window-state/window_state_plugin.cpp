/*
 * Keeps one JSON object of window states in memory, keyed by label, and mirrors it to a file. init
 * loads that object and subscribes to window events; from then on on_event restores an entry on
 * creation, refreshes it on moves and resizes, and saves on close. The mutex guards the in-memory
 * object, while the file write runs outside it.
 */
#include "shell/plugins/window-state/window_state_plugin.hpp"

#include <algorithm>

#include "shell/core/app_handle.hpp"
#include "shell/core/json_file.hpp"
#include "shell/core/staged_file.hpp"
#include "shell/core/window.hpp"

namespace shell {
namespace {

// A file that yields no JSON object gives an empty one, so lookups by label can rely on states_
// being an object.
nlohmann::json read_states(const std::filesystem::path& file) {
  auto states = read_json_file(file);
  return states && states->is_object() ? std::move(*states) : nlohmann::json::object();
}

// Whether a logical point lies on one of the monitors (any point when none is known).
bool on_a_monitor(const WindowManager& windows, double x, double y) {
  const auto monitors = windows.monitors();
  if (monitors.empty()) return true;
  return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& m) {
    // Bounds are compared in scaled pixels: at factor 2 the logical point (100, 50) is tested as
    // (200, 100).
    const double px = x * m.scale_factor, py = y * m.scale_factor;
    // Right and bottom edges are exclusive: with x 0 and width 1920, 1919 is inside and 1920 is
    // not.
    return px >= m.bounds.x && py >= m.bounds.y && px < m.bounds.x + m.bounds.width &&
           py < m.bounds.y + m.bounds.height;
  });
}

}  // namespace

bool WindowStatePlugin::remembers(std::string_view label) const {
  // The deny-list is consulted first, so the filter cannot readmit a denied label; an unset filter
  // admits the rest.
  if (std::find(options_.denylist.begin(), options_.denylist.end(), label) != options_.denylist.end()) return false;
  return !options_.filter || options_.filter(label);
}

void WindowStatePlugin::init(PluginContext& ctx) {
  windows_ = &ctx.app().windows();
  file_ = ctx.app().folders().app_data / options_.filename;
  // Loaded before subscribing, so a Created event already finds its entry.
  states_ = read_states(file_);
  window_events_ = windows_->on_event([this](const WindowEvent& e) {
    on_event(e);
    return false;
  });
}

void WindowStatePlugin::on_event(const WindowEvent& e) {
  if (!remembers(e.label)) return;
  switch (e.kind) {
    case WindowEventKind::Created:
      restore(e.label);
      break;
    case WindowEventKind::Moved:
    case WindowEventKind::Resized:
      capture(e.label);
      break;
    case WindowEventKind::CloseRequested:
      capture(e.label);
      (void)save();
      break;
    case WindowEventKind::Destroyed:
      (void)save();
      break;
    default:
      break;
  }
}

void WindowStatePlugin::restore(const std::string& label) {
  auto window = windows_->get(label);
  nlohmann::json s;
  {
    // The entry is copied and the lock released before touching the window: a resulting Resized
    // event leads to capture, which takes this same non-recursive mutex.
    std::lock_guard lock(mu_);
    if (!window || !states_.contains(label) || !states_[label].is_object()) return;
    s = states_[label];
  }
  const auto f = options_.flags;
  if ((f & kStateSize) && s.value("width", 0.0) > 0 && s.value("height", 0.0) > 0)
    (void)window->set_size({s.value("width", 0.0), s.value("height", 0.0)});
  // Zero and negative coordinates are valid, so presence is tested here, unlike the size's test
  // for positive values.
  if ((f & kStatePosition) && s.contains("x") && s.contains("y") &&
      on_a_monitor(*windows_, s.value("x", 0.0), s.value("y", 0.0)))
    (void)window->set_position({s.value("x", 0.0), s.value("y", 0.0)});
  if ((f & kStateMaximized) && s.value("maximized", false)) (void)window->maximize();
  if (f & kStateVisible) (void)(s.value("visible", true) ? window->show() : window->hide());
}

void WindowStatePlugin::capture(const std::string& label) {
  auto window = windows_->get(label);
  if (!window) return;
  std::lock_guard lock(mu_);
  // Indexing adds a null entry for a new label, which the next line turns into an object.
  auto& s = states_[label];
  if (!s.is_object()) s = nlohmann::json::object();
  const auto maximized = window->is_maximized();
  if (maximized) s["maximized"] = *maximized;
  // A maximised window keeps the size and place it had before, to come back to.
  if (!maximized.value_or(false)) {
    // Reached also when the maximised state is unknown; a failed query leaves the stored value
    // alone.
    if (auto size = window->inner_size()) s.update({{"width", size->width}, {"height", size->height}});
    if (auto pos = window->outer_position()) s.update({{"x", pos->x}, {"y", pos->y}});
  }
  // Stored whatever the flags say; they are applied only in restore.
  if (auto visible = window->is_visible()) s["visible"] = *visible;
}

Result<void> WindowStatePlugin::save() {
  std::string text;
  {
    std::lock_guard lock(mu_);
    text = states_.dump();
  }
  if (auto dir = Folders::ensure(file_.parent_path()); !dir) return std::unexpected(dir.error());
  return write_staged(file_, text);
}

}  // namespace shell
