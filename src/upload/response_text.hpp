#pragma once
// The text of a response body: decoded from the charset its Content-Type names (a label of the
// Encoding Standard), else from UTF-8. A byte-order mark overrides the label and is dropped;
// malformed sequences become U+FFFD.
#include <cstdint>
#include <span>
#include <string>

#include "shell/core/http_client.hpp"

namespace quilvane {

std::string response_text(const shell::HttpHeaders& headers, std::span<const std::uint8_t> body);

}  // namespace quilvane
