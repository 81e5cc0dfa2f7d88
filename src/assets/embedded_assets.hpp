#pragma once
// The web interface packed into the executable at build (tools/pack-assets.mjs): one blob of brotli
// streams and its JSON index.
#include <cstdint>
#include <span>
#include <string_view>

namespace quilvane {

struct EmbeddedAssets {
  std::span<const std::uint8_t> blob;
  std::string_view index_json;
};

EmbeddedAssets embedded_assets();

}  // namespace quilvane
