#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: one thread per connection, one
// request per connection, the handler writes the answer by hand (whole, or chunk by chunk).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace shell::testing {

struct ServerRequest {
  std::string method;
  std::string target;  // as sent: a path, or an absolute URL when the server is asked as a proxy
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The first header of that name (any case), empty when absent.
  std::string header(std::string_view name) const;
};

class ServerConnection {
 public:
  explicit ServerConnection(int fd) : fd_(fd) {}
  // False once the peer has gone.
  bool write(std::string_view bytes);
  // A whole answer with a Content-Length.
  bool respond(int status, const std::vector<std::pair<std::string, std::string>>& headers, std::string_view body);
  // A chunked answer: the head, then chunks, then the last chunk.
  bool begin_chunked(int status, const std::vector<std::pair<std::string, std::string>>& headers);
  bool chunk(std::string_view bytes);
  bool end_chunks();

 private:
  int fd_;
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const ServerRequest&, ServerConnection&)>;
  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();  // stops accepting, cuts open connections, joins their threads
  int port() const { return port_; }
  std::string url(std::string_view path = "/") const;

 private:
  void accept_loop();
  void serve(int fd);

  Handler handler_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<int> open_fds_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace shell::testing
