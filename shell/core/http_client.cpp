/*
 * Runs HTTP requests on one background thread around a libcurl multi handle. Public calls only
 * queue an operation and wake that thread, which then does all the transfer work and runs the
 * callbacks. A transfer reports its head first and holds the body back until stream is called for
 * its id; then come the data chunks and the end. Cancelling drops a transfer without a closing
 * callback. Redirects are followed here rather than inside libcurl, so each hop is set up anew
 * with adjusted method and headers. fetch wraps all this into one blocking call.
 */
#include "shell/core/http_client.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

constexpr long kBufferSize = 512L * 1024;

void global_init() {
  static std::once_flag once;
  // libcurl needs its global initialisation before other use; call_once covers clients constructed
  // on several threads at once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool is_token(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    // strchr also finds the terminating NUL of its string, so a zero byte has to be excluded by
    // hand.
    return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
  });
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool has_header(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& h) { return iequals(h.name, name); });
}

void drop_header(HttpHeaders& headers, std::string_view name) {
  std::erase_if(headers, [&](const HttpHeader& h) { return iequals(h.name, name); });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// "scheme://host:port" with the default port filled in; empty for a text that does not parse.
struct UrlParts {
  std::string scheme, origin;
};
UrlParts url_parts(const std::string& url) {
  UrlParts out;
  CURLU* h = curl_url();
  if (h && curl_url_set(h, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(h, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      out.scheme = scheme;
      std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(), ::tolower);
      std::string lower_host = host;
      std::transform(lower_host.begin(), lower_host.end(), lower_host.begin(), ::tolower);
      out.origin = out.scheme + "://" + lower_host + ":" + port;
    }
    curl_free(scheme), curl_free(host), curl_free(port);
  }
  curl_url_cleanup(h);
  return out;
}

bool is_redirect_status(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::string> process_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// State of one request across all its redirect hops. libcurl holds raw pointers to this object and
// its error buffer, so it must stay at one address while a handle exists; the map therefore owns
// it through a unique_ptr.
struct Transfer {
  HttpClient::TransferId id = 0;
  HttpRequest request;
  HttpStream stream;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  curl_mime* mime = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  // The header block being received.
  long status = 0;
  std::string reason;
  HttpHeaders headers;
  bool has_location = false;
  bool redirecting = false;
  unsigned redirects = 0;
  bool head_sent = false;
  std::uint64_t body_offset = 0;    // of `request.body_source`
  std::optional<Error> body_error;  // a failed read of it
  bool streaming = false;           // the owner asked for the body
  bool paused = false;
  std::optional<Result<void>> finished;  // ended before the owner asked for the body

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  ~Transfer() { release(); }
  // The easy handle goes first because it still refers to the header list and the form. Nulling
  // the pointers lets this run again, as it does when a redirect is followed by destruction.
  void release() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    curl_slist_free_all(header_list);
    header_list = nullptr;
    curl_mime_free(mime);
    mime = nullptr;
  }
  // Moves the headers out, so it must run once per transfer; head_sent guards that. The URL
  // reported is that of the last hop, because redirect overwrites request.url.
  void deliver_head() {
    head_sent = true;
    stream.on_head(HttpHead{status, reason, request.url, redirects > 0, std::move(headers)});
  }
};

// libcurl calls this once per header line. A status line opens a block and a blank line closes it;
// only the closing line decides whether the block is interim, a redirect to follow, or the head
// for the owner.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.head_sent) return n;  // trailers
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // Clears what an earlier block of the same hop or a previous hop left behind, so that its
    // headers do not leak into the final head.
    t.status = 0, t.reason.clear(), t.headers.clear(), t.has_location = false, t.redirecting = false;
    const auto sp = line.find(' ');
    if (sp != std::string_view::npos) {
      const std::string_view rest = line.substr(sp + 1);
      // "HTTP/1.1 404 Not Found" leaves "404 Not Found" after the first space: three characters
      // give the status, and the text from index 4 the reason. A status line without a reason
      // leaves it empty.
      t.status = std::strtol(std::string(rest.substr(0, 3)).c_str(), nullptr, 10);
      if (rest.size() > 4) t.reason = std::string(trim(rest.substr(4)));
    }
    return n;
  }
  const std::string_view text = trim(line);
  if (text.empty()) {  // end of a header block
    // An interim 1xx block is skipped; the final block follows it.
    if (t.status >= 100 && t.status < 200) return n;
    // With max_redirects at 0, or without a Location header, a redirect status is passed to the
    // owner as an ordinary response.
    if (is_redirect_status(t.status) && t.has_location && t.request.max_redirects > 0) {
      t.redirecting = true;
      return n;
    }
    t.deliver_head();
    return n;
  }
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return n;
  HttpHeader h{std::string(trim(text.substr(0, colon))), std::string(trim(text.substr(colon + 1)))};
  if (iequals(h.name, "location")) t.has_location = true;
  t.headers.push_back(std::move(h));
  return n;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.redirecting) return n;  // the body of a redirect is dropped
  if (!t.head_sent) t.deliver_head();
  if (!t.streaming) {
    // On a pause libcurl keeps this chunk and delivers it again after the transfer is resumed, so
    // no bytes are lost.
    t.paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  t.stream.on_data(std::span(reinterpret_cast<const std::uint8_t*>(data), n));
  return n;
}

size_t on_read(char* buffer, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  auto n = t.request.body_source->read(t.body_offset, std::span(reinterpret_cast<std::uint8_t*>(buffer), size * count));
  if (!n) {
    // Kept aside because libcurl will only report that a callback aborted; done puts this cause
    // into the error instead.
    t.body_error = n.error();
    return CURL_READFUNC_ABORT;
  }
  t.body_offset += *n;
  return *n;
}

// libcurl rewinds the body when it has to send it again. As each read names its offset, moving
// body_offset is all that is needed.
int on_seek(void* user, curl_off_t offset, int origin) {
  if (origin != SEEK_SET || offset < 0) return CURL_SEEKFUNC_CANTSEEK;
  static_cast<Transfer*>(user)->body_offset = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

}  // namespace

Result<void> check_header(std::string_view name, std::string_view value) {
  if (!is_token(name)) return fail("invalid header name", name);
  // The explicit length 3 keeps the NUL in the set. A line break inside a value would start
  // another header line.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return fail("invalid header value", name);
  return {};
}

// Tries the scheme's own variable before all_proxy, and the lower-case spelling before the
// upper-case one. For "https" that is https_proxy, HTTPS_PROXY, all_proxy, ALL_PROXY. A variable
// set to an empty text counts as unset, so the search goes on.
ProxyChoice proxy_for(std::string_view scheme, const EnvLookup& env) {
  auto read = [&](std::string name) -> std::optional<std::string> {
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    if (auto v = env(name.c_str()); v && !v->empty()) return v;
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    if (auto v = env(name.c_str()); v && !v->empty()) return v;
    return std::nullopt;
  };
  ProxyChoice out;
  if (auto v = read(std::string(scheme) + "_proxy")) out.proxy = *v;
  else if (auto all = read("all_proxy")) out.proxy = *all;
  out.no_proxy = read("no_proxy");
  return out;
}

struct HttpClient::Impl {
  Options options;
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  bool jar_loaded = false;
  // Atomic because start takes ids on the callers' threads, while the transfers themselves belong
  // to the client's thread.
  std::atomic<TransferId> next_id{1};
  std::map<TransferId, std::unique_ptr<Transfer>> transfers;  // the client's thread only

  std::mutex mu;
  // Operations can own a unique_ptr, as the one posted by start does, which a copyable
  // std::function could not hold.
  std::deque<std::move_only_function<void()>> queue;
  bool stopping = false;
  std::thread thread;

  explicit Impl(Options o) : options(std::move(o)) {
    global_init();
    multi = curl_multi_init();
    share = curl_share_init();
    // No lock functions are installed on the share, so handles that use it may run on the client's
    // thread only.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    if (options.cookies && options.cookie_jar) {
      // Created 0600 before libcurl first writes it; libcurl keeps the mode when it replaces the file.
      const int fd = ::open(options.cookie_jar->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      // The mode given to open applies only to a new file; fchmod narrows a jar that already
      // existed.
      if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
      }
    }
    // Started last, since the loop uses the multi handle at once.
    thread = std::thread([this] { run(); });
  }

  // Joins the thread before touching its data, then frees handles before the multi handle and the
  // share they use. Queued operations and unfinished transfers are dropped without a callback. It
  // must not run inside a callback, as a thread cannot join itself.
  ~Impl() {
    {
      std::lock_guard lock(mu);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& [id, t] : transfers)
      if (t->easy) curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_share_cleanup(share);
  }

  void post(std::move_only_function<void()> op) {
    {
      std::lock_guard lock(mu);
      queue.push_back(std::move(op));
    }
    // A wakeup sent while the thread is not polling makes its next poll return at once, so the new
    // operation does not wait for the timeout.
    curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<std::move_only_function<void()>> ops;
      {
        std::lock_guard lock(mu);
        if (stopping) return;
        // Taking the whole queue lets the operations run without the lock; callbacks they trigger
        // can then post more work without deadlock.
        ops.swap(queue);
      }
      for (auto& op : ops) op();
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out because the message is no longer valid once done
        // removes the handle.
        CURL* easy = m->easy_handle;
        const CURLcode code = m->data.result;
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        if (t) done(*t, code);
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  void begin(std::unique_ptr<Transfer> t) {
    // Moving the unique_ptr into the map leaves the Transfer where it is, so this reference stays
    // valid until the erase.
    Transfer& ref = *t;
    transfers.emplace(t->id, std::move(t));
    if (auto ok = setup(ref); !ok) {
      ref.stream.on_head(std::unexpected(ok.error()));
      transfers.erase(ref.id);
    }
  }

  // Prepares the easy handle for the first request and again for each redirect hop. Every failure
  // returns before the handle joins the multi handle, so callers have nothing to remove from it.
  Result<void> setup(Transfer& t) {
    const HttpRequest& r = t.request;
    if (!is_token(r.method)) return fail("invalid method", r.method);
    for (const auto& h : r.headers)
      if (auto ok = check_header(h.name, h.value); !ok) return ok;
    const UrlParts parts = url_parts(r.url);
    CURL* e = t.easy = curl_easy_init();
    if (!e) return fail("send request", "out of memory");
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Applies to each hop, so a redirect to another scheme fails as well.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals, which do not mix with a threaded program.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    // HTTP/2 is offered over TLS only. The cast is needed because the variadic call expects a
    // long.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    if (options.compressed) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
    // Otherwise the proxy's reply to CONNECT would reach on_header and be taken for the server's
    // head.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (options.cookies) {
      // The share holds the one cookie list; a transfer without it keeps and sends no cookie.
      curl_easy_setopt(e, CURLOPT_SHARE, share);
      if (options.cookie_jar) {
        // Only the first transfer reads the file into the shared list; reading it again could put
        // older cookies over newer ones.
        if (!jar_loaded) curl_easy_setopt(e, CURLOPT_COOKIEFILE, options.cookie_jar->c_str());
        jar_loaded = true;
        curl_easy_setopt(e, CURLOPT_COOKIEJAR, options.cookie_jar->c_str());
      } else {
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
      }
    }
    const ProxyChoice proxy = proxy_for(parts.scheme, process_env);
    // Set on every request: with an empty string libcurl uses no proxy and does not look at the
    // environment itself.
    curl_easy_setopt(e, CURLOPT_PROXY, proxy.proxy.c_str());
    if (proxy.no_proxy) curl_easy_setopt(e, CURLOPT_NOPROXY, proxy.no_proxy->c_str());
    if (r.connect_timeout)
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connect_timeout->count()));

    // Stays false for a multipart form, whose Content-Type carries a boundary that libcurl has to
    // generate.
    bool sends_bytes = false;
    // A body given with GET or HEAD is not sent.
    if (r.method == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      if (r.body_source) {
        sends_bytes = true;
        // A 307 or 308 hop sends the same body again, so reading must restart at the beginning.
        t.body_offset = 0;
        t.body_error.reset();
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_READFUNCTION, on_read);
        curl_easy_setopt(e, CURLOPT_READDATA, &t);
        curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, on_seek);
        curl_easy_setopt(e, CURLOPT_SEEKDATA, &t);
        const auto& length = r.body_source->length;
        // The value -1 tells libcurl that the length is unknown.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, length ? static_cast<curl_off_t>(*length) : curl_off_t{-1});
      } else if (!r.form.empty()) {
        t.mime = curl_mime_init(e);
        for (const auto& p : r.form) {
          curl_mimepart* part = curl_mime_addpart(t.mime);
          curl_mime_name(part, p.name.c_str());
          curl_mime_data(part, reinterpret_cast<const char*>(p.data.data()), p.data.size());
          if (p.filename) curl_mime_filename(part, p.filename->c_str());
          if (p.content_type) curl_mime_type(part, p.content_type->c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
      } else {
        sends_bytes = true;
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // libcurl does not copy these bytes; they live in the Transfer's request and must stay
        // unchanged while the handle is active.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
      }
      // PUT, DELETE and the like use the POST set-up and only replace the verb.
      if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    for (const auto& h : r.headers) {
      // In a libcurl header list "Name:" without a value removes a header, while "Name;" sends it
      // with an empty value.
      const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
      t.header_list = curl_slist_append(t.header_list, line.c_str());
    }
    // No "Expect: 100-continue" round trip, and no made-up form content type for plain bytes.
    if (!has_header(r.headers, "expect")) t.header_list = curl_slist_append(t.header_list, "Expect:");
    if (sends_bytes && !has_header(r.headers, "content-type"))
      t.header_list = curl_slist_append(t.header_list, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.header_list);
    curl_multi_add_handle(multi, e);
    return {};
  }

  void done(Transfer& t, CURLcode code) {
    curl_multi_remove_handle(multi, t.easy);
    // end may destroy t, so each path returns straight after it. A failed body read is reported
    // ahead of libcurl's own text, since it is the actual cause.
    if (code != CURLE_OK && t.body_error) return end(t, fail("send request", t.body_error->text));
    if (code != CURLE_OK) return end(t, fail("send request", t.error[0] ? t.error : curl_easy_strerror(code)));
    if (t.redirecting) return redirect(t);
    if (!t.head_sent) t.deliver_head();
    end(t, {});
  }

  void redirect(Transfer& t) {
    // With max_redirects at 1 the first redirect is followed and a second one ends in this error.
    if (t.redirects >= t.request.max_redirects) return end(t, fail("send request", "too many redirects"));
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return end(t, fail("send request", "redirect without a location"));
    // Copied because the text belongs to the easy handle, which release frees below.
    const std::string next = location;
    HttpRequest& r = t.request;
    // A POST answered with 302 goes on as a GET without a body, while a PUT keeps method and body.
    // 307 and 308 change neither.
    if ((t.status == 303 && r.method != "HEAD") || ((t.status == 301 || t.status == 302) && r.method == "POST")) {
      r.method = "GET";
      r.body.clear();
      r.form.clear();
      r.body_source.reset();
      drop_header(r.headers, "content-type");
      drop_header(r.headers, "content-length");
    }
    // Credentials stay with their origin; a change of scheme or port alone, such as https to http
    // on the same host, also drops them.
    if (url_parts(r.url).origin != url_parts(next).origin) drop_header(r.headers, "authorization");
    r.url = next;
    ++t.redirects;
    t.redirecting = false;
    // setup creates a new handle and appends to header_list, so the previous hop's handle and list
    // must be gone first.
    t.release();
    std::memset(t.error, 0, sizeof t.error);
    if (auto ok = setup(t); !ok) end(t, std::unexpected(ok.error()));
  }

  // The transfer is over: its failure before the head goes to `on_head`; the body's end waits
  // until the owner asked for the body.
  void end(Transfer& t, Result<void> outcome) {
    if (!t.head_sent) {
      t.stream.on_head(std::unexpected(outcome ? Error{"send request: no response"} : outcome.error()));
      transfers.erase(t.id);
      return;
    }
    if (!t.streaming) {
      t.finished = std::move(outcome);
      return;
    }
    // Erasing destroys the Transfer together with its callbacks, so on_end is moved out first and
    // runs when the id is already gone.
    auto on_end = std::move(t.stream.on_end);
    transfers.erase(t.id);
    on_end(std::move(outcome));
  }

  void stream(TransferId id) {
    auto it = transfers.find(id);
    // An id that was cancelled or has ended is ignored.
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    t.streaming = true;
    if (t.finished) {
      auto outcome = std::move(*t.finished);
      t.finished.reset();
      return end(t, std::move(outcome));
    }
    if (t.paused) {
      // Both flags are set before resuming, because libcurl may call on_body from inside
      // curl_easy_pause.
      t.paused = false;
      curl_easy_pause(t.easy, CURLPAUSE_CONT);
    }
  }

  void cancel(TransferId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    // A finished transfer that waits for stream was already taken out by done; libcurl accepts a
    // second removal.
    if (it->second->easy) curl_multi_remove_handle(multi, it->second->easy);
    transfers.erase(it);
  }

  TransferId start(HttpRequest request, HttpStream stream, bool streaming) {
    auto t = std::make_unique<Transfer>();
    t->id = next_id++;
    t->request = std::move(request);
    t->stream = std::move(stream);
    t->streaming = streaming;
    const TransferId id = t->id;
    // Operations run in the order posted, so a stream or cancel issued with the returned id finds
    // its transfer registered. The head callback may run before this method returns.
    post([this, t = std::move(t)]() mutable { begin(std::move(t)); });
    return id;
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
HttpClient::~HttpClient() = default;

HttpClient::TransferId HttpClient::start(HttpRequest request, HttpStream stream) {
  return impl_->start(std::move(request), std::move(stream), false);
}

void HttpClient::stream(TransferId id) {
  impl_->post([this, id] { impl_->stream(id); });
}

// Queued even when called from a callback, so a transfer is not erased while libcurl is still
// working on it.
void HttpClient::cancel(TransferId id) {
  impl_->post([this, id] { impl_->cancel(id); });
}

// Must not be called from a callback: it would block the very thread that has to complete the
// request.
Result<HttpResponse> HttpClient::fetch(HttpRequest request) {
  struct Pending {
    HttpResponse response;
    std::promise<Result<HttpResponse>> done;
  };
  // Shared by the three callbacks. The promise is set once, since a failed head ends the transfer
  // without on_end.
  auto pending = std::make_shared<Pending>();
  auto answer = pending->done.get_future();
  impl_->start(std::move(request),
               HttpStream{
                   .on_head =
                       [pending](Result<HttpHead> head) {
                         if (!head) return pending->done.set_value(std::unexpected(head.error()));
                         pending->response.head = std::move(*head);
                       },
                   .on_data =
                       [pending](std::span<const std::uint8_t> bytes) {
                         pending->response.body.insert(pending->response.body.end(), bytes.begin(), bytes.end());
                       },
                   .on_end =
                       [pending](Result<void> outcome) {
                         if (!outcome) return pending->done.set_value(std::unexpected(outcome.error()));
                         pending->done.set_value(std::move(pending->response));
                       },
               },
               true);
  return answer.get();
}

}  // namespace shell
