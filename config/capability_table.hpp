#pragma once
// The four capabilities (which windows hold which permissions, with which scopes) and their
// resolution against the permission manifests into the table the shell checks on every
// "plugin:" call.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/capabilities.hpp"

namespace quilvane::config {

// One permission of a capability: "<key>:<id>" ("core:default", "fs:allow-read-file"), with the
// scope entries the capability adds to it (empty: none).
struct CapabilityPermission {
  std::string permission;
  std::vector<nlohmann::json> allow;
};

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;  // window-label globs
  std::vector<CapabilityPermission> permissions;
};

// The capabilities, with the editors' sockets scoped to the service at `api_base_url`.
std::vector<Capability> capabilities(std::string_view api_base_url);

// The service's socket origin: its origin with "ws:" for "http:" and "wss:" for "https:".
std::string service_socket_origin(std::string_view api_base_url);

// Expands every permission (sets and default sets in turn) into grants per command address;
// permissions that name no command but carry a scope feed the plugin's global scope. Fails with
// "capability <id>: unknown permission <ref>" for a reference the manifests lack.
shell::Result<shell::CapabilityTable> resolve_capabilities(const std::vector<Capability>& capabilities,
                                                           const nlohmann::json& permission_sets);

}  // namespace quilvane::config
