#pragma once
// Semantic versions ("1.7.6", "2.0.0-beta.2+build.5") and their order: major, minor and patch as
// numbers; a pre-release sorts before its release, its dot-separated identifiers compared in turn
// (numeric ones as numbers and before alphanumeric ones); build metadata is ignored.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell::updater {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;  // pre-release identifiers, empty for a release
};

// A leading "v" is accepted. "version: invalid semantic version: <text>"
Result<Version> parse_version(std::string_view text);

std::strong_ordering compare(const Version& a, const Version& b);

}  // namespace shell::updater
