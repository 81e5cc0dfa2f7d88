#pragma once
// The permission manifests of every plugin key the shell can serve, as fixed data:
//   { "<key>": { "default_permission": {"identifier": "default", "description": "", "permissions": [ids]},
//                "permissions": { "<id>": {"identifier": id, "commands": {"allow": [...], "deny": [...]},
//                                          "scope": {"allow": [...]}?} },
//                "permission_sets": { "<id>": {"identifier": id, "description": "", "permissions": [ids]} } } }
// Every command of a key has its generated pair "allow-<command>" / "deny-<command>" (underscores
// written as hyphens). A member id "<key>:<id>" names a permission or set of another key. The
// ready-made plugins' manifests are kept to the permissions the capability table draws on.
#include <nlohmann/json.hpp>

namespace quilvane::config {

nlohmann::json build_permission_sets();

}  // namespace quilvane::config
