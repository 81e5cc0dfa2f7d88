#pragma once
// The shell's one HTTP client (libcurl), shared by the HTTP plugin, the upload and the updater.
// HTTP/1.1 and HTTP/2 (over TLS); request bodies as bytes or multipart forms; response bodies
// streamed as they arrive; cancel at any point; one cookie jar for every transfer; proxies from
// the proxy variables in both cases; redirects followed here, dropping the "Authorization" header
// when a redirect leaves the request's origin.
// Every transfer runs on the client's own thread, and the callbacks of a transfer run there.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell {

class AppHandle;

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};
using HttpHeaders = std::vector<HttpHeader>;

struct FormPart {
  std::string name;
  std::vector<std::uint8_t> data;
  std::optional<std::string> filename;  // makes it a file part
  std::optional<std::string> content_type;
};

// A request body read as it is sent, in place of `body` and `form`: `read` copies the bytes from
// `offset` on into `buffer` and answers how many, 0 at the end. It runs on the client's thread and
// starts over from 0 when a redirect repeats the body. With a `length` the request declares it as
// Content-Length; without one the body goes out in chunks. A failed read ends the transfer with
// its error text.
struct BodySource {
  std::optional<std::uint64_t> length;
  std::function<Result<std::size_t>(std::uint64_t offset, std::span<std::uint8_t> buffer)> read;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::vector<std::uint8_t> body;
  std::vector<FormPart> form;             // sent as multipart/form-data when not empty; `body` is then unused
  std::optional<BodySource> body_source;  // when set, `body` and `form` are unused
  std::optional<std::chrono::milliseconds> connect_timeout;
  unsigned max_redirects = 20;
};

struct HttpHead {
  long status = 0;
  std::string status_text;
  std::string url;  // the URL that answered, after redirects
  bool redirected = false;
  HttpHeaders headers;  // as received; repeated names such as "set-cookie" stay separate entries
};

struct HttpResponse {
  HttpHead head;
  std::vector<std::uint8_t> body;
};

// The callbacks of one transfer. `on_head` comes once: with the final response's head as soon as
// its header block ends, or with the failure that ended the transfer before it. After a head, the
// body comes as `on_data` pieces (each as received) and then one `on_end`.
struct HttpStream {
  std::function<void(Result<HttpHead>)> on_head;
  std::function<void(std::span<const std::uint8_t>)> on_data;
  std::function<void(Result<void>)> on_end;
};

// Request header check: a name of token characters, a value without CR, LF or NUL.
// "invalid header name: <name>" or "invalid header value: <name>" (the value is never quoted).
Result<void> check_header(std::string_view name, std::string_view value);

// Which proxy a URL of `scheme` takes from the environment: "<scheme>_proxy", then "all_proxy",
// each in lower case first and then upper case (libcurl alone ignores "HTTP_PROXY"); and the
// exceptions of "no_proxy" / "NO_PROXY". Empty variables count as unset.
struct ProxyChoice {
  std::string proxy;                    // empty: connect directly
  std::optional<std::string> no_proxy;  // hosts that connect directly
  bool operator==(const ProxyChoice&) const = default;
};
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
ProxyChoice proxy_for(std::string_view scheme, const EnvLookup& env);

class HttpClient {
 public:
  using TransferId = std::uint64_t;
  struct Options {
    std::optional<std::filesystem::path> cookie_jar;  // kept 0600; in memory only when absent
    bool cookies = true;     // false: no cookie is kept or sent, "Set-Cookie" is ignored (and `cookie_jar` unused)
    bool compressed = true;  // false: no "Accept-Encoding" is sent and bodies arrive as the server sends them
  };

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();  // ends every transfer without further callbacks
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a transfer. Its body waits after the head until `stream` asks for it.
  TransferId start(HttpRequest request, HttpStream stream);
  void stream(TransferId id);
  // Stops the transfer wherever it is; no callback of it runs once this has been processed.
  void cancel(TransferId id);

  // Blocking: the whole response. Failures as `on_head` and `on_end` report them.
  Result<HttpResponse> fetch(HttpRequest request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The application's client, made on first use, with the cookie jar ".cookies" in the local data folder.
std::shared_ptr<HttpClient> app_http_client(AppHandle& app);

}  // namespace shell
