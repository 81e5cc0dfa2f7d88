#pragma once
// The HTTP plugin: the page's fetch carried by the shell's HTTP client. A request lives under a
// number (its rid) from `fetch` until its body has ended or it is cancelled; only the view that
// made it can use it.
//   fetch {method, url, headers?: [[name, value], ...], body?: base64, connectTimeout?: ms} -> rid
//       (the URL must lie in the call's URL scope)
//   fetch_send {rid} -> {status, statusText, url, redirected, headers: [[name, value], ...]}
//       answered as soon as the response's head has arrived; repeated names ("set-cookie") stay apart
//   fetch_read_body {rid, channel} -> null; then, to the calling view only, the event
//       "channel:<channel>" with {data: base64} for each piece as it arrives, and last {end: true}
//       or {error: text}
//   fetch_cancel {rid}, fetch_cancel_body {rid} -> null; the transfer stops wherever it is and its
//       channel gets nothing more
#include <memory>
#include <string_view>

#include "shell/core/plugin.hpp"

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
};

}  // namespace shell::http
