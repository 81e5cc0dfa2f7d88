#pragma once
// Reading the program's own small JSON files (window states, geometry). A missing file is no value;
// a file that is there but cannot be read as JSON (a folder in its place, unreadable, not JSON,
// nested too deep) counts as missing too, after one line on standard error:
//   [warn] read FILE: CAUSE
// so a damaged file never stops the program from starting.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace shell {

std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file);

}  // namespace shell
