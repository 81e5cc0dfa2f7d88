/*
 * Keeps windows, their child views and the monitors in memory and raises window events
 * synchronously. A window operation runs on the main thread, changes state under the window's
 * mutex, releases it and then calls the manager's fire, which tells the subscribed handlers first
 * and the window's own handler last. The manager's mutex guards the label maps and the delivered
 * bus messages. Where both mutexes are held, the manager's is taken first, so window code must not
 * call the manager while holding its own.
 */
#include "shell/fake/fake_window.hpp"

#include <algorithm>

namespace shell {
namespace {
constexpr const char* kGone = "window is destroyed";

// Our pages are asset paths ("index.html#/quick-memo") or app://main/ URLs; http(s) pages are foreign.
bool shows_own_origin(const FakeWindow& w) {
  auto url = w.url();
  return !url.starts_with("http://") && !url.starts_with("https://");
}

// The options as a test reads them back: the hooks live in the window itself, released with it.
WindowOptions without_hooks(WindowOptions o) {
  o.navigation = nullptr;
  o.on_event = nullptr;
  return o;
}

// Left and top edges are inside, right and bottom edges are not, so x = 1920 belongs to the
// neighbour of a monitor that spans 0 to 1920.
bool contains(const Rect& r, double x, double y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}
}  // namespace

// ---- FakeWindow

FakeWindow::FakeWindow(FakeWindowManager& manager, const WindowOptions& options, double scale)
    : manager_(manager),
      options_(without_hooks(options)),
      navigation_(options.navigation),
      on_event_(options.on_event),
      visible_(options.visible),
      decorations_(options.decorations),
      always_on_top_(options.always_on_top),
      skip_taskbar_(options.skip_taskbar),
      title_(options.title),
      size_(options.size),
      position_(options.position.value_or(Point{})),
      min_size_(options.min_size),
      scale_(scale) {
  // Without a page the hook is not asked. A first page that is admitted sets url_ but is not
  // counted in navigations_.
  if (options.url.empty()) return;
  if (!navigation_ || navigation_(options.url)) url_ = options.url;
  else refused_.push_back(options.url);
}

template <class F>
auto FakeWindow::on_main(F fn) const {
  return manager_.runtime().run_main(std::move(fn));
}

// Checks for destruction and applies the change under one lock. `change` must touch plain fields
// alone: calling a method that locks mu_ would deadlock. No event is raised, so operations that
// need one either fire it themselves or wrap this in `loaded`.
template <class F>
Result<void> FakeWindow::update(F change) {
  return on_main([&]() -> Result<void> {
    std::lock_guard lock(mu_);
    if (destroyed_) return fail(kGone);
    change();
    return {};
  });
}

// The getter's value is copied out while the lock is held, so the result stays valid after later
// changes.
template <class F>
auto FakeWindow::read(F get) const -> Result<decltype(get())> {
  return on_main([&]() -> Result<decltype(get())> {
    std::lock_guard lock(mu_);
    if (destroyed_) return fail(kGone);
    return get();
  });
}

// Raises Navigated after a successful page change and passes a failure through untouched. The URL
// is copied first so that handlers run without the lock and may query the window.
Result<void> FakeWindow::loaded(Result<void> done) {
  if (!done) return done;
  std::string url;
  {
    std::lock_guard lock(mu_);
    url = url_;
  }
  manager_.fire({label(), WindowEventKind::Navigated, {{"url", url}}});
  return done;
}

// The lock is released on return. The answer still holds for callers inside on_main, because
// destroy runs on the main thread too.
Result<void> FakeWindow::alive() const {
  std::lock_guard lock(mu_);
  if (destroyed_) return fail(kGone);
  return {};
}

// Changes visibility alone; the focus that hide took away does not come back.
Result<void> FakeWindow::show() {
  return update([&] { visible_ = true; });
}
Result<void> FakeWindow::minimize() {
  return update([&] { minimized_ = true; });
}
Result<void> FakeWindow::unminimize() {
  return update([&] { minimized_ = false; });
}
Result<void> FakeWindow::maximize() {
  return update([&] { maximized_ = true; });
}
Result<void> FakeWindow::unmaximize() {
  return update([&] { maximized_ = false; });
}
Result<void> FakeWindow::set_title(const std::string& t) {
  return update([&] { title_ = t; });
}
Result<void> FakeWindow::set_min_size(std::optional<Size> s) {
  return update([&] { min_size_ = s; });
}
Result<void> FakeWindow::set_decorations(bool on) {
  return update([&] { decorations_ = on; });
}
Result<void> FakeWindow::set_always_on_top(bool on) {
  return update([&] { always_on_top_ = on; });
}
Result<void> FakeWindow::set_skip_taskbar(bool on) {
  return update([&] { skip_taskbar_ = on; });
}
Result<void> FakeWindow::navigate(const std::string& url) {
  return on_main([&]() -> Result<void> {
    if (auto gone = alive(); !gone) return gone;
    // Asked outside the lock, as the real view asks its hook from the main loop.
    if (navigation_ && !navigation_(url)) {
      std::lock_guard lock(mu_);
      refused_.push_back(url);
      // A refused page counts as success for the caller: url_ is unchanged, no Navigated is
      // raised, and refused_ is the trace it leaves.
      return {};
    }
    return loaded(update([&] {
      url_ = url;
      navigations_.push_back(url);
    }));
  });
}
Result<void> FakeWindow::reload() {
  // Raises Navigated with the same URL and adds to reloads_, not to navigations_.
  return loaded(update([&] { ++reloads_; }));
}
Result<void> FakeWindow::eval(const std::string& script) {
  return update([&] { evals_.push_back(script); });
}

// Answers nothing on the main thread, for a destroyed window or when no responder is set. In the
// last case the script is still recorded.
std::optional<std::string> FakeWindow::eval_result(const std::string& script, const std::string& world,
                                                   std::chrono::milliseconds) {
  if (manager_.runtime().on_main_thread() || !alive()) return std::nullopt;
  {
    std::lock_guard lock(mu_);
    evals_.push_back(script);
  }
  FakeWindowManager::EvalResponder responder;
  {
    std::lock_guard lock(manager_.mu_);
    // Copied so that the responder runs without the manager's lock and may use the manager. It
    // runs on the calling thread.
    responder = manager_.eval_responder_;
  }
  return responder ? responder(label(), script, world) : std::nullopt;
}

Result<bool> FakeWindow::is_visible() const {
  return read([&] { return visible_; });
}
Result<bool> FakeWindow::is_minimized() const {
  return read([&] { return minimized_; });
}
Result<bool> FakeWindow::is_maximized() const {
  return read([&] { return maximized_; });
}
Result<void> FakeWindow::set_fullscreen(bool on) {
  return update([&] { fullscreen_ = on; });
}
Result<bool> FakeWindow::is_fullscreen() const {
  return read([&] { return fullscreen_; });
}
Result<bool> FakeWindow::is_focused() const {
  return read([&] { return focused_; });
}
Result<std::string> FakeWindow::title() const {
  return read([&] { return title_; });
}
Result<Size> FakeWindow::inner_size() const {
  return read([&] { return size_; });
}
Result<Size> FakeWindow::outer_size() const {
  return read([&] { return size_; });
}  // no frame in memory
Result<Point> FakeWindow::outer_position() const {
  return read([&] { return position_; });
}
Result<double> FakeWindow::scale_factor() const {
  return read([&] { return scale_; });
}
Result<std::string> FakeWindow::theme() const {
  return read([&] { return theme_; });
}
Result<std::string> FakeWindow::current_url() const {
  return read([&] { return url_; });
}

Result<void> FakeWindow::hide() {
  return on_main([&]() -> Result<void> {
    if (auto ok = alive(); !ok) return ok;
    bool blurred;
    {
      std::lock_guard lock(mu_);
      visible_ = false;
      // Takes the old focus and clears it in one step, so Blurred is raised just when the window
      // really had the focus.
      blurred = std::exchange(focused_, false);
    }
    if (blurred) manager_.fire({label(), WindowEventKind::Blurred, nullptr});
    return {};
  });
}

Result<void> FakeWindow::set_focus() {
  return on_main([&]() -> Result<void> {
    if (auto ok = alive(); !ok) return ok;
    // The manager does this because the other windows have to lose the focus as well. Visibility
    // plays no part: a hidden window can be focused and stays hidden.
    manager_.focus(label());
    return {};
  });
}

Result<void> FakeWindow::set_size(Size s) {
  return on_main([&]() -> Result<void> {
    if (auto ok = alive(); !ok) return ok;
    {
      std::lock_guard lock(mu_);
      size_ = s;
    }
    // Fired after the new size is stored, so a handler that reads inner_size sees it. Setting the
    // same size again raises the event again.
    manager_.fire({label(), WindowEventKind::Resized, {{"width", s.width}, {"height", s.height}}});
    return {};
  });
}

Result<void> FakeWindow::set_position(Point p) {
  return on_main([&]() -> Result<void> {
    if (auto ok = alive(); !ok) return ok;
    {
      std::lock_guard lock(mu_);
      position_ = p;
    }
    manager_.fire({label(), WindowEventKind::Moved, {{"x", p.x}, {"y", p.y}}});
    return {};
  });
}

Result<std::optional<Monitor>> FakeWindow::current_monitor() const {
  return on_main([&]() -> Result<std::optional<Monitor>> {
    if (auto ok = alive(); !ok) return std::unexpected(ok.error());
    double cx, cy;
    {
      std::lock_guard lock(mu_);
      // Position and size are logical while monitor bounds are physical, hence the scale. The
      // centre decides: at scale 1, a 1200 x 800 window at (1900, 100) has its centre at (2500,
      // 500), outside a single 1920 x 1080 monitor, and the result is an empty optional, not an
      // error.
      cx = (position_.x + size_.width / 2) * scale_;
      cy = (position_.y + size_.height / 2) * scale_;
    }
    for (const auto& m : manager_.monitors())
      if (contains(m.bounds, cx, cy)) return std::optional<Monitor>(m);
    return std::optional<Monitor>();
  });
}

Result<void> FakeWindow::close() {
  return on_main([&]() -> Result<void> {
    if (auto ok = alive(); !ok) return ok;
    // A handler that returns true keeps the window open, and the caller still gets success. Check
    // destroyed() to learn whether it closed.
    if (manager_.fire({label(), WindowEventKind::CloseRequested, nullptr})) return {};
    return destroy();
  });
}

// The flag is set first, so a second call fails and Destroyed is raised once. remove then drops
// the manager's shared_ptr although this method goes on using the window, so the caller needs a
// shared_ptr of its own. Child views are destroyed inside remove, before the window's Destroyed
// event.
Result<void> FakeWindow::destroy() {
  return on_main([&]() -> Result<void> {
    {
      std::lock_guard lock(mu_);
      if (destroyed_) return fail(kGone);
      destroyed_ = true;
      focused_ = false;
      visible_ = false;
    }
    manager_.remove(label());
    const WindowEvent gone{label(), WindowEventKind::Destroyed, nullptr};
    manager_.fire(gone);
    // The label is already gone from the manager, so fire cannot find this window and its own
    // handler has to be called directly. The hooks are released after that.
    own_event(gone);
    navigation_ = nullptr;
    on_event_ = nullptr;
    return {};
  });
}

void FakeWindow::own_event(const WindowEvent& event) {
  if (on_event_) on_event_(event);
}

void FakeWindow::set_theme(std::string theme) {
  on_main([&] {
    {
      std::lock_guard lock(mu_);
      theme_ = theme;
    }
    manager_.fire({label(), WindowEventKind::ThemeChanged, {{"theme", theme}}});
  });
}

void FakeWindow::set_scale(double scale) {
  on_main([&] {
    {
      std::lock_guard lock(mu_);
      // Size and position keep their logical values, so the physical centre moves: a logical
      // centre of 960 becomes 1440 at scale 1.5. The manager's monitors are left as they are.
      scale_ = scale;
    }
    manager_.fire({label(), WindowEventKind::ScaleChanged, {{"scaleFactor", scale}}});
  });
}

// This reader and the ones below skip run_main and the check for destruction, so a test can
// inspect a window after it has closed.
std::vector<std::string> FakeWindow::evals() const {
  std::lock_guard lock(mu_);
  return evals_;
}
std::string FakeWindow::url() const {
  std::lock_guard lock(mu_);
  return url_;
}
std::vector<std::string> FakeWindow::navigations() const {
  std::lock_guard lock(mu_);
  return navigations_;
}
std::vector<std::string> FakeWindow::refused() const {
  std::lock_guard lock(mu_);
  return refused_;
}
int FakeWindow::reloads() const {
  std::lock_guard lock(mu_);
  return reloads_;
}
bool FakeWindow::destroyed() const {
  std::lock_guard lock(mu_);
  return destroyed_;
}
bool FakeWindow::decorated() const {
  std::lock_guard lock(mu_);
  return decorations_;
}
bool FakeWindow::always_on_top() const {
  std::lock_guard lock(mu_);
  return always_on_top_;
}
bool FakeWindow::skips_taskbar() const {
  std::lock_guard lock(mu_);
  return skip_taskbar_;
}
std::optional<Size> FakeWindow::min_size() const {
  std::lock_guard lock(mu_);
  return min_size_;
}

// ---- FakeWindowManager

FakeWindowManager::FakeWindowManager(Runtime& runtime, EventBus& events)
    : runtime_(runtime), bus_(events), monitors_{Monitor{"FAKE-1", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1}} {}

Result<std::shared_ptr<Window>> FakeWindowManager::create(const WindowOptions& options) {
  return runtime_.run_main([&]() -> Result<std::shared_ptr<Window>> {
    std::shared_ptr<FakeWindow> w;
    {
      std::lock_guard lock(mu_);
      // Windows and child views share one set of labels.
      if (taken(options.label))
        return fail("create window", "a window labelled `" + options.label + "` already exists");
      const Monitor& primary = monitors_.front();
      WindowOptions placed = options;
      // An explicit position wins over centring. The work area is physical, so the size is scaled
      // up and the result scaled back: 1200 x 800 in 1920 x 1040 at scale 1 lands at (360, 120).
      // At scale 1.5 the width is 1800, and x is (1920 - 1800) / 2 / 1.5 = 40.
      if (!placed.position && placed.center) {
        const Rect& a = primary.work_area;
        placed.position =
            Point{(a.x + (a.width - options.size.width * primary.scale_factor) / 2) / primary.scale_factor,
                  (a.y + (a.height - options.size.height * primary.scale_factor) / 2) / primary.scale_factor};
      }
      w = std::make_shared<FakeWindow>(*this, placed, primary.scale_factor);
      windows_.emplace(options.label, w);
      order_.push_back(options.label);
    }
    if (options.bridge) {
      // Captures the label rather than the window, so the bus does not keep a closed window alive.
      // remove leaves delivered_ as it is: a later window with the same label adds to the same
      // record.
      bus_.add_view(options.label, [this, label = options.label](const nlohmann::json& message) {
        // Like the real views: a page of a foreign origin gets no events.
        auto w = fake(label);
        // Decided for each message by the page shown at that moment. This comes before the lock
        // because fake() takes mu_ itself.
        if (!w || !shows_own_origin(*w)) return;
        std::lock_guard lock(mu_);
        delivered_[label].push_back(message);
      });
    }
    // The view is registered by now, so an event emitted by a Created handler already reaches it.
    // Created comes before Focused.
    fire({options.label, WindowEventKind::Created, nullptr});
    if (options.visible && options.focus) focus(options.label);
    return std::shared_ptr<Window>(w);
  });
}

std::shared_ptr<Window> FakeWindowManager::get(const std::string& label) { return fake(label); }

// Call with mu_ held; it does not lock.
bool FakeWindowManager::taken(const std::string& label) const {
  return windows_.contains(label) || children_.contains(label);
}

Result<std::shared_ptr<ChildView>> FakeWindowManager::create_child(const ChildViewOptions& options) {
  return runtime_.run_main([&]() -> Result<std::shared_ptr<ChildView>> {
    {
      std::lock_guard lock(mu_);
      if (taken(options.label)) return fail("create view", "a window labelled `" + options.label + "` already exists");
      // The parent must be a window; a child view cannot hold another one.
      if (!windows_.contains(options.parent))
        return fail("create view " + options.label, "no window labelled " + options.parent);
    }
    // Built without the lock, because the constructor asks the navigation hook, which may query
    // the manager. The callback erases the entry once the view is destroyed.
    auto view = std::make_shared<FakeChildView>(runtime_, options, [this](const std::string& label) {
      std::lock_guard lock(mu_);
      children_.erase(label);
    });
    std::lock_guard lock(mu_);
    children_.emplace(options.label, view);
    return std::shared_ptr<ChildView>(view);
  });
}

std::shared_ptr<ChildView> FakeWindowManager::child(const std::string& label) { return fake_child(label); }

std::shared_ptr<FakeChildView> FakeWindowManager::fake_child(const std::string& label) const {
  std::lock_guard lock(mu_);
  auto it = children_.find(label);
  return it == children_.end() ? nullptr : it->second;
}

std::shared_ptr<FakeWindow> FakeWindowManager::fake(const std::string& label) const {
  std::lock_guard lock(mu_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<std::string> FakeWindowManager::labels() const {
  std::lock_guard lock(mu_);
  // order_ keeps the labels in order of creation.
  return order_;
}

std::vector<Monitor> FakeWindowManager::monitors() const {
  std::lock_guard lock(mu_);
  return monitors_;
}

std::optional<Monitor> FakeWindowManager::primary_monitor() const {
  std::lock_guard lock(mu_);
  if (monitors_.empty()) return std::nullopt;
  return monitors_.front();
}

void FakeWindowManager::set_monitors(std::vector<Monitor> monitors) {
  // The first entry counts as the primary monitor. create reads it without a check, so the list
  // needs an entry before the next window opens.
  std::lock_guard lock(mu_);
  monitors_ = std::move(monitors);
}

void FakeWindowManager::respond_to_evals(EvalResponder responder) {
  std::lock_guard lock(mu_);
  eval_responder_ = std::move(responder);
}

Subscription FakeWindowManager::on_event(EventHandler handler) { return handlers_.add(std::move(handler)); }

std::size_t FakeWindowManager::listeners() const { return handlers_.size(); }

bool FakeWindowManager::fire(const WindowEvent& event) {
  return runtime_.run_main([&] {
    bool prevented = false;
    // The handler stands on the left of ||, so it runs even when an earlier one has already
    // prevented the event. The other way round, later handlers would miss it.
    handlers_.each([&](const EventHandler& h) { prevented = h(event) || prevented; });
    if (auto w = fake(event.label)) w->own_event(event);
    return prevented;
  });
}

std::vector<nlohmann::json> FakeWindowManager::events(const std::string& label) const {
  std::lock_guard lock(mu_);
  auto it = delivered_.find(label);
  return it == delivered_.end() ? std::vector<nlohmann::json>{} : it->second;
}

void FakeWindowManager::focus(const std::string& label) {
  std::vector<std::shared_ptr<FakeWindow>> blurred;
  std::shared_ptr<FakeWindow> target;
  {
    std::lock_guard lock(mu_);
    for (auto& [l, w] : windows_) {
      std::lock_guard wl(w->mu_);
      if (l == label) {
        // At most one window has the focus, so when the target has it already no other window was
        // changed in this loop, and returning without events is right.
        if (w->focused_) return;
        w->focused_ = true;
        target = w;
      } else if (std::exchange(w->focused_, false)) {
        blurred.push_back(w);
      }
    }
  }
  // Fired with both mutexes released, since handlers may call back into windows and the manager.
  // The loser hears Blurred before the winner hears Focused.
  for (auto& w : blurred) fire({w->label(), WindowEventKind::Blurred, nullptr});
  if (target) fire({label, WindowEventKind::Focused, nullptr});
}

void FakeWindowManager::remove(const std::string& label) {
  bus_.remove_view(label);
  std::vector<std::shared_ptr<FakeChildView>> held;
  {
    std::lock_guard lock(mu_);
    windows_.erase(label);
    std::erase(order_, label);
    for (const auto& [name, view] : children_)
      if (view->options().parent == label) held.push_back(view);
  }
  // Destroying a view calls back into the manager, which locks mu_ and erases from children_.
  // Inside the loop above that would deadlock, so the views are collected first. The result is
  // ignored: a view that is already destroyed needs nothing more.
  for (auto& view : held) (void)view->destroy();
}

}  // namespace shell
