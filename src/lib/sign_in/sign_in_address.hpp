#pragma once
// Addresses as the sign-in windows read them: an absolute URL's parts, its query or fragment as
// form fields, and whether a sign-in window may load it.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"

namespace quilvane::sign_in {

struct Address {
  std::string scheme;  // lower case
  std::string host;    // ASCII letters in lower case; empty when the URL has none
  std::string path;
  std::optional<std::string> query;     // after "?" and before "#", when present and not empty
  std::optional<std::string> fragment;  // after "#", when present and not empty
};

// The parts of an absolute URL, or the URL library's description of why it is none.
shell::Result<Address> parse_address(std::string_view url);

// application/x-www-form-urlencoded pairs by name: percent escapes decoded, "+" read as a blank, the
// last of a repeated name kept; a name without "=" has the empty value.
std::map<std::string, std::string> decode_form(std::string_view text);

// Whether `address` parsed and names `path` exactly on `host` (any scheme, port or user; a host
// of its own, never an empty one).
bool is_callback(const shell::Result<Address>& address, std::string_view host, std::string_view path);

// A sign-in window loads https addresses only; a build whose sign-in hosts are the loopback fixture
// server (`loopback_fixture`) also loads plain http on 127.0.0.1.
bool loads_in_sign_in_window(const Address& address, bool loopback_fixture);

}  // namespace quilvane::sign_in
