/*
 * Decides whether a URL is covered by a grant's patterns. url_in_scope parses the URL once with
 * libcurl, then tests both the parsed parts and the original text against the allow entries and,
 * if one matches, the deny entries. Patterns with "://" use the parts, the others the text. An
 * empty allow list admits nothing.
 */
#include "shell/core/url_scope.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "shell/core/glob.hpp"

namespace shell {
namespace {

// '*' stands for any run of characters; everything else, '?' too, matches itself.
bool wildcard(std::string_view pattern, std::string_view text) {
  return glob_match(pattern, text, QuestionMark::Literal);
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct ParsedUrl {
  std::string scheme, host, port, path;
};

std::optional<ParsedUrl> parse(std::string_view url) {
  CURLU* h = curl_url();
  if (!h) return std::nullopt;
  std::optional<ParsedUrl> out;
  const std::string text(url);
  // The flag also admits schemes that libcurl itself cannot transfer; without it their URLs would
  // fail to parse and match no "://" pattern.
  if (curl_url_set(h, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    auto part = [&](CURLUPart which, unsigned flags) {
      char* v = nullptr;
      std::string s;
      if (curl_url_get(h, which, &v, flags) == CURLUE_OK && v) s = v;
      curl_free(v);
      return s;
    };
    out = ParsedUrl{lower(part(CURLUPART_SCHEME, 0)), lower(part(CURLUPART_HOST, 0)),
                    part(CURLUPART_PORT, CURLU_DEFAULT_PORT), part(CURLUPART_PATH, 0)};
  }
  curl_url_cleanup(h);
  return out;
}

bool matches(std::string_view pattern, std::string_view text, const std::optional<ParsedUrl>& parsed) {
  const auto sep = pattern.find("://");
  if (sep == std::string_view::npos) return wildcard(pattern, text);
  if (!parsed) return false;
  const ParsedUrl& url = *parsed;
  if (!wildcard(lower(pattern.substr(0, sep)), url.scheme)) return false;
  std::string_view rest = pattern.substr(sep + 3);
  const auto slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  std::string_view host = authority, port;
  const auto colon = authority.rfind(':');
  // In a bracketed IPv6 host such as [::1] the last colon is inside the brackets, and the ] after
  // it shows that no port follows. For "*:*" host and port both become "*".
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (!wildcard(lower(host), url.host)) return false;
  if (!port.empty() && !wildcard(port, url.port)) return false;
  return path.empty() || wildcard(path, url.path);
}

bool any_match(const std::vector<nlohmann::json>& entries, std::string_view text, const std::optional<ParsedUrl>& url) {
  return std::any_of(entries.begin(), entries.end(), [&](const nlohmann::json& e) {
    // The type checks come first because find needs an object here and get<std::string>() throws
    // on any other kind of value.
    if (!e.is_object()) return false;
    auto it = e.find("url");
    return it != e.end() && it->is_string() && matches(it->get<std::string>(), text, url);
  });
}

}  // namespace

bool url_in_scope(std::string_view url, const std::vector<nlohmann::json>& allow,
                  const std::vector<nlohmann::json>& deny) {
  const auto parsed = parse(url);
  return any_match(allow, url, parsed) && !any_match(deny, url, parsed);
}

std::string url_scope_refusal(std::string_view url) {
  return "url not allowed on the configured scope: " + std::string(url);
}

}  // namespace shell
