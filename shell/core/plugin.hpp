#pragma once
// One plugin per folder in shell/plugins and plugins/. `init` runs once, in registration order,
// while the application is built: it registers commands, takes its configuration section and
// manages its state.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/command.hpp"

namespace shell {

class AppHandle;

class PluginContext {
 public:
  virtual ~PluginContext() = default;
  virtual AppHandle& app() = 0;
  // The plugin's section of the configuration's plugin map (null when absent).
  virtual const nlohmann::json& config() const = 0;
  // Registers "plugin:<this plugin>|<name>".
  virtual void command(std::string name, PlainCommand body) = 0;
  virtual void task(std::string name, TaskCommand body) = 0;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  virtual void init(PluginContext& ctx) = 0;
};

}  // namespace shell
