#pragma once
// One plugin per folder in shell/plugins and plugins/. `init` runs once, in registration order,
// while the application is built: it registers commands, takes its configuration section and
// manages its state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
  // A task whose calls run one at a time, in the order they arrived; all ordered tasks of one
  // plugin share that one queue.
  virtual void ordered_task(std::string name, TaskCommand body) = 0;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  virtual void init(PluginContext& ctx) = 0;
};

// A plugin made of its name and an init function; without one it registers nothing, so the router
// answers every call of it with "Command <name> not found".
inline std::unique_ptr<Plugin> make_plugin(std::string name, std::function<void(PluginContext&)> init = {}) {
  class Named final : public Plugin {
   public:
    Named(std::string name, std::function<void(PluginContext&)> init)
        : name_(std::move(name)), init_(std::move(init)) {}
    std::string_view name() const override { return name_; }
    void init(PluginContext& ctx) override {
      if (init_) init_(ctx);
    }

   private:
    std::string name_;
    std::function<void(PluginContext&)> init_;
  };
  return std::make_unique<Named>(std::move(name), std::move(init));
}

}  // namespace shell
