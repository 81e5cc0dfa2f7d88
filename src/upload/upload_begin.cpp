/*
 * Opens an upload: the staging file is created on disk first, then its path is recorded in the
 * shared map under the new id, which becomes the answer.
 */
#include "src/upload/staging_files.hpp"
#include "src/upload/upload_commands.hpp"
#include "src/upload/upload_id.hpp"

namespace quilvane::upload {

shell::Result<UploadSessions*> sessions_of(shell::AppHandle& app) {
  // A missing map becomes an error here; begin, chunk and finish reject with it, while abort still
  // answers null.
  if (auto* sessions = app.state_of<UploadSessions>().get()) return sessions;
  return shell::fail("upload sessions", "not managed");
}

shell::Answer begin(const Invocation& inv) {
  const std::string id = new_upload_id();
  const auto& cache = inv.app.folders().cache;
  if (cache.empty()) return shell::reject("no cache dir: no cache folder");
  const auto dir = ensure_pending_uploads_dir(cache);
  if (!dir) return shell::reject("create upload dir: " + dir.error().text);
  const auto path = create_staging_file(*dir, id);
  if (!path) return shell::reject("create upload file: " + path.error().text);

  auto sessions = sessions_of(inv.app);
  if (!sessions) return std::unexpected(shell::to_rejection(sessions.error()));
  // An id already open keeps its entry: two uploads never share one staging file.
  auto inserted = (*sessions)->locked([&](UploadMap& map) { return map.try_emplace(id, UploadSession{*path}).second; });
  // Two results are nested: the outer one fails on a poisoned lock, the inner bool is false when
  // the id was already in the map.
  if (!inserted) return std::unexpected(shell::to_rejection(inserted.error()));
  if (!*inserted) return shell::reject("create upload file: upload id already open");
  return id;
}

}  // namespace quilvane::upload
