/*
 * Adds one decoded piece to the end of an upload's staging file, so the pieces must be sent in
 * file order.
 */
#include "src/upload/chunk_decoder.hpp"
#include "src/upload/staging_files.hpp"
#include "src/upload/upload_commands.hpp"

namespace quilvane::upload {

shell::Answer chunk(const Invocation& inv) {
  auto sessions = sessions_of(inv.app);
  if (!sessions) return std::unexpected(shell::to_rejection(sessions.error()));
  const auto& id = inv.args.get<std::string>("uploadId");
  // Only the look-up happens under the lock; decoding and writing come after it.
  auto path = (*sessions)->locked([&](UploadMap& map) -> shell::Result<std::filesystem::path> {
    const auto it = map.find(id);
    if (it == map.end()) return shell::fail(kUnknownUpload);
    // The path is copied out, so the work after the lock does not depend on an entry that abort or
    // finish may remove meanwhile.
    return it->second.path;
  });
  if (!path) return std::unexpected(shell::to_rejection(path.error()));
  // Decoding comes before the append, so a bad chunk adds nothing to the file.
  const auto bytes = decode_chunk(inv.args.get<std::string>("data"));
  if (!bytes) return shell::reject("bad chunk: " + bytes.error().text);
  if (auto written = append_to_staging_file(*path, *bytes); !written)
    return std::unexpected(shell::to_rejection(written.error()));
  return nullptr;
}

}  // namespace quilvane::upload
