/*
 * Decodes the reminders passed to `sync_reminders` from JSON and writes delivered events back as
 * JSON. The array reader at the end calls `read_request` for each element, which accepts an object
 * or a positional array and sends each value through `read_field`. Errors travel up as plain text,
 * and the first one ends the decoding. The blank test walks UTF-8 text one code point at a time.
 */
#include "plugins/quilvane-reminders/src/reminder_request.hpp"

#include <fmt/format.h>
#include <array>

namespace quilvane {
namespace {

using nlohmann::json;
using Cause = std::string;

// The order is part of the format: it gives the positions in the array form, the `index` cases of
// `read_field` and the order in which errors are found.
constexpr std::array<const char*, 6> kFields = {"id", "taskKey", "reminder", "title", "body", "atMs"};

std::expected<void, Cause> read_text(const json& v, std::string& out) {
  if (!v.is_string()) return std::unexpected(shell::mismatch(v, "a string"));
  out = v.get<std::string>();
  return {};
}

std::expected<void, Cause> read_field(std::size_t index, const json& v, ReminderRequest& r) {
  switch (index) {
    case 0:
      return read_text(v, r.id);
    case 1:
      return read_text(v, r.task_key);
    case 2:
      return read_text(v, r.reminder);
    case 3:
      return read_text(v, r.title);
    case 4:
      return read_text(v, r.body);
    // Index 5, `atMs`: integers are accepted as well as fractions and become doubles, so very
    // large ones are rounded.
    default:
      if (!v.is_number()) return std::unexpected(shell::mismatch(v, "f64"));
      r.at_ms = v.get<double>();
      return {};
  }
}

std::expected<ReminderRequest, Cause> read_request(const json& v) {
  ReminderRequest r;
  if (v.is_array()) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      // The length is checked at each step, not up front, so a wrong type in an early position is
      // reported before a missing later one.
      if (i >= v.size())
        return std::unexpected(
            fmt::format("invalid length {}, expected struct ReminderRequest with 6 elements", v.size()));
      if (auto read = read_field(i, v[i], r); !read) return std::unexpected(read.error());
    }
    if (v.size() > kFields.size())
      return std::unexpected(fmt::format("invalid length {}, expected fewer elements in array", v.size()));
    return r;
  }
  if (!v.is_object()) return std::unexpected(shell::mismatch(v, "struct ReminderRequest"));
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (auto it = v.find(kFields[i]); it != v.end())
      if (auto read = read_field(i, *it, r); !read) return std::unexpected(read.error());
  }
  // Runs after the type checks, so a present field of the wrong type wins over an absent one. An
  // explicit null counts as present and fails above.
  for (const char* field : kFields)
    if (!v.contains(field)) return std::unexpected(fmt::format("missing field `{}`", field));
  return r;
}

// The next code point of UTF-8 `s` at `i` (advancing `i`); a byte that starts no valid sequence
// reads as itself.
char32_t next_code_point(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // Also covers a sequence cut off by the end of the text, so the reads below stay in bounds and
  // `i` still moves on.
  if (len <= 1 || i + len > s.size()) return byte(i++);
  // Keeps the payload bits of the lead byte, then adds six per following byte. For E3 80 80, `len`
  // is 3 and the mask 0x0F, giving 3, then 0xC0, then 0x3000.
  char32_t cp = b & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += len;
  return cp;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_blank(const std::string& text) {
  for (std::size_t i = 0; i < text.size();)
    if (!is_white_space(next_code_point(text, i))) return false;
  return true;
}

json write_reminder_event(const ReminderEvent& event) {
  return json{{"id", event.id}, {"taskKey", event.task_key}, {"reminder", event.reminder}};
}

json write_pending_events(const std::vector<ReminderEvent>& fired, const std::vector<ReminderEvent>& tapped) {
  // Both keys start as empty arrays, so a list without events is written as `[]` and its key is
  // still there.
  json out = {{"fired", json::array()}, {"tapped", json::array()}};
  for (const auto& e : fired) out["fired"].push_back(write_reminder_event(e));
  for (const auto& e : tapped) out["tapped"].push_back(write_reminder_event(e));
  return out;
}

}  // namespace quilvane

std::expected<std::vector<quilvane::ReminderRequest>, std::string>
shell::ArgKind<std::vector<quilvane::ReminderRequest>>::read(const nlohmann::json& v) {
  if (!v.is_array()) return std::unexpected(shell::mismatch(v, "a sequence"));
  std::vector<quilvane::ReminderRequest> out;
  out.reserve(v.size());
  for (const auto& item : v) {
    auto r = quilvane::read_request(item);
    if (!r) return std::unexpected(r.error());
    out.push_back(std::move(*r));
  }
  return out;
}
