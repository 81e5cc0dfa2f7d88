/*
 * Turns lists of link texts into at most one action on the main window. Live links come in as JSON
 * through handle_deep_links, the launch link as a ready list in register_deep_links, and both end
 * in dispatch_deep_links, which tries the predicates in a fixed order. Each predicate parses the
 * texts anew and keeps no state, so a malformed or foreign link is skipped rather than spoiling
 * the list.
 */
#include "src/lib/deep_links/deep_links.hpp"

#include <algorithm>
#include <string_view>

#include "shell/plugins/deep-link/deep_link_plugin.hpp"
#include "src/lib/windows/main_window.hpp"

namespace quilvane {
namespace {

struct Link {
  std::optional<std::string> host;
  std::string path;
};

// A `quilvane:` URL split the way the URL standard splits a non-special scheme: the host (as
// written) after "//", the path up to "?" or "#". Other schemes answer nothing.
std::optional<Link> parse(std::string_view url) {
  if (shell::url_scheme(url) != "quilvane") return std::nullopt;
  std::string_view rest = url.substr(url.find(':') + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  Link link;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t end = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, end);
    // User info is cut before the port, since it may hold a colon itself: "u:p@memo:80" becomes
    // "memo:80", then "memo".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (auto colon = authority.rfind(':'); colon != std::string_view::npos) authority = authority.substr(0, colon);
    link.host = std::string(authority);
    rest.remove_prefix(end);
  }
  link.path = std::string(rest);
  return link;
}

std::string_view trim_slashes(std::string_view s) {
  while (s.starts_with('/')) s.remove_prefix(1);
  while (s.ends_with('/')) s.remove_suffix(1);
  return s;
}

bool any_named(const std::vector<std::string>& urls, std::string_view name) {
  return std::ranges::any_of(urls, [&](const std::string& url) {
    auto link = parse(url);
    return link && (link->host == name || trim_slashes(link->path) == name);
  });
}

}  // namespace

std::optional<std::string> memo_link_name(const std::vector<std::string>& urls) {
  for (const auto& url : urls) {
    auto link = parse(url);
    if (!link || link->host != "memo") continue;
    const std::string_view id = trim_slashes(link->path);
    // An id of slashes alone counts as none, and the search goes on to the next link. The view
    // points into link, so it is copied before link goes away.
    if (!id.empty()) return std::string(id);
  }
  return std::nullopt;
}

bool is_quick_voice_link(const std::vector<std::string>& urls) { return any_named(urls, "quick-voice"); }
bool is_voice_link(const std::vector<std::string>& urls) { return any_named(urls, "voice"); }
bool is_quick_memo_link(const std::vector<std::string>& urls) { return any_named(urls, "quick-memo"); }
bool is_todo_link(const std::vector<std::string>& urls) { return any_named(urls, "todo"); }

void dispatch_deep_links(shell::AppHandle& app, const std::vector<std::string>& urls) {
  if (auto id = memo_link_name(urls)) emit_open_memo(app, *id);
  else if (is_quick_voice_link(urls) || is_voice_link(urls)) emit_open_voice_overlay(app);
  else if (is_quick_memo_link(urls)) emit_open_quick_memo(app);
  else if (is_todo_link(urls)) emit_open_todo(app);
}

void handle_deep_links(shell::AppHandle& app, const nlohmann::json& payload) {
  if (!payload.is_array()) return;
  std::vector<std::string> urls;
  for (const auto& u : payload) {
    // One entry that is no text drops the whole list; nothing has been dispatched at this point.
    if (!u.is_string()) return;
    urls.push_back(u.get<std::string>());
  }
  dispatch_deep_links(app, urls);
}

void register_deep_links(shell::AppHandle& app) {
  auto links = app.state_of<shell::DeepLinks>();
  if (!links) return;
  // The handler keeps a reference to app, so app must outlive it.
  links->listen([&app](const nlohmann::json& urls) { handle_deep_links(app, urls); });
  auto current = links->current();
  if (current && !current->empty()) dispatch_deep_links(app, *current);
}

void on_second_instance(shell::AppHandle& app, const std::vector<std::string>& args, const std::string&) {
  if (auto links = app.state_of<shell::DeepLinks>(); links && links->configured() && args.size() == 2)
    shell::hand_over_command_line(app, *links, args);
  if (args.size() < 2) show_main_window(app);
}

}  // namespace quilvane
