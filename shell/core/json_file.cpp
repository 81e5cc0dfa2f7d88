/*
 * Loads a JSON file in two layers: the inner one tells a missing file, a failure and a parsed
 * value apart, and the public one turns a failure into a warning and no value.
 */
#include "shell/core/json_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/core/answer.hpp"
#include "shell/core/json_text.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;

Result<std::optional<nlohmann::json>> load(const fs::path& file) {
  const std::string step = "read " + file.string();
  std::error_code ec;
  const auto status = fs::status(file, ec);
  // Tested before `ec`, which may also be set for a missing file; the other order would warn about
  // it.
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return fail(step, ec.message());
  if (!fs::is_regular_file(status)) return fail(step, "not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(step, std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail(step, "input/output error");
  auto value = read_json(text.view());
  if (!value) return fail(step, value.error());
  return std::move(*value);
}

}  // namespace

std::optional<nlohmann::json> read_json_file(const fs::path& file) {
  auto loaded = load(file);
  if (loaded) return std::move(*loaded);
  std::fprintf(stderr, "[warn] %s\n", loaded.error().text.c_str());
  return std::nullopt;
}

}  // namespace shell
