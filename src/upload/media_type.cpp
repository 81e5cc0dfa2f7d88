/*
 * Parses a media type into lower-cased names and values with their case kept, and writes it back
 * in one uniform form. A cursor holds the unread rest of the text and drops what each step
 * matches; the parser chains these steps and gives up with nullopt at the first thing that doesn't
 * fit.
 */
#include "src/upload/media_type.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace quilvane {
namespace {

// strchr also finds the terminating zero of its string, so without the test for 0 a NUL byte would
// pass as a token character.
bool is_token_char(unsigned char c) { return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c)); }

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct Cursor {
  std::string_view rest;
  void skip_space() {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  }
  // Can be empty, which callers treat as a missing token. The view points into the parsed text.
  std::string_view token() {
    std::size_t n = 0;
    while (n < rest.size() && is_token_char(rest[n])) ++n;
    const auto t = rest.substr(0, n);
    rest.remove_prefix(n);
    return t;
  }
  bool take(char c) {
    if (rest.empty() || rest.front() != c) return false;
    rest.remove_prefix(1);
    return true;
  }
  // Expects the opening quote to be taken already. A backslash makes the next character literal,
  // and text that ends before the closing quote gives nullopt.
  std::optional<std::string> quoted() {
    std::string out;
    while (!rest.empty()) {
      const char c = rest.front();
      rest.remove_prefix(1);
      if (c == '"') return out;
      if (c == '\\') {
        if (rest.empty()) return std::nullopt;
        out += rest.front();
        rest.remove_prefix(1);
      } else {
        out += c;
      }
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<std::string> MediaType::param(std::string_view name) const {
  // The first of several parameters with the same name wins.
  for (const auto& [n, v] : params)
    if (n == name) return v;
  return std::nullopt;
}

std::string MediaType::text() const {
  std::string out = type + "/" + subtype;
  for (const auto& [name, value] : params) {
    // An empty value is quoted, because the parser rejects a bare "x=".
    const bool token =
        !value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) { return is_token_char(c); });
    out += "; " + name + "=";
    if (token) {
      out += value;
      continue;
    }
    out += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::optional<MediaType> parse_media_type(std::string_view text) {
  Cursor in{text};
  in.skip_space();
  MediaType out;
  out.type = lower(in.token());
  if (out.type.empty() || !in.take('/')) return std::nullopt;
  out.subtype = lower(in.token());
  if (out.subtype.empty()) return std::nullopt;
  for (;;) {
    in.skip_space();
    // The text may end after the subtype or a value but not after ";", so "image/png;" fails below
    // on its empty name.
    if (in.rest.empty()) return out;
    if (!in.take(';')) return std::nullopt;
    in.skip_space();
    const std::string name = lower(in.token());
    if (name.empty() || !in.take('=')) return std::nullopt;
    std::optional<std::string> value;
    if (in.take('"')) value = in.quoted();
    else if (auto t = in.token(); !t.empty()) value = std::string(t);
    if (!value) return std::nullopt;
    out.params.emplace_back(name, std::move(*value));
  }
}

}  // namespace quilvane
