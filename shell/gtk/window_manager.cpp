/*
 * Keeps windows and child views in two maps by label behind one mutex, and creates both on the
 * main thread through `call_on_main`. Each window gets `raise` as its event callback: it passes
 * the event to every handler and, once the window is destroyed, takes it off the event bus and out
 * of the map. The mutex isn't recursive and `find`, `child` and `bridged_window` lock it
 * themselves, so callers hold it only around their own map access, never around those calls,
 * handlers or constructors.
 */
#include "shell/gtk/window_manager.hpp"

#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/monitors.hpp"

namespace shell::gtk {

GtkWindowManager::GtkWindowManager(ViewSetup setup, EventBus& events, std::function<void()> last_closed)
    : setup_(std::move(setup)), events_(events), last_closed_(std::move(last_closed)) {}

GtkWindowManager::~GtkWindowManager() = default;

std::shared_ptr<GtkShellWindow> GtkWindowManager::find(const std::string& label) const {
  std::lock_guard lock(mu_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

Result<std::shared_ptr<Window>> GtkWindowManager::create(const WindowOptions& options) {
  return call_on_main([this, options]() -> Result<std::shared_ptr<Window>> {
    // Windows and child views share one set of labels, so both maps are checked here and in
    // `create_child`. A duplicate must stop here: `emplace` would keep the old entry and leave the
    // new window out of the map.
    if (find(options.label) || child(options.label))
      return fail("a window with label `" + options.label + "` already exists");
    GtkWindow* parent = nullptr;
    if (options.parent) {
      auto owner = find(*options.parent);
      if (!owner) return fail("create window " + options.label, "no window labelled " + *options.parent);
      parent = owner->widget();
    }
    // A copy, so the related view chosen for this window doesn't stay in `setup_` for later ones.
    ViewSetup setup = setup_;
    // Looked up before the new window enters the map, so it can't be related to itself.
    const auto related = options.bridge ? bridged_window() : nullptr;
    if (related) setup.related_view = related->view();
    auto window = std::make_shared<GtkShellWindow>(
        app_, options, setup, [this](const WindowEvent& e) { return raise(e); }, parent);
    {
      // Taken only after the constructor, which is handed `raise`: that locks `mu_` itself for a
      // destroyed window.
      std::lock_guard lock(mu_);
      windows_.emplace(options.label, window);
    }
    // A page loading in a view of the same process while that view's own first page has not yet
    // committed now and then keeps the first page from ever starting (main stayed blank at start,
    // beside the hidden quick-memo window): the second page loads once the first has committed.
    if (related && !options.url.empty())
      related->after_first_commit([weak = std::weak_ptr<GtkShellWindow>(window), url = options.url] {
        // The weak pointer keeps a waiting callback from holding the window alive; if it has gone
        // by then, nothing loads.
        if (auto w = weak.lock()) (void)w->navigate(url);
      });
    if (options.bridge)
      events_.add_view(options.label, [weak = std::weak_ptr<GtkShellWindow>(window)](const nlohmann::json& m) {
        // `at` throws on a missing key, so a message needs both "event" and "payload", even if the
        // payload is null.
        if (auto w = weak.lock()) w->deliver(m.at("event").get<std::string>(), m.at("payload"));
      });
    return std::shared_ptr<Window>(window);
  });
}

// Our own pages share one web process: a second window costs a view, not a process.
std::shared_ptr<GtkShellWindow> GtkWindowManager::bridged_window() const {
  std::lock_guard lock(mu_);
  // The map is sorted, so the first bridged window by label that has a view wins; null means the
  // new window starts without a related view.
  for (const auto& [label, w] : windows_)
    if (w->bridged() && w->view()) return w;
  return nullptr;
}

std::shared_ptr<Window> GtkWindowManager::get(const std::string& label) { return find(label); }

Result<std::shared_ptr<ChildView>> GtkWindowManager::create_child(const ChildViewOptions& options) {
  return call_on_main([this, options]() -> Result<std::shared_ptr<ChildView>> {
    if (find(options.label) || child(options.label))
      return fail("a window with label `" + options.label + "` already exists");
    auto parent = find(options.parent);
    if (!parent || !parent->overlay())
      return fail("create view " + options.label, "no window labelled " + options.parent);
    auto view = std::make_shared<GtkChildView>(parent->overlay(), options, setup_, [this](const std::string& label) {
      std::shared_ptr<GtkChildView> gone;  // released once its destroy handler has returned
      {
        std::lock_guard lock(mu_);
        if (auto it = children_.find(label); it != children_.end()) {
          gone = std::move(it->second);
          children_.erase(it);
        }
      }
      // The lambda does nothing but hold a reference: the view lives until the main loop has run
      // and dropped it.
      if (gone) post_to_main([gone] {});
    });
    std::lock_guard lock(mu_);
    children_.emplace(options.label, view);
    return std::shared_ptr<ChildView>(view);
  });
}

std::shared_ptr<ChildView> GtkWindowManager::child(const std::string& label) {
  std::lock_guard lock(mu_);
  auto it = children_.find(label);
  return it == children_.end() ? nullptr : it->second;
}

WebKitWebView* GtkWindowManager::view_of(const std::string& label) {
  auto w = find(label);
  return w ? w->view() : nullptr;
}

std::vector<std::string> GtkWindowManager::labels() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  // A copy of the labels lets `destroy_all` walk them while `raise` erases entries from the map.
  for (const auto& [label, w] : windows_) out.push_back(label);
  return out;
}

std::vector<Monitor> GtkWindowManager::monitors() const {
  return call_on_main([] { return all_monitors(); });
}

std::optional<Monitor> GtkWindowManager::primary_monitor() const {
  return call_on_main([] { return gtk::primary_monitor(); });
}

Subscription GtkWindowManager::on_event(EventHandler handler) { return handlers_.add(std::move(handler)); }

bool GtkWindowManager::raise(const WindowEvent& event) {
  bool prevented = false;
  // The handler is called before `prevented` is tested: with the operands swapped, the first
  // handler to prevent the event would keep the later ones from seeing it.
  handlers_.each([&](const EventHandler& h) { prevented = h(event) || prevented; });
  // Handlers have seen the destroyed event while the window was still in the map, so `get` finds
  // it from inside a handler. Preventing has no effect on this kind.
  if (event.kind != WindowEventKind::Destroyed) return prevented;
  events_.remove_view(event.label);
  bool none_left = false;
  std::shared_ptr<GtkShellWindow> gone;  // released after the lock, once its destroy handler has returned
  {
    std::lock_guard lock(mu_);
    if (auto it = windows_.find(event.label); it != windows_.end()) {
      gone = std::move(it->second);
      windows_.erase(it);
    }
    none_left = windows_.empty();
  }
  if (gone) post_to_main([gone] {});
  // Called after the lock is released, so the callback may use the manager. Child views don't
  // count as windows here.
  if (none_left && !closing_all_ && last_closed_) last_closed_();
  return false;
}

void GtkWindowManager::destroy_all() {
  // Set before the first destroy, or the last window to go would run `last_closed_`.
  closing_all_ = true;
  for (const auto& label : labels())
    if (auto w = find(label)) (void)w->destroy();
}

}  // namespace shell::gtk
