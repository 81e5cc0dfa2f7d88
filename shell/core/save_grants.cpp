#include "shell/core/save_grants.hpp"

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"

namespace shell {

std::filesystem::path SaveGrants::resolve(const std::filesystem::path& path) {
  if (!path.is_absolute()) return {};
  std::error_code ec;
  auto resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : resolved;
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

void SaveGrants::drop(std::string_view webview) {
  std::lock_guard lock(mu_);
  if (auto it = grants_.find(webview); it != grants_.end()) grants_.erase(it);
}

std::shared_ptr<SaveGrants> save_grants(AppHandle& app) {
  if (auto existing = app.state_of<SaveGrants>()) return existing;
  auto grants = std::make_shared<SaveGrants>();
  app.state().manage<SaveGrants>(grants);
  std::weak_ptr<SaveGrants> weak = grants;
  app.windows().on_event([weak](const WindowEvent& e) {
    if (e.kind != WindowEventKind::Navigated && e.kind != WindowEventKind::Destroyed) return false;
    if (auto g = weak.lock()) g->drop(e.label);
    return false;
  });
  return grants;
}

}  // namespace shell
