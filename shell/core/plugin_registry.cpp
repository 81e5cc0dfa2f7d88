/*
 * Keeps plugins in a locked list and runs the init of a newly added one with a temporary context
 * that prefixes its command names before they reach the router. The plugin is listed before its
 * init runs, so has and names already report it during that call.
 */
#include "shell/core/plugin_registry.hpp"

#include <algorithm>

#include "shell/core/app_context.hpp"

namespace shell {
namespace {

class Context final : public PluginContext {
 public:
  Context(std::string name, AppHandle& app, CommandRouter& router)
      : name_(std::move(name)), app_(app), router_(router) {}

  AppHandle& app() override { return app_; }
  const nlohmann::json& config() const override {
    // Static because the method returns a reference; it stands in both for a missing section and
    // for a plugin map that is not an object.
    static const nlohmann::json absent;
    const auto& plugins = app_.context().config.plugins;
    if (!plugins.is_object()) return absent;
    auto it = plugins.find(name_);
    return it == plugins.end() ? absent : *it;
  }
  void command(std::string name, PlainCommand body) override { router_.add_plain(address(name), std::move(body)); }
  void task(std::string name, TaskCommand body) override { router_.add_task(address(name), std::move(body)); }
  void ordered_task(std::string name, TaskCommand body) override {
    // Made on the first ordered task. Each router entry holds a share, so the queue outlives this
    // context.
    if (!queue_) queue_ = std::make_shared<TaskQueue>(app_.runtime());
    router_.add_ordered_task(address(name), std::move(body), queue_);
  }

 private:
  std::string address(const std::string& command) const { return "plugin:" + name_ + "|" + command; }

  std::string name_;
  AppHandle& app_;
  CommandRouter& router_;
  std::shared_ptr<TaskQueue> queue_;  // the plugin's ordered tasks
};

}  // namespace

Result<void> PluginRegistry::add(std::unique_ptr<Plugin> plugin, AppHandle& app, CommandRouter& router) {
  std::string name(plugin->name());
  // Taken before the move below; the heap object stays put even when the vector grows.
  Plugin* added = plugin.get();
  {
    std::lock_guard lock(mu_);
    if (std::ranges::any_of(plugins_, [&](const auto& p) { return p->name() == name; }))
      return fail("plugin " + name + " is already registered");
    plugins_.push_back(std::move(plugin));
  }
  // The lock is released by now, so an init may call back into the registry without deadlocking.
  Context ctx(name, app, router);
  added->init(ctx);
  return {};
}

bool PluginRegistry::has(std::string_view name) const {
  std::lock_guard lock(mu_);
  return std::ranges::any_of(plugins_, [&](const auto& p) { return p->name() == name; });
}

std::vector<std::string> PluginRegistry::names() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  for (const auto& p : plugins_) out.emplace_back(p->name());
  return out;
}

}  // namespace shell
