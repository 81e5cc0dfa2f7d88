#pragma once
// The HTTP plugin: the page's fetch carried by the shell's HTTP client. A request lives under a
// number (its rid) from `fetch` until its body has ended or it is cancelled; only the view that
// made it can use it.
//   fetch {method, url, headers?: [[name, value], ...], body?: base64, connectTimeout?: ms} -> rid
//       (the URL must lie in the call's URL scope)
//   fetch_send {rid} -> {status, statusText, url, redirected, headers: [[name, value], ...]}
//       answered as soon as the response's head has arrived; repeated names ("set-cookie") stay apart
//   fetch_read_body {rid, channel} -> null once the body has ended, or the failure that broke it
//       off; the bytes go, as they arrive, to the calling view's request for the channel's path of
//       our own scheme (shell/core/body_pipes.hpp), which the body waits for; its reader going
//       away ends the transfer
//   fetch_cancel {rid}, fetch_cancel_body {rid} -> null; the transfer stops wherever it is and the
//       body's reader sees its end
#include <memory>
#include <string_view>

#include "shell/core/plugin.hpp"
#include "shell/core/subscription.hpp"

namespace shell::http {

class FetchTable;

class HttpPlugin : public Plugin {
 public:
  HttpPlugin();
  ~HttpPlugin() override;
  std::string_view name() const override { return "http"; }
  void init(PluginContext& ctx) override;

 private:
  std::shared_ptr<FetchTable> table_;
  Subscription window_events_;
};

}  // namespace shell::http
