#pragma once
// Replacing a small file through a staging file: the new content goes to "<name>.staging", which
// is then renamed over "<name>". The rename replaces the old file in one step, so a reader sees the
// old content or the new, never a missing or partial file. The folder must exist (Folders::ensure).
#include <filesystem>
#include <string_view>

#include "shell/core/answer.hpp"

namespace shell {

// "<target>.staging"
std::filesystem::path staging_path(const std::filesystem::path& target);

// A small state file (mode 0644). Steps: "write staging: ", "rename: ".
Result<void> write_staged(const std::filesystem::path& target, std::string_view content);

// A secret (mode 0600): a leftover staging file is removed first and the staging file is flushed
// to disk before the rename. Steps: "remove stale staging: ", "create staging: ", "write staging: ",
// "sync staging: ", "rename <noun>: " (noun: "token", "credential").
Result<void> write_secret_staged(const std::filesystem::path& target, std::string_view content, std::string_view noun);

}  // namespace shell
