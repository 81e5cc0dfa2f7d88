/*
 * Looks up and removes an upload in one locked step, so of two callers with the same id only one
 * gets it.
 */
#include "src/upload/upload_sessions.hpp"

namespace quilvane {

shell::Result<UploadSession> take_upload_session(UploadSessions& sessions, const std::string& upload_id) {
  return sessions.locked([&](UploadMap& map) -> shell::Result<UploadSession> {
    auto node = map.extract(upload_id);
    if (node.empty()) return shell::fail(kUnknownUpload);
    return std::move(node.mapped());
  });
}

}  // namespace quilvane
