/*
 * Splits URLs with libcurl's parser, decodes form fields and judges addresses. parse_address
 * copies the parts out of a curl handle into an Address; is_callback and loads_in_sign_in_window
 * decide on those parts, and decode_form takes a query or a fragment.
 */
#include "src/lib/sign_in/sign_in_address.hpp"

#include <curl/curl.h>

#include <memory>

#include "src/lib/text/unicode_text.hpp"

namespace quilvane::sign_in {
namespace {

struct UrlHandle {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// An absent part and an empty one both give nothing. curl allocates the string, so it is copied
// into `out` before curl_free, which accepts null.
std::optional<std::string> part(CURLU* u, CURLUPart which) {
  char* value = nullptr;
  std::optional<std::string> out;
  if (curl_url_get(u, which, &value, 0) == CURLUE_OK && value && *value) out = value;
  curl_free(value);
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string form_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      // For "%2B" this is 2 * 16 + 11 = 43, the plus sign. Each escape yields one byte, so a UTF-8
      // character is put together over several rounds.
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

shell::Result<Address> parse_address(std::string_view url) {
  std::unique_ptr<CURLU, UrlHandle> u(curl_url());
  if (!u) return shell::fail("out of memory");
  // curl needs a terminated string, which a string_view does not promise.
  const std::string text(url);
  // The flag lets schemes that curl cannot transfer through, so the callers can refuse them with
  // their own texts.
  if (const CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
      rc != CURLUE_OK)
    return shell::fail(curl_url_strerror(rc));
  Address a;
  a.scheme = ascii_lower(part(u.get(), CURLUPART_SCHEME).value_or(""));
  a.host = ascii_lower(part(u.get(), CURLUPART_HOST).value_or(""));
  a.path = part(u.get(), CURLUPART_PATH).value_or("");
  a.query = part(u.get(), CURLUPART_QUERY);
  a.fragment = part(u.get(), CURLUPART_FRAGMENT);
  return a;
}

std::map<std::string, std::string> decode_form(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    // Without another "&" the pair already took the rest, so the text is emptied to end the loop.
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    // Decoding comes after the splitting, so an escaped "&" or "=" stays part of its field.
    fields.insert_or_assign(form_decoded(name), form_decoded(value));
  }
  return fields;
}

bool is_callback(const shell::Result<Address>& address, std::string_view host, std::string_view path) {
  // The address's host is in lower case, so `host` has to be given in lower case to match.
  return address && !address->host.empty() && address->host == host && address->path == path;
}

bool loads_in_sign_in_window(const Address& address, bool loopback_fixture) {
  if (address.scheme == "https") return !address.host.empty();
  return loopback_fixture && address.scheme == "http" && address.host == "127.0.0.1";
}

}  // namespace quilvane::sign_in
