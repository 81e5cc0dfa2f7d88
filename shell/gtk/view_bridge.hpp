#pragma once
// The command channel and user scripts of one view that shows our pages. Each message's sender is
// the attached view: its window label and the origin of its current URI, never the message's word.
#include <functional>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "shell/core/call.hpp"
#include "shell/core/responder.hpp"

namespace shell::gtk {

using Dispatch = std::function<void(Call, Responder)>;

class ViewBridge {
 public:
  struct Labels {
    std::string window;
    std::string webview;
  };
  // `scripts` run at document start in the top frame of our own pages only.
  ViewBridge(std::string invoke_key, Labels labels, const std::vector<std::string>& scripts, Dispatch dispatch);
  ~ViewBridge();
  ViewBridge(const ViewBridge&) = delete;
  ViewBridge& operator=(const ViewBridge&) = delete;

  WebKitUserContentManager* content_manager() const { return manager_; }
  // The view whose messages this bridge answers (watched weakly).
  void attach(WebKitWebView* view);

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  void receive(JSCValue* message, WebKitScriptMessageReply* reply);

  std::string key_;
  Labels labels_;
  Dispatch dispatch_;
  WebKitUserContentManager* manager_ = nullptr;
  WebKitWebView* view_ = nullptr;
  gulong handler_ = 0;
};

}  // namespace shell::gtk
