#pragma once
// The request body of an upload read straight from the staging file as it is sent: the form's
// head, the file's bytes, the form's tail. Reads go by offset, so a repeated body (a redirect)
// starts over; memory does not grow with the file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "shell/core/http_client.hpp"
#include "src/upload/multipart_form.hpp"

namespace quilvane {

class StagingReader {
 public:
  // "<cause>" when the file cannot be opened for reading.
  static shell::Result<std::shared_ptr<StagingReader>> open(const std::filesystem::path& path);
  ~StagingReader();
  StagingReader(const StagingReader&) = delete;
  StagingReader& operator=(const StagingReader&) = delete;

  std::optional<std::uint64_t> size() const;  // none when it cannot be read
  // The bytes at `offset`, at most `buffer.size()`; 0 at the end of the file.
  shell::Result<std::size_t> read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

 private:
  explicit StagingReader(int fd) : fd_(fd) {}
  int fd_;
};

// The body source of `form` around the file; its length is known when the file's size is.
shell::BodySource upload_body(MultipartForm form, std::shared_ptr<StagingReader> file);

}  // namespace quilvane
