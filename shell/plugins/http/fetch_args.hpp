#pragma once
// The request of a `fetch` call, read from its arguments.
#include "shell/core/args.hpp"
#include "shell/core/http_client.hpp"

namespace shell::http {

std::expected<HttpRequest, Rejection> read_fetch_request(const Args& args);

// Headers as the page sees them: [[name, value], ...].
nlohmann::json header_pairs(const HttpHeaders& headers);

}  // namespace shell::http
