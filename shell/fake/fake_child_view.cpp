/*
 * Keeps a child view's bounds, page and navigation history in memory. Changes run on the main
 * thread through run_main, while readers may come from any thread, so the recorded state is
 * guarded by mu_. Hooks are called with mu_ released, because a hook that reads the view would
 * otherwise deadlock.
 */
#include "shell/fake/fake_child_view.hpp"

namespace shell {
namespace {
constexpr const char* kViewGone = "view is destroyed";

// The options as a test reads them back: the hooks live in the view itself, released with it.
ChildViewOptions without_hooks(ChildViewOptions o) {
  o.navigation = nullptr;
  o.on_event = nullptr;
  return o;
}
}  // namespace

FakeChildView::FakeChildView(Runtime& runtime, const ChildViewOptions& options,
                             std::function<void(const std::string&)> gone)
    : runtime_(runtime),
      options_(without_hooks(options)),
      gone_(std::move(gone)),
      navigation_(options.navigation),
      on_event_(options.on_event),
      bounds_(options.bounds) {
  // The first page is recorded in url_ or refused_, but not in navigations_. When it is refused,
  // url_ stays empty.
  if (!navigation_ || navigation_(options.url)) url_ = options.url;
  else refused_.push_back(options.url);
}

Result<void> FakeChildView::set_position(Point logical) {
  return runtime_.run_main([&]() -> Result<void> {
    std::lock_guard lock(mu_);
    if (destroyed_) return fail(kViewGone);
    // Moves the corner and keeps the size: {10, 20, 300, 200} moved to {0, 40} becomes {0, 40,
    // 300, 200}.
    bounds_.x = logical.x;
    bounds_.y = logical.y;
    return {};
  });
}

Result<void> FakeChildView::close() {
  return runtime_.run_main([&]() -> Result<void> {
    if (destroyed()) return fail(kViewGone);
    // The handler returns nothing, so unlike a window's handlers it cannot hold the close back.
    if (on_event_) on_event_({label(), WindowEventKind::CloseRequested, nullptr});
    return destroy();
  });
}

Result<void> FakeChildView::destroy() {
  return runtime_.run_main([&]() -> Result<void> {
    {
      std::lock_guard lock(mu_);
      if (destroyed_) return fail(kViewGone);
      // Set before the handler runs, so a second destroy, even from inside the handler, fails and
      // Destroyed is sent once.
      destroyed_ = true;
    }
    if (on_event_) on_event_({label(), WindowEventKind::Destroyed, nullptr});
    navigation_ = nullptr;
    on_event_ = nullptr;
    if (gone_) gone_(label());
    return {};
  });
}

void FakeChildView::navigate(const std::string& url) {
  runtime_.run_main([&] {
    if (destroyed()) return;
    const bool admitted = !navigation_ || navigation_(url);
    std::lock_guard lock(mu_);
    if (!admitted) return refused_.push_back(url);
    url_ = url;
    navigations_.push_back(url);
  });
}

Rect FakeChildView::bounds() const {
  std::lock_guard lock(mu_);
  return bounds_;
}
std::string FakeChildView::url() const {
  std::lock_guard lock(mu_);
  return url_;
}
std::vector<std::string> FakeChildView::navigations() const {
  std::lock_guard lock(mu_);
  return navigations_;
}
std::vector<std::string> FakeChildView::refused() const {
  std::lock_guard lock(mu_);
  return refused_;
}
bool FakeChildView::destroyed() const {
  std::lock_guard lock(mu_);
  return destroyed_;
}

}  // namespace shell
