#pragma once
// The one web context every view shares: a fixed website-data folder (local storage persists
// across runs), the app:// scheme serving the asset store and the response bodies a view reads as
// they arrive, and, in automation mode, the session WebKitWebDriver drives.
#include <filesystem>
#include <functional>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/core/answer.hpp"
#include "shell/core/app_context.hpp"

namespace shell::gtk {

// The read end of the body `channel` names for the view asking (shell/core/body_pipes.hpp).
using ClaimBody = std::function<Result<int>(WebKitWebView* view, const std::string& channel)>;

class WebHost {
 public:
  struct Options {
    std::filesystem::path data_dir;   // website data: local storage, IndexedDB, cookies
    std::filesystem::path cache_dir;  // the web cache
    bool automation = false;
    ClaimBody claim_body;
  };
  // `automation_view` answers the view a new automation session drives (the main window's). `app`
  // is read only once views ask for assets or a session starts: it may still be filled in meanwhile.
  WebHost(const AppContext& app, Options options, std::function<WebKitWebView*()> automation_view);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  WebKitWebContext* context() const { return context_; }
  bool automation() const { return automation_; }

 private:
  static void on_asset_request(WebKitURISchemeRequest* request, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  const AppContext& app_;
  ClaimBody claim_body_;
  bool automation_;
  std::function<WebKitWebView*()> automation_view_;
  WebKitWebContext* context_ = nullptr;
  gulong automation_handler_ = 0;
  WebKitAutomationSession* session_ = nullptr;
  gulong session_handler_ = 0;
};

}  // namespace shell::gtk
