#pragma once
// What a command answers: a JSON value, or a rejection carrying a JSON value (a plain text for
// almost every command, a {code, message} record for the clipper). Internal steps report Error.
#include <expected>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace shell {

struct Rejection {
  nlohmann::json value;
};

using Answer = std::expected<nlohmann::json, Rejection>;

// An internal failure: "step: cause" or one of the fixed sentences.
struct Error {
  std::string text;
};

template <class T>
using Result = std::expected<T, Error>;

inline std::unexpected<Rejection> reject(std::string text) {
  return std::unexpected(Rejection{nlohmann::json(std::move(text))});
}
inline std::unexpected<Error> fail(std::string text) { return std::unexpected(Error{std::move(text)}); }
// "step: cause"
inline std::unexpected<Error> fail(std::string_view step, std::string_view cause) {
  return std::unexpected(Error{std::string(step) + ": " + std::string(cause)});
}
inline Rejection to_rejection(const Error& e) { return Rejection{nlohmann::json(e.text)}; }

}  // namespace shell
