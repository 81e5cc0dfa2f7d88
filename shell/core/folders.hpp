#pragma once
// The application's folders, resolved from its identifier (XDG):
//   app_data   = $XDG_DATA_HOME/<id>   roaming configuration: local database, .window-state.json, attachments
//   local_data = $XDG_STATE_HOME/<id>  credential and geometry files, .cookies, logs, website data
//   cache      = $XDG_CACHE_HOME/<id>  pending-uploads
// Folders are created 0700 on first use (ensure).
#include <filesystem>
#include <optional>
#include <string>

#include "shell/core/answer.hpp"

namespace shell {

struct Folders {
  std::filesystem::path app_data;
  std::filesystem::path local_data;
  std::filesystem::path cache;
  std::filesystem::path download;  // XDG download folder (falls back to ~/Downloads)

  static Folders resolve(const std::string& identifier);  // from the environment
  // Creates `dir` and its missing parents with mode 0700 (existing folders keep theirs);
  // "create_dir_all: <cause>" on failure.
  static Result<std::filesystem::path> ensure(const std::filesystem::path& dir);
};

}  // namespace shell
