#pragma once
// The bodies of the upload commands in the application's command table. Begin, chunk and abort
// are plain commands; finish runs as a task.
#include "src/lib/commands/app_command.hpp"
#include "src/upload/upload_sessions.hpp"

namespace quilvane::upload {

shell::Answer begin(const Invocation& inv);   // -> the new upload id
shell::Answer chunk(const Invocation& inv);   // uploadId, data -> null
shell::Answer abort(const Invocation& inv);   // uploadId -> null, always
shell::Answer finish(const Invocation& inv);  // uploadId, url, filename, contentType, voiceDurationSeconds?, headers

// The managed map of the running application.
shell::Result<UploadSessions*> sessions_of(shell::AppHandle& app);

}  // namespace quilvane::upload
