#pragma once
// The one decoder of named command arguments. Its rejection texts are the ones every command
// shares: "invalid args `KEY` for command `NAME`: " followed by the cause.
//   auto url = args.required<std::string>("url");            // std::expected<std::string, Rejection>
//   auto lines = args.optional<std::uint64_t>("lines");      // std::expected<std::optional<...>, Rejection>
// Supported kinds: std::string (text), double (number), std::uint64_t (unsigned integer), bool,
// std::vector<std::uint8_t> (byte array: JSON integers 0-255), TextMap (object of strings),
// nlohmann::json (any value).
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/call.hpp"

namespace shell {

using TextMap = std::map<std::string, std::string>;

// How a JSON value reads as kind T. `read` answers the value, or the cause of the mismatch
// ("invalid type: integer `5`, expected a string").
template <class T>
struct ArgKind;

// The wording of a found value in a mismatch: "integer `5`", "string \"x\"", "null", "map".
std::string describe_found(const nlohmann::json& v);
// "invalid type: <found>, expected <expected>": the cause for a value of the wrong kind, shared by
// kinds defined outside this file (records read field by field).
std::string mismatch(const nlohmann::json& v, std::string_view expected);

class Args {
 public:
  Args(std::string_view command, const Call& call) : command_(command), call_(call) {}

  template <class T>
  std::expected<T, Rejection> required(std::string_view key) const {
    if (auto bad = bytes_payload(key)) return std::unexpected(*bad);
    const nlohmann::json* v = find(key);
    if (!v) return std::unexpected(missing(key));
    auto r = ArgKind<T>::read(*v);
    if (!r) return std::unexpected(invalid(key, r.error()));
    return std::move(*r);
  }

  template <class T>
  std::expected<std::optional<T>, Rejection> optional(std::string_view key) const {
    if (auto bad = bytes_payload(key)) return std::unexpected(*bad);
    const nlohmann::json* v = find(key);
    if (!v || v->is_null()) return std::optional<T>{};
    auto r = ArgKind<T>::read(*v);
    if (!r) return std::unexpected(invalid(key, r.error()));
    return std::optional<T>(std::move(*r));
  }

  std::string_view command() const { return command_; }

  // "invalid args `KEY` for command `NAME`: " + cause
  Rejection invalid(std::string_view key, std::string_view cause) const;

 private:
  const nlohmann::json* find(std::string_view key) const;
  Rejection missing(std::string_view key) const;
  std::optional<Rejection> bytes_payload(std::string_view key) const;

  std::string command_;
  const Call& call_;
};

template <>
struct ArgKind<std::string> {
  static std::expected<std::string, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<double> {
  static std::expected<double, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<std::uint64_t> {
  static std::expected<std::uint64_t, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<bool> {
  static std::expected<bool, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<std::vector<std::uint8_t>> {
  static std::expected<std::vector<std::uint8_t>, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<TextMap> {
  static std::expected<TextMap, std::string> read(const nlohmann::json& v);
};
template <>
struct ArgKind<nlohmann::json> {
  static std::expected<nlohmann::json, std::string> read(const nlohmann::json& v) { return v; }
};

}  // namespace shell
