#pragma once
// The tail of the largest ".log" file in the log folder. Nothing in the program writes there; the
// folder holds whatever the user or a support tool put in it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/core/answer.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

// Candidates: regular files whose extension is exactly "log" (".log" alone has none); the largest
// wins, the one listed later among equal sizes. Answers its last `lines` lines in file order
// without their line ends (a carriage return before the line feed goes too); lines that are not
// valid UTF-8 are skipped. The file is read in blocks, keeping only the last `lines` lines.
// "no .log file under <folder>", "open: <cause>".
shell::Result<std::vector<std::string>> read_recent_log_lines(const std::filesystem::path& folder, std::uint64_t lines);

namespace app_log_commands {
// The lines of the log folder under the local data folder; "app_log_dir: ", "no .log file under ", "open: ".
shell::Answer read_recent_app_log(const Invocation& in);
}  // namespace app_log_commands

}  // namespace quilvane
