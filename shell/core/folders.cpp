/*
 * Derives the application's folders from XDG variables, with defaults below the home directory,
 * and creates folders on request. Resolving only computes paths and reads the user-dirs file;
 * nothing is created until ensure is called.
 */
#include "shell/core/folders.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace shell {
namespace fs = std::filesystem;
namespace {

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> absolute_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

fs::path home() {
  if (auto h = absolute_env("HOME")) return *h;
  return fs::path("/");
}

fs::path xdg(const char* name, const char* fallback_below_home) {
  if (auto v = absolute_env(name)) return *v;
  return home() / fallback_below_home;
}

// XDG_DOWNLOAD_DIR from the user-dirs file: a line XDG_DOWNLOAD_DIR="$HOME/Downloads".
std::optional<fs::path> user_download_dir() {
  std::ifstream in(xdg("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view key = "XDG_DOWNLOAD_DIR=\"";
  while (std::getline(in, line)) {
    if (!line.starts_with(key) || !line.ends_with('"')) continue;
    // For XDG_DOWNLOAD_DIR="$HOME/Downloads" the key takes 18 of the 34 characters and the closing
    // quote one, which leaves the 15 of $HOME/Downloads; cutting the first 6 gives Downloads.
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME/")) return home() / value.substr(6);
    if (value.starts_with('/')) return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

Folders Folders::resolve(const std::string& identifier) {
  Folders f;
  f.app_data = xdg("XDG_DATA_HOME", ".local/share") / identifier;
  f.local_data = xdg("XDG_STATE_HOME", ".local/state") / identifier;
  f.cache = xdg("XDG_CACHE_HOME", ".cache") / identifier;
  f.download = user_download_dir().value_or(home() / "Downloads");
  return f;
}

Result<fs::path> Folders::ensure(const fs::path& dir) {
  fs::path built;
  for (const auto& part : dir) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return fail("create_dir_all", std::strerror(errno));
  }
  std::error_code ec;
  // mkdir reports EEXIST for a plain file as well, so getting through the loop does not prove that
  // the path is a folder.
  if (!fs::is_directory(dir, ec)) return fail("create_dir_all", "not a directory: " + dir.string());
  return dir;
}

}  // namespace shell
