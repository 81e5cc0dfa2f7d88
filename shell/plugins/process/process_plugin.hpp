#pragma once
// The process plugin: `exit` {code} ends the event loop with that exit status; `restart` ends it
// and starts the program anew once the loop has ended.
#include <string_view>

#include "shell/core/plugin.hpp"

namespace shell {

class ProcessPlugin : public Plugin {
 public:
  std::string_view name() const override { return "process"; }
  void init(PluginContext& ctx) override;
};

}  // namespace shell
