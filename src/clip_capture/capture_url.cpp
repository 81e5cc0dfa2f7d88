/*
 * Checks addresses in two depths. validate_capture_url trims, reads the scheme, then lets libcurl
 * parse and rebuild the address, so later steps get one normal form; admits_outside_navigation
 * looks at the scheme alone. Both share scheme_of, so they agree on what http and https are.
 */
#include "src/clip_capture/capture_url.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "src/lib/text/unicode_text.hpp"

namespace quilvane::clip {
namespace {

const ClipCaptureError kNotAbsolute{"invalid_url", "the url is not a valid absolute url"};
const ClipCaptureError kNotHttp{"invalid_url", "only http and https pages can be captured"};

// The scheme of an address that starts with one ("scheme:"), in lower case; empty when none.
std::string scheme_of(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  // For "example.com/a:b" the name is "example.com/a"; its slash is no scheme character, so no
  // scheme is found.
  const auto name = text.substr(0, colon);
  const bool plain = std::all_of(name.begin(), name.end(),
                                 [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
  return plain ? ascii_lower(name) : std::string();
}

struct UrlHandle {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  std::string out;
  // The text is copied before libcurl's buffer is freed; a failed query gives an empty string.
  if (curl_url_get(u, which, &value, flags) == CURLUE_OK && value) out = value;
  curl_free(value);
  return out;
}

}  // namespace

std::expected<std::string, ClipCaptureError> validate_capture_url(std::string_view text) {
  const std::string address(trim_unicode_space(text));
  const std::string scheme = scheme_of(address);
  if (scheme.empty()) return std::unexpected(kNotAbsolute);
  if (scheme != "http" && scheme != "https") return std::unexpected(kNotHttp);
  std::unique_ptr<CURLU, UrlHandle> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::unexpected(kNotAbsolute);
  const std::string host = part(u.get(), CURLUPART_HOST);
  if (host.empty()) return std::unexpected(kNotHttp);
  // The host is written back in lower case before the address is rebuilt from the handle.
  curl_url_set(u.get(), CURLUPART_HOST, ascii_lower(host).c_str(), 0);
  std::string normal = part(u.get(), CURLUPART_URL, CURLU_NO_DEFAULT_PORT);
  if (normal.empty()) return std::unexpected(kNotAbsolute);
  return normal;
}

bool admits_outside_navigation(std::string_view url) {
  const std::string scheme = scheme_of(url);
  return scheme == "http" || scheme == "https";
}

}  // namespace quilvane::clip
