#pragma once
// The WebSocket plugin: client sockets for the pages, on libsoup. A socket lives under a number
// from `connect` until it has closed; only the view that opened it can use it, and only that view
// hears from it.
//   connect {url, channel, headers?: {name: value}} -> id
//       (a ws: or wss: URL; when the call carries URL scope entries, inside them)
//   send {id, message: {type: "Text", data: text} | {type: "Binary", data: [0-255, ...]}
//                    | {type: "Close", data?: {code, reason}}} -> null
//   to the calling view, the event "channel:<channel>" with {type: "Text", data: text},
//   {type: "Binary", data: [0-255, ...]} and, once, {type: "Close", data: {code, reason}}
// Sockets run on a GLib main context of the plugin's own, on one thread, whatever the backend's
// loop is.
#include <memory>
#include <string_view>

#include "shell/core/plugin.hpp"
#include "shell/core/subscription.hpp"

namespace shell::websocket {

class SocketLoop;

class WebSocketPlugin : public Plugin {
 public:
  WebSocketPlugin();
  ~WebSocketPlugin() override;
  std::string_view name() const override { return "websocket"; }
  void init(PluginContext& ctx) override;

 private:
  std::shared_ptr<SocketLoop> loop_;
  Subscription window_events_;
};

}  // namespace shell::websocket
