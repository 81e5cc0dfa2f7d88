#pragma once
// Everything the shell needs to know about the application before it opens a window, built once at
// start-up (config/) and read-only afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/asset_store.hpp"
#include "shell/core/capabilities.hpp"

namespace shell {

// A window the configuration declares; the shell creates those with `create` when its loop is ready.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";  // a path in the asset store, or an http(s) URL
  std::string title;
  double width = 800;  // inner size, logical pixels
  double height = 600;
  bool center = false;
  bool visible = true;
  bool drag_drop_enabled = true;  // false: drops reach the page as HTML drag-and-drop events only
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool focus = true;
  bool devtools = false;
  bool fullscreen = false;
  bool maximized = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
};

struct SecurityConfig {
  std::string csp;                      // "default-src 'self'; img-src ...; ..."
  std::vector<std::string> csp_exempt;  // directive names left exactly as configured ("style-src")
};

struct AppConfig {
  std::string identifier;  // "com.quilvane.desktop": names the data folders
  std::string product_name;
  std::string version;
  std::string description;
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  nlohmann::json plugins = nlohmann::json::object();  // plugin name -> its configuration section
};

struct Icon {
  std::uint32_t width = 32;
  std::uint32_t height = 32;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes: red, green, blue, alpha
};

struct PackageInfo {
  std::string name;
  std::string version;  // semantic version text, "1.7.6"
  std::string authors;
  std::string description;
  std::string package_name;
};

struct AppContext {
  AppConfig config;
  std::shared_ptr<const AssetStore> assets;
  Icon default_icon;
  PackageInfo package;
  CapabilityTable capabilities;
  nlohmann::json permission_sets = nlohmann::json::object();
  std::vector<std::string> global_scripts;  // run in every view of our origin before the page's scripts
};

// The context while it is still being built: its identifier at once (the single instance's bus
// name and the data folders), the whole context from `take`, which waits for it; called once.
struct PendingContext {
  std::string identifier;
  std::function<AppContext()> take;

  // A context that is already built (test programs make theirs at once).
  static PendingContext ready(AppContext context) {
    std::string identifier = context.config.identifier;
    return {std::move(identifier), [context = std::move(context)] { return context; }};
  }
};

}  // namespace shell
