/*
 * Converts window geometry to and from small JSON records and replaces their files. Both readers
 * first require a JSON object and then look up typed fields, so a single bad field turns the whole
 * record into nothing. They do not judge whether the numbers make a sensible window; callers use
 * is_valid for that. Writing is split: encode makes the text, and persist_staged stores it and
 * reports a failure on standard error instead of to its caller.
 */
#include "src/lib/windows/geometry_file.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "shell/core/folders.hpp"
#include "shell/core/json_file.hpp"
#include "shell/core/staged_file.hpp"

namespace quilvane {
namespace {

std::optional<nlohmann::json> read_json_object(const std::filesystem::path& file) {
  auto value = shell::read_json_file(file);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

// Whole numbers are accepted as well as fractions, so 10 reads as 10.0; the string "10" is
// refused.
std::optional<double> number_field(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<std::int32_t> int32_field(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  // The library counts unsigned values as integers too, so they are kept out here and compared in
  // their own type below. 3000000000 exceeds 2147483647 and gives nothing; 1.5 is neither kind and
  // gives nothing.
  if (it->is_number_integer() && !it->is_number_unsigned()) {
    const auto v = it->get<std::int64_t>();
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(v);
  } else if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(v);
  }
  return std::nullopt;
}

}  // namespace

bool is_valid(const Geometry& g) {
  return std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.width) && std::isfinite(g.height) && g.width > 0 &&
         g.height > 0;
}

double usable_scale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

std::optional<Geometry> read_geometry_file(const std::filesystem::path& file) {
  const auto o = read_json_object(file);
  if (!o) return std::nullopt;
  const auto x = number_field(*o, "x"), y = number_field(*o, "y");
  const auto w = number_field(*o, "width"), h = number_field(*o, "height");
  if (!x || !y || !w || !h) return std::nullopt;
  return Geometry{*x, *y, *w, *h};
}

std::optional<StoredPosition> read_position_file(const std::filesystem::path& file) {
  const auto o = read_json_object(file);
  if (!o) return std::nullopt;
  const auto x = int32_field(*o, "x"), y = int32_field(*o, "y");
  if (!x || !y) return std::nullopt;
  return StoredPosition{*x, *y};
}

std::string encode(const Geometry& g) {
  // ordered_json keeps insertion order; the plain json type would sort the keys and put "height"
  // first.
  nlohmann::ordered_json o;
  o["x"] = g.x;
  o["y"] = g.y;
  o["width"] = g.width;
  o["height"] = g.height;
  return o.dump();
}

std::string encode(const StoredPosition& p) {
  nlohmann::ordered_json o;
  o["x"] = p.x;
  o["y"] = p.y;
  return o.dump();
}

void persist_staged(shell::AppHandle& app, std::string_view name, std::string_view content, std::string_view warning) {
  const auto dir = shell::Folders::ensure(app.folders().local_data);
  // A folder that cannot be made passes its error on, so both failures end in the one warning
  // below.
  const shell::Result<void> written = dir ? shell::write_staged(*dir / name, content) : std::unexpected(dir.error());
  if (!written) std::fprintf(stderr, "%.*s%s\n", int(warning.size()), warning.data(), written.error().text.c_str());
}

}  // namespace quilvane
