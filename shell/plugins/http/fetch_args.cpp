/*
 * Turns the JSON arguments of a fetch call into an HttpRequest, and response headers back into
 * JSON. Reading stops at the first argument that fails, and its rejection is returned; no network
 * access happens here.
 */
#include "shell/plugins/http/fetch_args.hpp"

#include "shell/core/base64.hpp"

namespace shell::http {

std::expected<HttpRequest, Rejection> read_fetch_request(const Args& args) {
  auto method = args.required<std::string>("method");
  if (!method) return std::unexpected(method.error());
  auto url = args.required<std::string>("url");
  if (!url) return std::unexpected(url.error());
  // An optional argument has two layers: the outer one holds an error for a bad value, the inner
  // one is empty when the argument is absent. Hence the double dereference further down.
  auto headers = args.optional<nlohmann::json>("headers");
  if (!headers) return std::unexpected(headers.error());
  auto body = args.optional<std::string>("body");
  if (!body) return std::unexpected(body.error());
  auto timeout = args.optional<std::uint64_t>("connectTimeout");
  if (!timeout) return std::unexpected(timeout.error());

  HttpRequest request{.method = std::move(*method), .url = std::move(*url)};
  if (*headers) {
    if (!(*headers)->is_array())
      return std::unexpected(args.invalid("headers", "expected a sequence of [name, value] pairs"));
    for (const auto& pair : **headers) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return std::unexpected(args.invalid("headers", "expected a sequence of [name, value] pairs"));
      // Pairs are appended one by one, so the page's order and repeated names are kept.
      request.headers.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
    }
  }
  if (*body) {
    // The body arrives as base64 text, since a JSON string cannot carry arbitrary bytes.
    auto bytes = from_base64(**body);
    if (!bytes) return std::unexpected(args.invalid("body", bytes.error().text));
    request.body = std::move(*bytes);
  }
  // Given in milliseconds; when absent, the request keeps its default.
  if (*timeout) request.connect_timeout = std::chrono::milliseconds(**timeout);
  return request;
}

nlohmann::json header_pairs(const HttpHeaders& headers) {
  // Made an array explicitly, so that no headers give [] and not null.
  nlohmann::json out = nlohmann::json::array();
  for (const auto& h : headers) out.push_back({h.name, h.value});
  return out;
}

}  // namespace shell::http
