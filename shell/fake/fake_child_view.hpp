#pragma once
// In-memory child views for unit tests: a view inside a fake window's client area. Its operations
// run on the fake main thread; its events (CloseRequested, Destroyed) go to its own handler. Test
// hooks (non-virtual) read its place and drive its page's navigations.
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/runtime.hpp"
#include "shell/core/window.hpp"

namespace shell {

class FakeChildView final : public ChildView {
 public:
  // `gone` runs on the main thread once the view is destroyed.
  FakeChildView(Runtime& runtime, const ChildViewOptions& options, std::function<void(const std::string&)> gone);

  std::string label() const override { return options_.label; }
  Result<void> set_position(Point logical) override;
  Result<void> close() override;
  Result<void> destroy() override;

  // Test hooks.
  const ChildViewOptions& options() const { return options_; }  // as created, without its hooks
  Rect bounds() const;
  std::string url() const;
  // The page asks to go to `url`: the hook is asked as the real view asks it.
  void navigate(const std::string& url);
  std::vector<std::string> navigations() const;  // admitted by the hook
  std::vector<std::string> refused() const;      // cancelled by it, the first page included
  bool destroyed() const;

 private:
  Runtime& runtime_;
  const ChildViewOptions options_;
  std::function<void(const std::string&)> gone_;
  // Main thread only; released once destroyed.
  std::function<bool(const std::string&)> navigation_;
  std::function<void(const WindowEvent&)> on_event_;
  mutable std::mutex mu_;
  Rect bounds_;
  std::string url_;
  std::vector<std::string> navigations_, refused_;
  bool destroyed_ = false;
};

}  // namespace shell
