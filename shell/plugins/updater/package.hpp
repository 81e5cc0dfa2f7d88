#pragma once
// The update package: a zip archive that holds the new program as one entry named like the
// installed program's file, at the archive's root.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell::updater {

// "install: the package is no zip archive: <cause>", "install: the package holds no <name>",
// "install: reading <name> from the package: <cause>"
Result<std::vector<std::uint8_t>> extract_program(std::span<const std::uint8_t> package, std::string_view name);

}  // namespace shell::updater
