#pragma once
// The file-system plugin's write: the path was checked against the scope, and the write must land
// exactly there. It walks the path one folder at a time from the root and creates the file relative
// to its folder, following no symbolic link on the way, the last component included, so a link
// swapped in after the check makes the write fail instead of sending it elsewhere.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace shell::fs_write {

enum class WriteMode { replace, append };

// Creates or replaces the file at `path` (absolute and already resolved) with `bytes`, or with
// `append` adds them at its end (creating it when missing); the cause of a failure is the system's
// ("Too many levels of symbolic links" for a link in the last place).
std::expected<void, std::string> write_no_follow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                                 WriteMode mode = WriteMode::replace);

}  // namespace shell::fs_write
