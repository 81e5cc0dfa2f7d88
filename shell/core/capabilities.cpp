/*
 * Decides whether a plugin command may run, by looking up its full address in the allow and deny
 * maps and comparing label globs. One matching deny entry outweighs all matching allow entries.
 * The scope lists are rebuilt only once the call is admitted, so a refused call keeps the lists it
 * came with.
 */
#include "shell/core/capabilities.hpp"

#include <algorithm>

#include "shell/core/glob.hpp"

namespace shell {

namespace {

bool grant_matches(const Grant& g, const Call& call) {
  auto any = [](const std::vector<std::string>& globs, const std::string& label) {
    return std::ranges::any_of(globs, [&](const std::string& glob) { return glob_match(glob, label); });
  };
  // A grant whose two lists are both empty matches nothing.
  return any(g.windows, call.window) || any(g.webviews, call.webview);
}

std::vector<const Grant*> matching(const std::map<std::string, std::vector<Grant>>& grants, const Call& call) {
  std::vector<const Grant*> out;
  auto it = grants.find(call.command);
  if (it != grants.end())
    for (const auto& g : it->second)
      if (grant_matches(g, call)) out.push_back(&g);
  return out;
}

// "plugin:<plugin>|<command>" -> "<plugin>"
std::string_view plugin_of(std::string_view address) {
  address.remove_prefix(std::min(address.size(), std::string_view("plugin:").size()));
  return address.substr(0, address.find('|'));
}

}  // namespace

std::expected<void, Rejection> admit(const CapabilityTable& table, Call& call) {
  auto granted = matching(table.allowed, call);
  if (granted.empty() || !matching(table.denied, call).empty())
    return reject("Command " + call.command + " not allowed by ACL");
  // Entries the call already carried must not mix with granted ones.
  call.scope_allow.clear();
  call.scope_deny.clear();
  auto add = [&](const Scope& s) {
    call.scope_allow.insert(call.scope_allow.end(), s.allow.begin(), s.allow.end());
    call.scope_deny.insert(call.scope_deny.end(), s.deny.begin(), s.deny.end());
  };
  for (const Grant* g : granted)
    if (g->scope) add(*g->scope);
  // For "plugin:fs|remove" the lookup key is "fs".
  auto global = table.global_scope.find(std::string(plugin_of(call.command)));
  if (global != table.global_scope.end()) add(global->second);
  return {};
}

}  // namespace shell
