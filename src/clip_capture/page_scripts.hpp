#pragma once
// The two scripts the clipper runs in an outside page's top document (page_readiness_probe.js and
// page_html_extractor.js, embedded at build time), each one expression whose value is its result
// object, and how their answers are read.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/window.hpp"

namespace quilvane::clip {

// {ready, signin, captcha, title, href, textLen, articleLen}; {…, error} when the script throws.
extern const std::string_view page_readiness_probe;
// {html, href, title}: the document type line and a copy of the root element without scripts,
// styles and other non-content elements; {error} when the script throws.
extern const std::string_view page_html_extractor;

// Evaluates `script` in the clipper's own script world of `window` and waits at most `timeout`:
// the value, or nothing when no usable result came (window gone, no answer in time, blank or
// invalid JSON).
std::optional<nlohmann::json> eval_page_script(shell::Window& window, std::string_view script,
                                               std::chrono::milliseconds timeout);

// A field is true only when the value is an object holding the key with the boolean true.
bool flag_of(const std::optional<nlohmann::json>& value, std::string_view key);
// A field is text only when it holds a string.
std::optional<std::string> text_of(const std::optional<nlohmann::json>& value, std::string_view key);

}  // namespace quilvane::clip
