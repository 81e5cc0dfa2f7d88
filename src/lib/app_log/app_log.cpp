/*
 * Picks one log file from a folder and returns its last lines. The folder is scanned for the
 * largest candidate, which is then read in blocks; finished lines go through a Tail that filters
 * them and drops the oldest beyond the limit. The command wrapper supplies the folder and the line
 * count and turns an error into a rejection.
 */
#include "src/lib/app_log/app_log.hpp"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>

#include "src/lib/text/unicode_text.hpp"

namespace quilvane {
namespace fs = std::filesystem;
namespace {

bool has_log_extension(const fs::path& p) {
  const std::string name = p.filename().string();
  const auto dot = name.rfind('.');
  return dot != std::string::npos && dot != 0 && name.compare(dot + 1, std::string::npos, "log") == 0;
}

std::optional<fs::path> largest_log(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::optional<fs::path> best;
  std::uintmax_t best_size = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const auto& entry = *it;
    if (!has_log_extension(entry.path()) || !entry.is_regular_file(ec)) continue;
    const auto size = entry.file_size(ec);
    if (ec) continue;
    if (!best || size >= best_size) {
      best = entry.path();
      best_size = size;
    }
  }
  return best;
}

class Tail {
 public:
  explicit Tail(std::uint64_t keep) : keep_(keep) {}
  void add(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With a limit of 0 the size test below would hold for an empty deque and pop from it.
    if (keep_ == 0 || !is_valid_utf8(line)) return;
    if (lines_.size() == keep_) lines_.pop_front();
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> take() {
    return {std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end())};
  }

 private:
  std::uint64_t keep_;
  std::deque<std::string> lines_;
};

}  // namespace

shell::Result<std::vector<std::string>> read_recent_log_lines(const fs::path& folder, std::uint64_t lines) {
  const auto chosen = largest_log(folder);
  if (!chosen) return shell::fail("no .log file under " + folder.string());
  std::ifstream in(*chosen, std::ios::binary);
  if (!in) return shell::fail("open", std::strerror(errno));
  Tail tail(lines);
  std::string pending;
  char block[8192];
  // A last read that falls short of a full block fails, yet gcount still reports the bytes it got;
  // the next pass gets none and ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    std::string_view chunk(block, static_cast<std::size_t>(in.gcount()));
    for (auto nl = chunk.find('\n'); nl != std::string_view::npos; nl = chunk.find('\n')) {
      pending.append(chunk.substr(0, nl));
      tail.add(std::move(pending));
      // A moved-from string has an unspecified value, so it is reset before the next line.
      pending.clear();
      chunk.remove_prefix(nl + 1);
    }
    pending.append(chunk);
  }
  // Only text after the last line feed is left here, so a file ending in one yields no extra empty
  // line.
  if (!pending.empty()) tail.add(std::move(pending));
  return tail.take();
}

shell::Answer app_log_commands::read_recent_app_log(const Invocation& in) {
  auto lines = read_recent_log_lines(in.app.folders().local_data / "logs", in.args.get<std::uint64_t>("lines"));
  if (!lines) return std::unexpected(shell::to_rejection(lines.error()));
  return *lines;
}

}  // namespace quilvane
