/*
 * Presents a form's head, the staging file and the form's tail as one run of bytes addressed by
 * offset. The sender pulls pieces through a callback, which works out from the offset which of the
 * three parts to read. The callback's copies share one state that keeps the form and the open file
 * alive, and the file is closed when its last owner goes.
 */
#include "src/upload/upload_body.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "src/upload/staging_files.hpp"

namespace quilvane {

shell::Result<std::shared_ptr<StagingReader>> StagingReader::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return shell::fail(os_cause(errno));
  return std::shared_ptr<StagingReader>(new StagingReader(fd));
}

StagingReader::~StagingReader() { ::close(fd_); }

std::optional<std::uint64_t> StagingReader::size() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

shell::Result<std::size_t> StagingReader::read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
  for (;;) {
    // pread takes its own offset and leaves the descriptor's position alone, so an earlier read
    // never shifts a later one. A signal that interrupts the call only causes another try.
    const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return shell::fail("read upload file", os_cause(errno));
  }
}

shell::BodySource upload_body(MultipartForm form, std::shared_ptr<StagingReader> file) {
  // The size is taken before `file` is moved into the state below.
  const auto file_size = file->size();
  struct State {
    MultipartForm form;
    std::shared_ptr<StagingReader> file;
    std::optional<std::uint64_t> file_end;  // known up front, or found when the file runs out
  };
  auto state = std::make_shared<State>(State{std::move(form), std::move(file), file_size});
  std::optional<std::uint64_t> length;
  if (file_size) length = state->form.head.size() + *file_size + state->form.tail.size();

  auto copy = [](std::string_view text, std::uint64_t at, std::span<std::uint8_t> out) {
    // Needs `at` below the text's size, or the subtraction would wrap; both callers check this
    // first.
    const std::size_t n = std::min<std::uint64_t>(out.size(), text.size() - at);
    std::memcpy(out.data(), text.data() + at, n);
    return n;
  };
  return shell::BodySource{
      .length = length,
      .read = [state, copy](std::uint64_t offset, std::span<std::uint8_t> out) -> shell::Result<std::size_t> {
        const std::string& head = state->form.head;
        const std::string& tail = state->form.tail;
        if (offset < head.size()) return copy(head, offset, out);
        const std::uint64_t in_file = offset - head.size();
        // With a head of 100 bytes, a file of 50 and a tail of 20, offset 120 reads the file at 20
        // and gets at most 30 bytes, offset 150 starts the tail, and offset 170 answers 0.
        if (!state->file_end || in_file < *state->file_end) {
          auto n = state->file->read_at(
              in_file,
              state->file_end ? out.first(std::min<std::uint64_t>(out.size(), *state->file_end - in_file)) : out);
          if (!n || *n > 0) return n;
          state->file_end = in_file;
        }
        const std::uint64_t in_tail = in_file - *state->file_end;
        if (in_tail >= tail.size()) return std::size_t{0};
        return copy(tail, in_tail, out);
      }};
}

}  // namespace quilvane
