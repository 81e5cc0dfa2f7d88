/*
 * Builds the text that goes before and after a file's bytes in a multipart upload; the bytes
 * themselves never pass through here. The boundary is passed in, so a fixed one gives predictable
 * output.
 */
#include "src/upload/multipart_form.hpp"

#include <sodium.h>

#include <array>

#include <fmt/format.h>

namespace quilvane {

std::string new_boundary() {
  std::array<std::uint64_t, 4> n{};
  randombytes_buf(n.data(), sizeof n);
  return fmt::format("{:016x}-{:016x}-{:016x}-{:016x}", n[0], n[1], n[2], n[3]);
}

std::string escape_quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '"' || c == '\r' || c == '\n') out += '\\';
    out += c;
  }
  return out;
}

MultipartForm multipart_form(std::string boundary, std::string_view filename, std::string_view content_type,
                             std::optional<std::uint64_t> voice_duration_seconds) {
  MultipartForm form{std::move(boundary), {}, {}};
  // Refers to the member because the parameter has been moved from.
  const std::string& b = form.boundary;
  form.head = "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + escape_quoted(filename) +
              "\"\r\nContent-Type: " + std::string(content_type) + "\r\n\r\n";
  // This line break belongs to the delimiter that follows, not to the file's content.
  form.tail = "\r\n";
  // Tests for presence, not value, so a duration of 0 is still sent.
  if (voice_duration_seconds)
    form.tail += "--" + b + "\r\nContent-Disposition: form-data; name=\"voice_duration_seconds\"\r\n\r\n" +
                 std::to_string(*voice_duration_seconds) + "\r\n";
  form.tail += "--" + b + "--\r\n";
  return form;
}

}  // namespace quilvane
