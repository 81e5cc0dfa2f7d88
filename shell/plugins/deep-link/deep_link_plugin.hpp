#pragma once
// The deep-link plugin: accepts links whose scheme is in its configuration section
// ({"desktop": ["quilvane"]}), keeps the current ones and announces each later one as the event
// "deep-link://new-url" (payload: an array of URL texts) to the pages and to native listeners.
// At its start it takes the launch command line: exactly one argument after the program path
// that is a link of a configured scheme.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/plugin.hpp"

namespace shell {

inline constexpr std::string_view kNewUrlEvent = "deep-link://new-url";

// The scheme of an absolute URL, lower-cased: an ASCII letter, then letters, digits, "+", "-" or
// ".", up to the first ":"; nothing when the text has none.
std::optional<std::string> url_scheme(std::string_view url);

class DeepLinks {
 public:
  using Listener = std::function<void(const nlohmann::json& urls)>;
  explicit DeepLinks(std::vector<std::string> schemes) : schemes_(std::move(schemes)) {}

  bool configured() const { return !schemes_.empty(); }
  bool accepts(std::string_view url) const;
  // The current links; nothing before any was accepted.
  std::optional<std::vector<std::string>> current() const;
  // Takes a command line (program path first) by the launch rule; answers the accepted link.
  std::optional<std::string> take_command_line(const std::vector<std::string>& args);
  void listen(Listener listener);
  // Native listeners, in subscription order.
  void notify(const nlohmann::json& urls) const;

 private:
  const std::vector<std::string> schemes_;
  mutable std::mutex mu_;
  std::optional<std::vector<std::string>> current_;
  std::vector<Listener> listeners_;
};

class DeepLinkPlugin final : public Plugin {
 public:
  explicit DeepLinkPlugin(std::vector<std::string> launch_args) : launch_args_(std::move(launch_args)) {}
  std::string_view name() const override { return "deep-link"; }
  // Manages DeepLinks and registers get_current.
  void init(PluginContext& ctx) override;

 private:
  std::vector<std::string> launch_args_;
};

// A second launch's command line: when accepted, the link becomes current and is announced.
void hand_over_command_line(AppHandle& app, DeepLinks& links, const std::vector<std::string>& args);

}  // namespace shell
