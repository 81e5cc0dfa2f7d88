/*
 * Evaluates a script in a page and reads single fields out of its JSON answer. The readers take
 * the optional just as the evaluation returns it, so a missing answer, a value that is no object
 * and an absent key end as false or nothing without checks by the caller.
 */
#include "src/clip_capture/page_scripts.hpp"

#include "shell/core/json_text.hpp"
#include "src/lib/text/unicode_text.hpp"

namespace quilvane::clip {
namespace {

// A world of its own: the page's scripts cannot replace what the probes call.
constexpr const char* kScriptWorld = "quilvane-clip";

}  // namespace

std::optional<nlohmann::json> eval_page_script(shell::Window& window, std::string_view script,
                                               std::chrono::milliseconds timeout) {
  const auto text = window.eval_result(std::string(script), kScriptWorld, timeout);
  if (!text) return std::nullopt;
  const auto trimmed = trim_unicode_space(*text);
  if (trimmed.empty()) return std::nullopt;
  auto value = shell::read_json(trimmed);
  if (!value) return std::nullopt;
  return std::move(*value);
}

bool flag_of(const std::optional<nlohmann::json>& value, std::string_view key) {
  if (!value || !value->is_object()) return false;
  const auto it = value->find(key);
  // The type is tested before the value is read: a page answering 1 or "true" counts as false,
  // where get<bool> alone would throw.
  return it != value->end() && it->is_boolean() && it->get<bool>();
}

std::optional<std::string> text_of(const std::optional<nlohmann::json>& value, std::string_view key) {
  if (!value || !value->is_object()) return std::nullopt;
  const auto it = value->find(key);
  if (it == value->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace quilvane::clip
