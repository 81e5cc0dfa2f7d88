/*
 * Reads one named entry out of a zip archive held in memory, using libzip. The content is returned
 * as a copy that no longer depends on the package or on the archive handles.
 */
#include "shell/plugins/updater/package.hpp"

#include <memory>
#include <string>

#include <zip.h>

namespace shell::updater {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

Result<std::vector<std::uint8_t>> extract_program(std::span<const std::uint8_t> package, std::string_view name) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 means that libzip does not take over the buffer, so the package must stay alive until
  // the archive is closed.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  if (!source) {
    std::string cause = zip_error_strerror(&error);
    zip_error_fini(&error);
    return fail("install: the package is no zip archive", cause);
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    // A successful open hands the source to the archive; after a failed one it still belongs to
    // the caller.
    zip_source_free(source);
    std::string cause = zip_error_strerror(&error);
    zip_error_fini(&error);
    return fail("install: the package is no zip archive", cause);
  }
  zip_error_fini(&error);
  const std::string entry(name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive.get(), entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    return fail("install: the package holds no " + entry);
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), stat.index, 0));
  if (!file) return fail("install: reading " + entry + " from the package", zip_strerror(archive.get()));
  std::vector<std::uint8_t> bytes(stat.size);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
    // Zero before stat.size bytes have arrived means that the entry is shorter than declared, so
    // it counts as an error and not as a normal end.
    if (n <= 0)
      return fail("install: reading " + entry + " from the package",
                  n < 0 ? zip_file_strerror(file.get()) : "unexpected end");
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

}  // namespace shell::updater
