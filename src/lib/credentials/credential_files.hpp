#pragma once
// The credential files of the local data folder: the refresh token ("refresh-token") and the
// app-lock credential ("app-lock-credential.json"). Contents are opaque. Saves go through a
// staging file (shell/core/staged_file.hpp) created 0600 in a 0700 folder; reads and clears never
// create the folder. Every failure is "step: cause".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace quilvane::credentials {

inline constexpr std::string_view kRefreshTokenFile = "refresh-token";
inline constexpr std::string_view kAppLockFile = "app-lock-credential.json";

// The stored token trimmed of Unicode white space; nothing when the file is absent or blank.
// "read token: " (also for content that is not UTF-8).
shell::Result<std::optional<std::string>> read_refresh_token(const std::filesystem::path& folder);
// Writes `token` exactly as given; a blank token clears instead (the folder is then not created).
shell::Result<void> save_refresh_token(const std::filesystem::path& folder, std::string_view token);
// Removes the file, then its staging file: "remove token: ".
shell::Result<void> clear_refresh_token(const std::filesystem::path& folder);

// The stored bytes (empty for an empty file); nothing when the file is absent. "read credential: ".
shell::Result<std::optional<std::vector<std::uint8_t>>> load_app_lock(const std::filesystem::path& folder);
shell::Result<void> save_app_lock(const std::filesystem::path& folder, std::span<const std::uint8_t> bytes);
// Removes the file ("remove credential: "), then its staging file ("remove staging: ").
shell::Result<void> clear_app_lock(const std::filesystem::path& folder);

}  // namespace quilvane::credentials
