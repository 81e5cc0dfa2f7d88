#pragma once
// Files outside the application's data folder that a page may write: exactly the paths that a save
// dialog of this process returned to that page's view. The dialog plugin records them, the
// file-system plugin reads them. A grant lasts until the view loads another page (a reload
// included) or its window is destroyed.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "shell/core/subscription.hpp"

namespace shell {

class AppHandle;
class WindowManager;

class SaveGrants {
 public:
  // Records `path` (made absolute, normalised, symlinks resolved) for `webview`.
  void grant(std::string_view webview, const std::filesystem::path& path);
  // True when `path`, resolved the same way, was granted to `webview`.
  bool granted(std::string_view webview, const std::filesystem::path& path) const;
  // Forgets every grant of `webview`.
  void drop(std::string_view webview);
  // Drops a view's grants when it loads another page or goes away, for as long as this lives.
  void follow(WindowManager& windows);

  // The same path form for grants and checks: absolute, normalised, every link resolved, a link
  // that points nowhere included; "" for a relative path or a loop of links.
  static std::filesystem::path resolve(const std::filesystem::path& path);

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::set<std::filesystem::path>, std::less<>> grants_;
  Subscription window_events_;
};

// The application's one SaveGrants: made, managed and tied to the window events (Navigated and
// Destroyed drop the view's grants) on the first call. Call it from plugin init.
std::shared_ptr<SaveGrants> save_grants(AppHandle& app);

}  // namespace shell
