#pragma once
// Path scopes of the file-system plugin's grants: entries {"path": pattern}. A pattern may begin
// with "$APPDATA" (the application's data folder); '**' matches any run of characters, '*' a run
// without '/', '?' one character other than '/'. Paths are compared after they are made absolute,
// normalised and their symlinks resolved, so "$APPDATA/../x" is not below "$APPDATA".
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell::fs_scope {

// `pattern` against an already resolved `target`; `app_data` is resolved here.
bool matches(std::string_view pattern, const std::filesystem::path& app_data, const std::filesystem::path& target);

// A resolved target is admitted when it matches an allow entry and no deny entry. An allow entry
// that does not start with "$APPDATA" (the broad "**") admits a path only when `save_granted`
// says a save dialog returned exactly that path to the calling view.
bool admitted(const std::filesystem::path& target, const std::vector<nlohmann::json>& allow,
              const std::vector<nlohmann::json>& deny, const std::filesystem::path& app_data,
              const std::function<bool()>& save_granted);

}  // namespace shell::fs_scope
