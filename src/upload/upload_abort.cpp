#include <system_error>

#include "src/upload/upload_commands.hpp"

namespace quilvane::upload {

shell::Answer abort(const Invocation& inv) {
  auto sessions = sessions_of(inv.app);
  if (!sessions) return nullptr;
  // Only a path from the map is ever deleted; a poisoned lock leaves everything as it is.
  (void)(*sessions)->locked([&](UploadMap& map) {
    auto node = map.extract(inv.args.get<std::string>("uploadId"));
    std::error_code ignored;
    if (!node.empty()) std::filesystem::remove(node.mapped().path, ignored);
  });
  return nullptr;
}

}  // namespace quilvane::upload
