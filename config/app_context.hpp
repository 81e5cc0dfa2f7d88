#pragma once
// The application context: everything the shell needs before it opens a window, built once per
// process from constants and the embedded web interface.
#include "config/service_origins.hpp"
#include "shell/core/app_context.hpp"

namespace quilvane {

inline constexpr const char* kIdentifier = "com.quilvane.desktop";
inline constexpr const char* kProductName = "quilvane";
inline constexpr const char* kVersion = "1.7.6";

// The declared window `main`, the policy, the updater section, the package information, the
// permission tables and the default icon, around the given asset store, for the given service and
// update addresses.
shell::AppContext build_app_context(std::shared_ptr<const shell::AssetStore> assets,
                                    const ServiceOrigins& origins = ServiceOrigins::built());

}  // namespace quilvane
