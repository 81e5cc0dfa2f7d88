/*
 * Splits the NUL-separated text of /proc/self/cmdline into arguments and looks for a flag among
 * them, leaving out the program path.
 */
#include "shell/core/command_line.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace shell {

std::vector<std::string> own_command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> out;
  for (std::size_t start = 0; start < all.size();) {
    const auto end = all.find('\0', start);
    out.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // An unreadable or empty file still yields one element, so the result is not empty.
  if (out.empty()) out.emplace_back("quilvane");
  return out;
}

bool has_flag(const std::vector<std::string>& argv, std::string_view flag) {
  return argv.size() > 1 && std::find(argv.begin() + 1, argv.end(), flag) != argv.end();
}

}  // namespace shell
