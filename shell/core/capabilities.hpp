#pragma once
// The resolved capability table: which windows may call which plugin command, with which scopes.
// Built by config/ at start-up; consulted by the router for every "plugin:" address.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/call.hpp"

namespace shell {

struct Scope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

struct Grant {
  std::vector<std::string> windows;   // window-label globs: "main", "note-window-*"
  std::vector<std::string> webviews;  // always empty here
  std::optional<Scope> scope;
};

struct CapabilityTable {
  std::map<std::string, std::vector<Grant>> allowed;  // "plugin:fs|remove" -> grants
  std::map<std::string, std::vector<Grant>> denied;
  std::map<std::string, Scope> global_scope;  // plugin name -> scope for every call
};

// Admits `call` (address "plugin:<p>|<c>") when a grant matches its window; fills the call's scope
// lists from the matching grants and the plugin's global scope. Otherwise rejects with
// "Command <address> not allowed by ACL".
std::expected<void, Rejection> admit(const CapabilityTable& table, Call& call);

}  // namespace shell
