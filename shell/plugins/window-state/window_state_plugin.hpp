#pragma once
// The window-state plugin: remembers the geometry of the windows it is allowed to remember in one
// file of the application's data folder, restores it when such a window is created, and writes
// the file whenever one of them closes (and on save()). Pages reach none of it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/plugin.hpp"
#include "shell/core/subscription.hpp"

namespace shell {

// The kinds of state the plugin knows; decorations and full screen are part of the set, but the
// window interface neither reports nor restores them, so they are neither stored nor restored.
enum StateFlags : std::uint32_t {
  kStateSize = 1,
  kStatePosition = 2,
  kStateMaximized = 4,
  kStateVisible = 8,
  kStateDecorations = 16,
  kStateFullscreen = 32,
  kStateAll = 63,
};

struct WindowStateOptions {
  std::vector<std::string> denylist;             // never remembered
  std::function<bool(std::string_view)> filter;  // false: not remembered
  std::uint32_t flags = kStateAll;
  std::string filename = ".window-state.json";
};

class WindowManager;
struct WindowEvent;

class WindowStatePlugin : public Plugin {
 public:
  explicit WindowStatePlugin(WindowStateOptions options = {}) : options_(std::move(options)) {}
  std::string_view name() const override { return "window-state"; }
  void init(PluginContext& ctx) override;

  bool remembers(std::string_view label) const;
  // Writes what is remembered (the application calls it on its final exit).
  Result<void> save();

 private:
  void on_event(const WindowEvent& e);
  void restore(const std::string& label);
  void capture(const std::string& label);

  WindowStateOptions options_;
  WindowManager* windows_ = nullptr;
  Subscription window_events_;
  std::filesystem::path file_;
  std::mutex mu_;
  nlohmann::json states_ = nlohmann::json::object();  // label -> {width, height, x, y, maximized, visible}
};

}  // namespace shell
