/*
 * Decodes command arguments from JSON and words the rejection when one does not fit. Each ArgKind
 * read returns either the value or a bare cause, and Args::invalid wraps such a cause with the
 * argument and command names. Wrong types are reported through mismatch, while numbers of the
 * right type but out of range get an "invalid value" text.
 */
#include "shell/core/args.hpp"

#include <fmt/format.h>
#include <cmath>

namespace shell {
namespace {

std::string format_float(double d) {
  // Floats keep a fractional part in their wording: 3 reads "3.0", 2.5 reads "2.5".
  std::string s = fmt::format("{}", d);
  // The finite check keeps "inf" and "nan" from gaining ".0", and a text with an exponent, such as
  // "1e+20", is left alone.
  if (std::isfinite(d) && s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string describe_found(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return fmt::format("boolean `{}`", v.get<bool>());
    case nlohmann::json::value_t::number_unsigned:
      return fmt::format("integer `{}`", v.get<std::uint64_t>());
    case nlohmann::json::value_t::number_integer:
      return fmt::format("integer `{}`", v.get<std::int64_t>());
    case nlohmann::json::value_t::number_float:
      return fmt::format("floating point `{}`", format_float(v.get<double>()));
    case nlohmann::json::value_t::string:
      // Dumping the text as JSON adds the quotes and escapes what is inside, so a quote or line
      // break in the value cannot blur the message.
      return fmt::format("string {}", nlohmann::json(v.get<std::string>()).dump());
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string mismatch(const nlohmann::json& v, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", describe_found(v), expected);
}

// Null means the key is absent or the arguments are not an object. A key present with a JSON null
// gives a pointer to that null value instead. The pointer refers into the call's own arguments, so
// it must not outlive them.
const nlohmann::json* Args::find(std::string_view key) const {
  if (!call_.args.is_object()) return nullptr;
  auto it = call_.args.find(key);
  return it == call_.args.end() ? nullptr : &*it;
}

Rejection Args::invalid(std::string_view key, std::string_view cause) const {
  return Rejection{fmt::format("invalid args `{}` for command `{}`: {}", key, command_, cause)};
}

Rejection Args::missing(std::string_view key) const {
  return invalid(key, fmt::format("command {} missing required key {}", command_, key));
}

// An empty result means the call has no bytes payload and decoding by key can go on.
std::optional<Rejection> Args::bytes_payload(std::string_view key) const {
  if (!call_.raw) return std::nullopt;
  return invalid(
      key, fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", command_, key));
}

std::expected<std::string, std::string> ArgKind<std::string>::read(const nlohmann::json& v) {
  if (!v.is_string()) return std::unexpected(mismatch(v, "a string"));
  return v.get<std::string>();
}

std::expected<double, std::string> ArgKind<double>::read(const nlohmann::json& v) {
  // Integers count as numbers too, so 3 is accepted and read as 3.0.
  if (!v.is_number()) return std::unexpected(mismatch(v, "f64"));
  return v.get<double>();
}

std::expected<std::uint64_t, std::string> ArgKind<std::uint64_t>::read(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  // A JSON value built from a signed C++ integer is stored as signed even when it is not negative,
  // so 5 is accepted here and -1 refused. A float such as 2.0 is not converted; it falls to the
  // mismatch below.
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= 0) return static_cast<std::uint64_t>(i);
    return std::unexpected(fmt::format("invalid value: integer `{}`, expected u64", i));
  }
  return std::unexpected(mismatch(v, "u64"));
}

std::expected<bool, std::string> ArgKind<bool>::read(const nlohmann::json& v) {
  // There is no conversion: 1 and "true" are both refused.
  if (!v.is_boolean()) return std::unexpected(mismatch(v, "a boolean"));
  return v.get<bool>();
}

std::expected<std::vector<std::uint8_t>, std::string> ArgKind<std::vector<std::uint8_t>>::read(
    const nlohmann::json& v) {
  if (!v.is_array()) return std::unexpected(mismatch(v, "a sequence"));
  std::vector<std::uint8_t> out;
  out.reserve(v.size());
  for (const auto& b : v) {
    if (b.is_number_integer() || b.is_number_unsigned()) {
      const auto i = b.get<std::int64_t>();
      // 0 and 255 pass, 256 is refused. One bad element rejects the whole list, and the bytes
      // already read are dropped; an empty array gives an empty vector.
      if (i < 0 || i > 255) return std::unexpected(fmt::format("invalid value: integer `{}`, expected u8", i));
      out.push_back(static_cast<std::uint8_t>(i));
    } else {
      return std::unexpected(mismatch(b, "u8"));
    }
  }
  return out;
}

std::expected<TextMap, std::string> ArgKind<TextMap>::read(const nlohmann::json& v) {
  if (!v.is_object()) return std::unexpected(mismatch(v, "a map"));
  TextMap out;
  for (const auto& [k, val] : v.items()) {
    // One value that is not a text rejects the whole map. The cause describes the value but not
    // its key: {"a": 1} gives "invalid type: integer `1`, expected a string".
    if (!val.is_string()) return std::unexpected(mismatch(val, "a string"));
    out.emplace(k, val.get<std::string>());
  }
  return out;
}

}  // namespace shell
