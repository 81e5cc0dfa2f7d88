/*
 * Turns declared capabilities into the lookup table of commands allowed and denied per window.
 * Each granted reference is split into key and id, expanded through nested sets down to single
 * permissions, and written out under a "plugin:<plugin>|<command>" name. The first unknown
 * reference fails the whole resolution, and no partial table is returned.
 */
#include <string>
#include <vector>

#include "config/capability_table.hpp"

namespace quilvane::config {
namespace {

using nlohmann::json;

struct Reference {
  std::string key;
  std::string id;
};

// "<key>:<id>": the key is everything before the last colon ("core:window:allow-hide").
Reference split(const std::string& ref) {
  const auto colon = ref.rfind(':');
  if (colon == std::string::npos) return {"", ref};
  return {ref.substr(0, colon), ref.substr(colon + 1)};
}

// The plugin that serves a key's commands: the core keys drop their "core:" prefix.
std::string plugin_of(const std::string& key) { return key.starts_with("core:") ? key.substr(5) : key; }

// Points into the permission sets passed to the resolver, so it is valid only while they live; the
// table receives copies.
struct Leaf {
  std::string key;
  const json* permission;
};

// Looks for the id as "default" first, then as a single permission, then as a set, so a permission
// hides a set of the same name. Recursion ends at single permissions, which means a set must not
// contain itself.
shell::Result<void> expand(const json& sets, const Reference& ref, std::vector<Leaf>& out) {
  const auto unknown = [&] { return shell::fail("unknown permission " + ref.key + ":" + ref.id); };
  const auto manifest = sets.find(ref.key);
  if (manifest == sets.end()) return unknown();
  const json* members = nullptr;
  if (ref.id == "default") {
    members = &(*manifest)["default_permission"]["permissions"];
  } else if (const auto p = manifest->at("permissions").find(ref.id); p != manifest->at("permissions").end()) {
    out.push_back({ref.key, &*p});
    return {};
  } else if (const auto s = manifest->at("permission_sets").find(ref.id); s != manifest->at("permission_sets").end()) {
    members = &(*s)["permissions"];
  } else {
    return unknown();
  }
  for (const auto& member : *members) {
    const auto name = member.get<std::string>();
    // A bare member name belongs to the manifest that lists it; a qualified one may lead into
    // another.
    const Reference inner = name.find(':') == std::string::npos ? Reference{ref.key, name} : split(name);
    if (auto r = expand(sets, inner, out); !r) return r;
  }
  return {};
}

std::vector<json> names(const json& permission, const char* which) {
  return permission.at("commands").at(which).get<std::vector<json>>();
}

}  // namespace

shell::Result<shell::CapabilityTable> resolve_capabilities(const std::vector<Capability>& capabilities,
                                                           const json& permission_sets) {
  shell::CapabilityTable table;
  for (const auto& cap : capabilities) {
    for (const auto& granted : cap.permissions) {
      std::vector<Leaf> leaves;
      if (auto r = expand(permission_sets, split(granted.permission), leaves); !r)
        return shell::fail("capability " + cap.identifier, r.error().text);
      for (const auto& [key, permission] : leaves) {
        const std::string plugin = plugin_of(key);
        // Every permission a reference expands to starts with the grant's own entries, then adds
        // those it declares itself.
        std::vector<json> scope = granted.allow;
        if (permission->contains("scope")) {
          for (const auto& v : permission->at("scope").at("allow")) scope.push_back(v);
        }
        const auto allowed = names(*permission, "allow");
        const auto denied = names(*permission, "deny");
        // A permission naming no commands only carries scope, so its entries apply to the plugin
        // as a whole.
        if (allowed.empty() && denied.empty()) {
          auto& global = table.global_scope[plugin].allow;
          global.insert(global.end(), scope.begin(), scope.end());
          continue;
        }
        shell::Grant grant{cap.windows, {}, std::nullopt};
        // Without entries the scope stays unset rather than becoming an empty one.
        if (!scope.empty()) grant.scope = shell::Scope{scope, {}};
        // Grants for one command pile up instead of merging, each with its own windows and scope.
        // Under key "core:window", a command "hide" is filed as "plugin:window|hide".
        for (const auto& c : allowed) table.allowed["plugin:" + plugin + "|" + c.get<std::string>()].push_back(grant);
        for (const auto& c : denied) table.denied["plugin:" + plugin + "|" + c.get<std::string>()].push_back(grant);
      }
    }
  }
  return table;
}

}  // namespace quilvane::config
