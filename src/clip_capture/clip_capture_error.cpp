/*
 * Turns the two records of a capture into the JSON objects that the calling page gets.
 */
#include "src/clip_capture/clip_capture_error.hpp"

namespace quilvane::clip {

nlohmann::json to_json(const ClipCaptureResult& result) {
  return {{"html", result.html}, {"url", result.url}, {"title", result.title}};
}

nlohmann::json to_json(const ClipCaptureError& error) { return {{"code", error.code}, {"message", error.message}}; }

}  // namespace quilvane::clip
