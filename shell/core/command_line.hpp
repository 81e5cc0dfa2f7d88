#pragma once
// The process's own command line, for the layers that decide things before the backend runs.
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The command line as the kernel keeps it, program path first.
std::vector<std::string> own_command_line();

// Whether `flag` is one of the arguments after the program path.
bool has_flag(const std::vector<std::string>& argv, std::string_view flag);

}  // namespace shell
