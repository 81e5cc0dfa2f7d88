#pragma once
// The updater plugin. Its endpoints and public key come from the configuration's `updater` section,
// the installed version from the package information.
//   check -> null, or {rid, currentVersion, version, date, body, rawJson} of a newer release
//   download {rid, onEvent} -> the rid of the package's verified bytes; the events go to the
//       calling view as "channel:<onEvent>"
//   install {updateRid, bytesRid} -> null once the new program has replaced the installed one;
//       the page then restarts through the process plugin
// A rid is usable only by the view that received it; install drops both.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/core/plugin.hpp"

namespace shell::updater {

struct Resources;

class UpdaterPlugin : public Plugin {
 public:
  struct Options {
    std::optional<std::filesystem::path> program;  // default: the running program
  };
  explicit UpdaterPlugin(Options options = {});
  ~UpdaterPlugin() override;
  std::string_view name() const override { return "updater"; }
  void init(PluginContext& ctx) override;

 private:
  Options options_;
  std::shared_ptr<Resources> resources_;
};

}  // namespace shell::updater
