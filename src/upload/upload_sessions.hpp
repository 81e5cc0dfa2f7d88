#pragma once
// The attachment uploads in progress: upload id -> its staging file in "pending-uploads".
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace quilvane {

struct UploadSession {
  std::filesystem::path staging_file;
};

struct UploadSessions {
  std::mutex mu;
  std::map<std::string, UploadSession> sessions;
};

}  // namespace quilvane
