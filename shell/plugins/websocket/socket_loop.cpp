/*
 * Runs client WebSockets on one private thread and hands their traffic to pages as events. The
 * public calls wrap their work in a job that run passes to the loop's context, so sockets_ and
 * next_ need no lock. A connection enters the map in adopt, passes frames through on_message to
 * deliver, and leaves through closed or forget_view. The map entry owns one reference to its
 * connection, and whoever erases the entry must see that this reference is dropped.
 */
#include "shell/plugins/websocket/socket_loop.hpp"

#include <future>
#include <memory>

#include <libsoup/soup.h>

#include "shell/core/app_handle.hpp"

namespace shell::websocket {
namespace {

using nlohmann::json;

struct PendingConnect {
  SocketLoop* loop;
  std::string webview, event;
  Responder done;
};

// Signal handlers get the id, not a pointer to the Socket, so a lookup after the entry is erased
// finds nothing instead of a dangling object.
struct HandlerData {
  SocketLoop* loop;
  std::uint64_t id;
};

void free_handler_data(gpointer data, GClosure*) { delete static_cast<HandlerData*>(data); }

// Drops our reference from an idle callback: never inside a signal of the connection itself.
void unref_later(GMainContext* context, SoupWebsocketConnection* conn) {
  GSource* idle = g_idle_source_new();
  g_source_set_callback(
      idle,
      [](gpointer c) {
        g_object_unref(c);
        return G_SOURCE_REMOVE;
      },
      conn, nullptr);
  g_source_attach(idle, context);
  g_source_unref(idle);
}

void on_message(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
  auto* h = static_cast<HandlerData*>(data);
  gsize size = 0;
  const auto* p = static_cast<const char*>(g_bytes_get_data(message, &size));
  json out;
  if (type == SOUP_WEBSOCKET_DATA_TEXT) {
    // Invalid UTF-8 is replaced first, because nlohmann::json by default throws when it serializes
    // a string that is not valid UTF-8. An empty message may have a null data pointer.
    gchar* valid = g_utf8_make_valid(p ? p : "", static_cast<gssize>(size));
    out = {{"type", "Text"}, {"data", valid}};
    g_free(valid);
  } else {
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    out = {{"type", "Binary"}, {"data", std::vector<std::uint8_t>(b, b + size)}};
  }
  h->loop->deliver(h->id, out);
}

void on_closed(SoupWebsocketConnection*, gpointer data) {
  auto* h = static_cast<HandlerData*>(data);
  h->loop->closed(h->id);
}

}  // namespace

SocketLoop::SocketLoop(AppHandle& app) : app_(app) {
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  std::promise<void> ready;
  thread_ = std::thread([this, &ready] {
    // libsoup delivers async results on the thread-default context, so this must come before the
    // session is used.
    g_main_context_push_thread_default(context_);
    session_ = soup_session_new();
    ready.set_value();
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
  // The thread borrows the local promise, so the constructor waits here; on return session_ is
  // set.
  ready.get_future().wait();
}

SocketLoop::~SocketLoop() {
  // Teardown runs as a job since the connections belong to the loop thread. Handlers go first so
  // that nothing is emitted, and join comes before the loop and context are released because the
  // thread still uses them.
  run([this] {
    for (auto& [id, s] : sockets_) {
      g_signal_handler_disconnect(s.conn, s.message_handler);
      g_signal_handler_disconnect(s.conn, s.closed_handler);
      g_object_unref(s.conn);
    }
    sockets_.clear();
    g_object_unref(session_);
    g_main_loop_quit(loop_);
  });
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void SocketLoop::run(std::move_only_function<void()> fn) {
  using Fn = std::move_only_function<void()>;
  // Called on the loop thread, the job runs at once; from another thread it is queued. The heap
  // object lets it outlive this call, and the destroy notify frees it.
  g_main_context_invoke_full(
      context_, G_PRIORITY_DEFAULT,
      [](gpointer d) -> gboolean {
        (*static_cast<Fn*>(d))();
        return G_SOURCE_REMOVE;
      },
      new Fn(std::move(fn)), [](gpointer d) { delete static_cast<Fn*>(d); });
}

void SocketLoop::connect(std::string webview, std::string url, std::string channel, TextMap headers, Responder done) {
  run([this, webview = std::move(webview), url = std::move(url), channel = std::move(channel),
       headers = std::move(headers), done = std::move(done)]() mutable {
    SoupMessage* msg = soup_message_new("GET", url.c_str());
    if (!msg) return done.reject("connect: invalid url");
    SoupMessageHeaders* request_headers = soup_message_get_request_headers(msg);
    for (const auto& [name, value] : headers) soup_message_headers_append(request_headers, name.c_str(), value.c_str());
    auto* pending = new PendingConnect{this, std::move(webview), "channel:" + channel, std::move(done)};
    // The callback owns pending from here on; its unique_ptr frees it on both the failure and the
    // success path.
    soup_session_websocket_connect_async(
        session_, msg, nullptr, nullptr, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<PendingConnect> p(static_cast<PendingConnect*>(data));
          GError* error = nullptr;
          SoupWebsocketConnection* conn = soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error);
          if (!conn) {
            std::string text = std::string("connect: ") + (error ? error->message : "failed");
            g_clear_error(&error);
            return p->done.reject(std::move(text));
          }
          p->loop->adopt(conn, std::move(p->webview), std::move(p->event), std::move(p->done));
        },
        pending);
    g_object_unref(msg);
  });
}

void SocketLoop::adopt(SoupWebsocketConnection* conn, std::string webview, std::string event, Responder done) {
  // Ids count up from 1 and are not reused, so a stale id cannot reach a newer socket.
  const std::uint64_t id = next_++;
  // Messages of any size the page's socket would take.
  soup_websocket_connection_set_max_incoming_payload_size(conn, 0);
  Socket& s = sockets_[id];
  s.webview = std::move(webview);
  s.event = std::move(event);
  s.conn = conn;
  s.message_handler = g_signal_connect_data(conn, "message", G_CALLBACK(on_message), new HandlerData{this, id},
                                            free_handler_data, GConnectFlags(0));
  s.closed_handler = g_signal_connect_data(conn, "closed", G_CALLBACK(on_closed), new HandlerData{this, id},
                                           free_handler_data, GConnectFlags(0));
  // Comes before control returns to the loop, so the id is answered ahead of the first delivered
  // frame.
  done.resolve(id);
}

void SocketLoop::send(std::string webview, std::uint64_t id, OutgoingMessage message, Responder done) {
  run([this, webview = std::move(webview), id, message = std::move(message), done = std::move(done)]() mutable {
    auto it = sockets_.find(id);
    // Another view's id gets the same answer as an unknown one, so a view cannot tell whether the
    // id exists.
    if (it == sockets_.end() || it->second.webview != webview) return done.reject("unknown connection");
    SoupWebsocketConnection* conn = it->second.conn;
    // A socket stays in the map between our Close and the closed signal; a send in that span ends
    // here.
    if (soup_websocket_connection_get_state(conn) != SOUP_WEBSOCKET_STATE_OPEN)
      return done.reject("send: the connection is not open");
    switch (message.kind) {
      case OutgoingMessage::Kind::text:
      case OutgoingMessage::Kind::binary: {
        const bool text = message.kind == OutgoingMessage::Kind::text;
        GBytes* bytes = text ? g_bytes_new(message.text.data(), message.text.size())
                             : g_bytes_new(message.bytes.data(), message.bytes.size());
        soup_websocket_connection_send_message(conn, text ? SOUP_WEBSOCKET_DATA_TEXT : SOUP_WEBSOCKET_DATA_BINARY,
                                               bytes);
        g_bytes_unref(bytes);
        break;
      }
      case OutgoingMessage::Kind::close:
        soup_websocket_connection_close(conn, message.code, message.text.empty() ? nullptr : message.text.c_str());
        break;
    }
    // Tells that the message was handed to libsoup, not that the peer has received it.
    done.resolve(nullptr);
  });
}

void SocketLoop::forget_view(std::string webview) {
  run([this, webview = std::move(webview)] {
    for (auto it = sockets_.begin(); it != sockets_.end();) {
      if (it->second.webview != webview) {
        ++it;
        continue;
      }
      Socket& s = it->second;
      // Both handlers go before the close starts, so the page gets no Close event. The entry is
      // erased below, and its reference passes to unref_later, at once or when the connection
      // closes.
      g_signal_handler_disconnect(s.conn, s.message_handler);
      g_signal_handler_disconnect(s.conn, s.closed_handler);
      if (soup_websocket_connection_get_state(s.conn) == SOUP_WEBSOCKET_STATE_OPEN) {
        // Kept until the closing handshake is over.
        g_signal_connect(s.conn, "closed", G_CALLBACK(+[](SoupWebsocketConnection* c, gpointer ctx) {
                           unref_later(static_cast<GMainContext*>(ctx), c);
                         }),
                         context_);
        soup_websocket_connection_close(s.conn, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, nullptr);
      } else {
        unref_later(context_, s.conn);
      }
      it = sockets_.erase(it);
    }
  });
}

void SocketLoop::deliver(std::uint64_t id, const json& message) {
  auto it = sockets_.find(id);
  if (it != sockets_.end()) app_.emit_to(it->second.webview, it->second.event, message);
}

void SocketLoop::closed(std::uint64_t id) {
  auto it = sockets_.find(id);
  if (it == sockets_.end()) return;
  // The entry is taken out before the event goes out, so a page that reacts to Close finds the id
  // unknown. The reference is dropped later because this runs inside the connection's own signal.
  Socket s = std::move(it->second);
  sockets_.erase(it);
  const char* reason = soup_websocket_connection_get_close_data(s.conn);
  app_.emit_to(
      s.webview, s.event,
      {{"type", "Close"},
       {"data", {{"code", soup_websocket_connection_get_close_code(s.conn)}, {"reason", reason ? reason : ""}}}});
  g_signal_handler_disconnect(s.conn, s.message_handler);
  g_signal_handler_disconnect(s.conn, s.closed_handler);
  unref_later(context_, s.conn);
}

}  // namespace shell::websocket
