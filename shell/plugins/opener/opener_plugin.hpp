#pragma once
// The opener plugin: `open_url` {url} hands a URL to the desktop's default handler for its scheme.
// A URL must match the call's URL scope ("Not allowed to open url " followed by the URL otherwise);
// the settings addresses of other systems are refused the same way, since nothing here opens them.
// Opening never goes through a shell command line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/plugin.hpp"

namespace shell {

// Launches the default handler of `url`; "open url: <cause>" on failure.
using UrlLauncher = std::function<Result<void>(const std::string& url)>;
// The desktop's launcher (GIO's default application for the URL's scheme).
UrlLauncher default_url_launcher();

// Whether `url` may be opened: in scope, and not a settings address of another system.
bool opener_admits(std::string_view url, const std::vector<nlohmann::json>& allow,
                   const std::vector<nlohmann::json>& deny);

class OpenerPlugin : public Plugin {
 public:
  explicit OpenerPlugin(UrlLauncher launch = default_url_launcher()) : launch_(std::move(launch)) {}
  std::string_view name() const override { return "opener"; }
  void init(PluginContext& ctx) override;

 private:
  UrlLauncher launch_;
};

}  // namespace shell
