#pragma once
// The plugin's sockets and the thread that runs them: a GLib main context of its own with one
// SoupSession. Every libsoup object is touched on that thread only; commands hand their work
// over with `run`.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/args.hpp"
#include "shell/core/responder.hpp"

// GLib's and libsoup's own type names, declared here so that only socket_loop.cpp includes their headers.
// NOLINTBEGIN(bugprone-reserved-identifier)
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _SoupSession SoupSession;
typedef struct _SoupWebsocketConnection SoupWebsocketConnection;
// NOLINTEND(bugprone-reserved-identifier)

namespace shell {
class AppHandle;
}

namespace shell::websocket {

struct OutgoingMessage {
  enum class Kind { text, binary, close } kind;
  std::string text;                 // text, or the close reason
  std::vector<std::uint8_t> bytes;  // binary
  unsigned short code = 1000;       // close
};

class SocketLoop {
 public:
  explicit SocketLoop(AppHandle& app);
  ~SocketLoop();  // closes every socket without telling the pages, then ends the thread

  // Each answers through `done` from the loop's thread.
  void connect(std::string webview, std::string url, std::string channel, TextMap headers, Responder done);
  void send(std::string webview, std::uint64_t id, OutgoingMessage message, Responder done);
  // The view went away or left its page: its sockets close (1001) and tell it nothing more.
  void forget_view(std::string webview);

  struct Socket {
    std::string webview;
    std::string event;  // "channel:<id>"
    SoupWebsocketConnection* conn = nullptr;
    unsigned long message_handler = 0, closed_handler = 0;
  };
  // Loop thread only (the connect callback and the signal handlers).
  void adopt(SoupWebsocketConnection* conn, std::string webview, std::string event, Responder done);
  void deliver(std::uint64_t id, const nlohmann::json& message);
  void closed(std::uint64_t id);

 private:
  void run(std::move_only_function<void()> fn);

  AppHandle& app_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  SoupSession* session_ = nullptr;
  std::thread thread_;
  std::map<std::uint64_t, Socket> sockets_;  // loop thread only
  std::uint64_t next_ = 1;
};

}  // namespace shell::websocket
