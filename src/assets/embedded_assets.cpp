/*
 * Wraps the linked-in asset blob and its index as views, without copying them.
 */
#include "src/assets/embedded_assets.hpp"

extern "C" {
extern const std::uint8_t quilvane_assets_blob[];
extern const std::uint8_t quilvane_assets_blob_end[];
extern const char quilvane_assets_index[];
extern const char quilvane_assets_index_end[];
}

namespace quilvane {

EmbeddedAssets embedded_assets() {
  // Each end symbol marks one past the last byte, so end minus start is the length.
  return {std::span<const std::uint8_t>(quilvane_assets_blob, quilvane_assets_blob_end),
          std::string_view(quilvane_assets_index,
                           static_cast<std::size_t>(quilvane_assets_index_end - quilvane_assets_index))};
}

}  // namespace quilvane
