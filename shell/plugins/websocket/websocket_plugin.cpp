/*
 * Checks the page's connect and send calls and passes the accepted ones to a SocketLoop, which
 * does the network work and answers later. On a refusal the Responder is answered here; otherwise
 * it is moved into the loop, so only one side answers. Window events feed forget_view, which ties
 * a socket's life to the page that opened it.
 */
#include "shell/plugins/websocket/websocket_plugin.hpp"

#include <algorithm>
#include <cctype>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/http_client.hpp"
#include "shell/core/url_scope.hpp"
#include "shell/core/window.hpp"
#include "shell/plugins/websocket/socket_loop.hpp"

namespace shell::websocket {
namespace {

using nlohmann::json;

bool is_socket_url(std::string_view url) {
  std::string head(url.substr(0, 6));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.starts_with("ws://") || head.starts_with("wss://");
}

// A refused URL is named without its query and fragment: access tokens travel there.
std::string without_query(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

// Grants carry no URL scope for sockets: then every ws: and wss: URL passes the deny entries' check.
bool admitted(std::string_view url, const Call& call) {
  if (!is_socket_url(url)) return false;
  static const std::vector<json> any = {{{"url", "*"}}};
  return url_in_scope(url, call.scope_allow.empty() ? any : call.scope_allow, call.scope_deny);
}

void connect(SocketLoop& loop, const Call& call, Responder& done) {
  Args args("connect", call);
  auto url = args.required<std::string>("url");
  if (!url) return done.answer(std::unexpected(url.error()));
  auto channel = args.required<std::string>("channel");
  if (!channel) return done.answer(std::unexpected(channel.error()));
  auto headers = args.optional<TextMap>("headers");
  if (!headers) return done.answer(std::unexpected(headers.error()));
  // The scope is checked before any header's name or value, and both before the loop gets the URL,
  // so a refused call opens no connection.
  if (!admitted(*url, call)) return done.reject(url_scope_refusal(without_query(*url)));
  // A missing headers argument is a success holding no value, unlike a malformed one, which is
  // refused above.
  TextMap extra = headers->value_or(TextMap{});
  for (const auto& [name, value] : extra)
    if (auto ok = check_header(name, value); !ok) return done.reject(ok.error().text);
  loop.connect(call.webview, std::move(*url), std::move(*channel), std::move(extra), std::move(done));
}

std::expected<OutgoingMessage, Rejection> read_message(const Args& args) {
  auto message = args.required<json>("message");
  if (!message) return std::unexpected(message.error());
  const json& m = *message;
  // contains must come before m["type"]: on a const json, operator[] with a missing key is
  // undefined behaviour.
  if (!m.is_object() || !m.contains("type") || !m["type"].is_string())
    return std::unexpected(args.invalid("message", "expected {type, data}"));
  const std::string type = m["type"];
  // Missing data becomes null, which Text refuses below and Close takes as code 1000 without a
  // reason.
  const json data = m.value("data", json());
  if (type == "Text") {
    if (!data.is_string()) return std::unexpected(args.invalid("message", "a Text message carries a text"));
    return OutgoingMessage{.kind = OutgoingMessage::Kind::text, .text = data.get<std::string>()};
  }
  if (type == "Binary") {
    auto bytes = ArgKind<std::vector<std::uint8_t>>::read(data);
    if (!bytes) return std::unexpected(args.invalid("message", bytes.error()));
    return OutgoingMessage{.kind = OutgoingMessage::Kind::binary, .bytes = std::move(*bytes)};
  }
  if (type == "Close") {
    OutgoingMessage close{.kind = OutgoingMessage::Kind::close};
    if (data.is_object()) {
      auto code = ArgKind<std::uint64_t>::read(data.value("code", json(1000)));
      // The limit also keeps the cast below in range: 4001 passes, 5000 is refused, and 4999 fits
      // an unsigned short.
      if (!code || *code > 4999) return std::unexpected(args.invalid("message", "a close code is a number up to 4999"));
      close.code = static_cast<unsigned short>(*code);
      const json reason = data.value("reason", json(""));
      if (!reason.is_string()) return std::unexpected(args.invalid("message", "a close reason is a text"));
      close.text = reason.get<std::string>();
    }
    return close;
  }
  return std::unexpected(args.invalid("message", "unknown message type `" + type + "`"));
}

void send(SocketLoop& loop, const Call& call, Responder& done) {
  Args args("send", call);
  auto id = args.required<std::uint64_t>("id");
  if (!id) return done.answer(std::unexpected(id.error()));
  // The message is read before the id is looked up, so a malformed message is reported even when
  // the id is unknown.
  auto message = read_message(args);
  if (!message) return done.answer(std::unexpected(message.error()));
  loop.send(call.webview, *id, std::move(*message), std::move(done));
}

}  // namespace

WebSocketPlugin::WebSocketPlugin() = default;
WebSocketPlugin::~WebSocketPlugin() = default;

void WebSocketPlugin::init(PluginContext& ctx) {
  AppHandle& app = ctx.app();
  loop_ = std::make_shared<SocketLoop>(app);
  auto loop = loop_;
  ctx.task("connect", [loop](Call call, AppHandle&, Responder done) { connect(*loop, call, done); });
  ctx.task("send", [loop](Call call, AppHandle&, Responder done) { send(*loop, call, done); });
  // A view that goes away, or loads another page, closes its sockets.
  std::weak_ptr<SocketLoop> weak = loop_;
  // The listener holds a weak pointer, so it does not keep the loop alive, while the two tasks
  // above share ownership.
  window_events_ = app.windows().on_event([weak](const WindowEvent& e) {
    if (e.kind == WindowEventKind::Destroyed || e.kind == WindowEventKind::Navigated)
      if (auto l = weak.lock()) l->forget_view(e.label);
    return false;
  });
}

}  // namespace shell::websocket
