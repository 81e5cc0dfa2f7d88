#pragma once
// Replacing the installed program in one step: the new bytes go to a staging file beside it (same
// folder, so the same file system), which takes the program's mode, is flushed to disk and then
// renamed over the program; the folder is flushed last. A failure before the rename removes the
// staging file and leaves the program exactly as it was.
#include <cstdint>
#include <filesystem>
#include <span>

#include "shell/core/answer.hpp"

namespace shell::updater {

// ".<name>.update" beside the program.
std::filesystem::path staging_path_for(const std::filesystem::path& program);

// "install: <step>: <cause>" with the steps "inspect program", "remove stale staging",
// "create staging", "write staging", "set mode", "sync staging", "rename".
Result<void> replace_program(const std::filesystem::path& program, std::span<const std::uint8_t> bytes);

}  // namespace shell::updater
