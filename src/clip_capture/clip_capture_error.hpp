#pragma once
// The records a capture answers with: the page it captured, or a coded failure that reaches the page
// as the rejection's {code, message} object.
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace quilvane::clip {

struct ClipCaptureResult {
  std::string html;
  std::string url;  // the page's address at extraction, after redirects; empty when it reports none
  std::string title;
};

struct ClipCaptureError {
  std::string code;
  std::string message;
};

using ClipCaptureOutcome = std::variant<ClipCaptureResult, ClipCaptureError>;

// JSON objects keep their keys sorted: the page reads them by name.
nlohmann::json to_json(const ClipCaptureResult& result);
nlohmann::json to_json(const ClipCaptureError& error);

}  // namespace quilvane::clip
