/*
 * Recognizes links of the configured schemes on a command line, remembers the latest and announces
 * it. Both the launch at init and a later hand-over go through take_command_line, which stores the
 * link before anyone is told, so a page that reacts to the event by asking for the current links
 * finds it there. The mutex guards the current links and the listeners; the schemes are constant
 * and are read without it.
 */
#include "shell/plugins/deep-link/deep_link_plugin.hpp"

#include <algorithm>

#include "shell/core/app_handle.hpp"

namespace shell {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> url_scheme(std::string_view url) {
  if (url.empty() || !is_alpha(url.front())) return std::nullopt;
  std::string scheme;
  for (char c : url) {
    if (c == ':') return scheme;
    if (!is_alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme.push_back(lower(c));
  }
  return std::nullopt;
}

bool DeepLinks::accepts(std::string_view url) const {
  auto scheme = url_scheme(url);
  return scheme && std::ranges::find(schemes_, *scheme) != schemes_.end();
}

std::optional<std::vector<std::string>> DeepLinks::current() const {
  std::lock_guard lock(mu_);
  return current_;
}

std::optional<std::string> DeepLinks::take_command_line(const std::vector<std::string>& args) {
  if (args.size() != 2 || !accepts(args[1])) return std::nullopt;
  std::lock_guard lock(mu_);
  // Replaces the earlier link, so the list holds one entry at most.
  current_ = std::vector<std::string>{args[1]};
  return args[1];
}

void DeepLinks::listen(Listener listener) {
  std::lock_guard lock(mu_);
  listeners_.push_back(std::move(listener));
}

// Listeners are copied under the lock and called after it is released: one that calls listen() or
// current() would otherwise block on the mutex this thread holds.
void DeepLinks::notify(const nlohmann::json& urls) const {
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(mu_);
    listeners = listeners_;
  }
  for (const auto& l : listeners) l(urls);
}

void DeepLinkPlugin::init(PluginContext& ctx) {
  std::vector<std::string> schemes;
  // A configuration that is not an object, or has no "desktop" key, leaves the scheme list empty,
  // and then no link is accepted.
  const auto& desktop = ctx.config().is_object() ? ctx.config().value("desktop", nlohmann::json()) : nlohmann::json();
  if (desktop.is_array())
    for (const auto& s : desktop)
      if (s.is_string()) schemes.push_back(s.get<std::string>());
  auto links = std::make_shared<DeepLinks>(std::move(schemes));
  ctx.app().state().manage(links);
  if (auto launch = links->take_command_line(launch_args_))
    ctx.app().emit(kNewUrlEvent, nlohmann::json::array({*launch}));
  ctx.command("get_current", [links](const Call&, AppHandle&) -> Answer {
    auto urls = links->current();
    // JSON null until a first link is accepted.
    return urls ? nlohmann::json(*urls) : nlohmann::json();
  });
}

void hand_over_command_line(AppHandle& app, DeepLinks& links, const std::vector<std::string>& args) {
  auto url = links.take_command_line(args);
  if (!url) return;
  const auto payload = nlohmann::json::array({*url});
  app.emit(kNewUrlEvent, payload);
  links.notify(payload);
}

}  // namespace shell
