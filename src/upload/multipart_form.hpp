#pragma once
// The multipart/form-data framing of an upload around the staging file's bytes:
//   --B CRLF  Content-Disposition: form-data; name="file"; filename="..." CRLF
//   Content-Type: <type> CRLF CRLF  <file bytes> CRLF
//   [--B CRLF  Content-Disposition: form-data; name="voice_duration_seconds" CRLF CRLF <n> CRLF]
//   --B-- CRLF
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilvane {

struct MultipartForm {
  std::string boundary;
  std::string head;  // everything before the file's bytes
  std::string tail;  // everything after them
  std::string content_type() const { return "multipart/form-data; boundary=" + boundary; }
};

// Four random 64-bit numbers as 16 lower-case hex digits each, joined by "-".
std::string new_boundary();

// A quoted header parameter's content: backslash, double quote, CR and LF each get a backslash.
std::string escape_quoted(std::string_view text);

MultipartForm multipart_form(std::string boundary, std::string_view filename, std::string_view content_type,
                             std::optional<std::uint64_t> voice_duration_seconds);

}  // namespace quilvane
