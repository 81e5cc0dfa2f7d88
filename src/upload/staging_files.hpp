#pragma once
// The staging files of uploads: "<upload id>.bin" in the folder "pending-uploads" of the cache
// folder, which holds nothing else. No handle stays open between calls.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "shell/core/answer.hpp"

namespace quilvane {

// "<system message> (os error <code>)"
std::string os_cause(int error_code);

std::filesystem::path pending_uploads_dir(const std::filesystem::path& cache_dir);

// Creates "pending-uploads" and its missing parents (0700); an existing folder is no error. The
// error is the cause alone.
shell::Result<std::filesystem::path> ensure_pending_uploads_dir(const std::filesystem::path& cache_dir);

// Creates the empty staging file of `upload_id` in `dir` (mode 0600); never reuses an existing
// file of that name. The error is the cause alone.
shell::Result<std::filesystem::path> create_staging_file(const std::filesystem::path& dir,
                                                         const std::string& upload_id);

// Appends `bytes` to the existing file at `path` (never creating it): "open upload file: <cause>",
// or "write upload file: <cause>" with the bytes written before the failure left in place.
shell::Result<void> append_to_staging_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Deletes whatever an earlier run left in "pending-uploads"; failures are ignored.
void remove_leftover_uploads(const std::filesystem::path& cache_dir);

}  // namespace quilvane
