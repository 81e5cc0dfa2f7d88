#include "shell/core/save_grants.hpp"

#include <optional>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"

namespace shell {

namespace {

namespace stdfs = std::filesystem;

// As many links as the system follows in one path before it gives up.
constexpr int kLinkHops = 40;

// The path the first dangling link in `resolved` stands for, or nothing when it holds none.
// `resolved` comes from weakly_canonical: its existing part holds no link, so the first component
// that is not there (following links) is where a dangling link can be.
std::optional<stdfs::path> through_dangling_link(const stdfs::path& resolved) {
  stdfs::path head;
  for (auto part = resolved.begin(); part != resolved.end(); ++part) {
    const stdfs::path next = head / *part;
    std::error_code ec;
    if (stdfs::exists(stdfs::status(next, ec))) {
      head = next;
      continue;
    }
    if (!stdfs::is_symlink(stdfs::symlink_status(next, ec))) return std::nullopt;
    const stdfs::path target = stdfs::read_symlink(next, ec);
    if (ec) return std::nullopt;
    stdfs::path through = target.is_absolute() ? target : head / target;
    for (++part; part != resolved.end(); ++part) through /= *part;
    return through;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path SaveGrants::resolve(const std::filesystem::path& path) {
  if (!path.is_absolute()) return {};
  stdfs::path current = path;
  for (int hop = 0; hop <= kLinkHops; ++hop) {
    std::error_code ec;
    auto resolved = stdfs::weakly_canonical(current, ec);
    if (ec) return current.lexically_normal();
    // weakly_canonical keeps a link that points nowhere as it is, which makes a path look inside
    // a folder when writing through it would create a file elsewhere: resolve it to its target.
    auto through = through_dangling_link(resolved);
    if (!through) return resolved;
    current = std::move(*through);
  }
  return {};  // a loop of links: no path at all
}

void SaveGrants::grant(std::string_view webview, const std::filesystem::path& path) {
  auto resolved = resolve(path);
  if (resolved.empty()) return;
  std::lock_guard lock(mu_);
  auto it = grants_.find(webview);
  if (it == grants_.end()) it = grants_.emplace(std::string(webview), std::set<std::filesystem::path>{}).first;
  it->second.insert(std::move(resolved));
}

bool SaveGrants::granted(std::string_view webview, const std::filesystem::path& path) const {
  auto resolved = resolve(path);
  if (resolved.empty()) return false;
  std::lock_guard lock(mu_);
  auto it = grants_.find(webview);
  return it != grants_.end() && it->second.contains(resolved);
}

void SaveGrants::follow(WindowManager& windows) {
  window_events_ = windows.on_event([this](const WindowEvent& e) {
    if (e.kind == WindowEventKind::Navigated || e.kind == WindowEventKind::Destroyed) drop(e.label);
    return false;
  });
}

void SaveGrants::drop(std::string_view webview) {
  std::lock_guard lock(mu_);
  if (auto it = grants_.find(webview); it != grants_.end()) grants_.erase(it);
}

std::shared_ptr<SaveGrants> save_grants(AppHandle& app) {
  if (auto existing = app.state_of<SaveGrants>()) return existing;
  auto grants = std::make_shared<SaveGrants>();
  app.state().manage<SaveGrants>(grants);
  grants->follow(app.windows());
  return grants;
}

}  // namespace shell
