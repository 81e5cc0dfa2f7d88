/*
 * Decides whether a file path may be touched under a grant's allow and deny lists. admitted reads
 * the pattern out of an entry, matches expands "$APPDATA" and compares, and glob does the matching
 * by recursion on the remaining pattern and text. Nothing is stored between calls.
 */
#include "shell/plugins/fs/path_scope.hpp"

#include <string>

#include "shell/core/save_grants.hpp"

namespace shell::fs_scope {
namespace {

constexpr std::string_view kAppData = "$APPDATA";

bool glob(std::string_view p, std::string_view s) {
  if (p.empty()) return s.empty();
  // Tested before the single '*', which would otherwise take the first star and stop at a '/'.
  if (p.starts_with("**")) {
    for (std::size_t i = 0; i <= s.size(); ++i)
      if (glob(p.substr(2), s.substr(i))) return true;
    return false;
  }
  if (p[0] == '*') {
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (glob(p.substr(1), s.substr(i))) return true;
      if (i < s.size() && s[i] == '/') break;
    }
    return false;
  }
  if (s.empty()) return false;
  if (p[0] == '?') return s[0] != '/' && glob(p.substr(1), s.substr(1));
  return p[0] == s[0] && glob(p.substr(1), s.substr(1));
}

// Points into the entry without copying, so the result lives as long as the entry does.
const std::string* pattern_of(const nlohmann::json& entry) {
  if (!entry.is_object()) return nullptr;
  auto it = entry.find("path");
  return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

bool matches(std::string_view pattern, const std::filesystem::path& app_data, const std::filesystem::path& target) {
  const std::string text = target.string();
  if (!pattern.starts_with(kAppData)) return !pattern.starts_with('$') && glob(pattern, text);
  const std::string base = SaveGrants::resolve(app_data).string();
  if (base.empty() || !text.starts_with(base)) return false;
  return glob(pattern.substr(kAppData.size()), std::string_view(text).substr(base.size()));
}

bool admitted(const std::filesystem::path& target, const std::vector<nlohmann::json>& allow,
              const std::vector<nlohmann::json>& deny, const std::filesystem::path& app_data,
              const std::function<bool()>& save_granted) {
  // "**" also matches an empty text, so an empty target has to be refused before the patterns are
  // tried.
  if (target.empty()) return false;
  for (const auto& entry : deny)
    if (const auto* p = pattern_of(entry); p && matches(*p, app_data, target)) return false;
  bool broad = false;
  for (const auto& entry : allow) {
    const auto* p = pattern_of(entry);
    if (!p || !matches(*p, app_data, target)) continue;
    if (p->starts_with(kAppData)) return true;
    // Remembered rather than answered at once: a later "$APPDATA" entry may still admit the path
    // without asking for a grant.
    broad = true;
  }
  return broad && save_granted();
}

}  // namespace shell::fs_scope
