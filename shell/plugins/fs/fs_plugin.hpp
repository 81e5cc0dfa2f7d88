#pragma once
// The file-system plugin: `read_file`, `write_file`, `exists`, `mkdir` and `remove`, each on one
// `path`. A relative path needs `options.baseDir` "AppData" (the application's data folder); every
// target is checked against the call's path scope ("forbidden path: " followed by the path).
// Bytes travel as base64 text: `write_file` takes `data`, `read_file` answers it.
#include <string_view>

#include "shell/core/plugin.hpp"

namespace shell {

class FsPlugin : public Plugin {
 public:
  std::string_view name() const override { return "fs"; }
  void init(PluginContext& ctx) override;
};

}  // namespace shell
