// Figures of the shared HTTP client, each beside a bare-socket reference measured in the same run
// against the same loopback server:
//   stream: 200 MB of response body, MB/s;
//   sse:    time from the server writing an event to the client holding it, median and p99.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "shell/core/http_client.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace {

using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;
using Clock = std::chrono::steady_clock;

// Decimal megabytes, to match `rate`, which divides by 1e6.
constexpr size_t kBulkBytes = 200u * 1000 * 1000;
constexpr int kEvents = 300;

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Answers "/bulk" with the large body and any other target with the event stream. A failed write
// ends the answer early.
void serve(const ServerRequest& req, ServerConnection& c) {
  if (req.target == "/bulk") {
    static const std::string block(1 << 20, 'q');
    c.write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
            std::to_string(kBulkBytes) + "\r\nConnection: close\r\n\r\n");
    // The last block is cut so that the total meets the Content-Length: 190 blocks of 1,048,576
    // bytes make 199,229,440, and the 191st carries the remaining 770,560.
    for (size_t sent = 0; sent < kBulkBytes; sent += block.size())
      if (!c.write(std::string_view(block).substr(0, std::min(block.size(), kBulkBytes - sent)))) return;
    return;
  }
  c.begin_chunked(200, {{"Content-Type", "text/event-stream"}});
  for (int i = 0; i < kEvents; ++i) {
    // The pause keeps events apart, so that one event's delay is not mainly time spent queued
    // behind the one before. 300 events therefore take at least 600 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The stamp is taken just before the write. Server and readers share one process and one
    // steady clock, so `take_events` can subtract it directly.
    if (!c.chunk("event: ping\ndata: " + std::to_string(now_ns()) + "\n\n")) return;
  }
  c.end_chunks();
}

// Starts on the first call, from whichever request comes first, and serves every benchmark until
// the program exits.
LoopbackServer& server() {
  static LoopbackServer s(serve);
  return s;
}

// Latencies of the events found in `text` (the part after the last complete one stays).
void take_events(std::string& text, std::vector<double>& latencies_us) {
  size_t at;
  // The search steps over whatever stands before the marker: the "event: ping" line, and on the
  // bare socket the response head as well.
  while ((at = text.find("data: ")) != std::string::npos) {
    const size_t end = text.find('\n', at);
    // A piece can end inside a stamp. Without the newline the digits may be incomplete, so the
    // text stays for the caller to append the next piece to.
    if (end == std::string::npos) return;
    // The 6 skips "data: ", and the parse stops at the newline found above.
    const std::int64_t stamp = std::strtoll(text.c_str() + at + 6, nullptr, 10);
    latencies_us.push_back(static_cast<double>(now_ns() - stamp) / 1000.0);
    // Removes the event up to its newline, so it is counted once. The blank line left behind is
    // skipped by the next search.
    text.erase(0, end + 1);
  }
}

// A bare socket: one GET, everything read until the server closes, handed to `on_bytes`.
template <class F>
void bare_get(const std::string& path, F on_bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(server().port()));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  // The read loop below ends only when `recv` returns zero or less, so the request asks the server
  // to close the connection after its answer.
  const std::string req = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ::send(fd, req.data(), req.size(), 0);
  std::vector<char> buf(512 * 1024);
  for (ssize_t n; (n = ::recv(fd, buf.data(), buf.size(), 0)) > 0;) on_bytes(buf.data(), static_cast<size_t>(n));
  ::close(fd);
}

// Streams one response through the client, handing every piece to `on_bytes`; waits for its end.
template <class F>
void client_get(shell::HttpClient& client, const std::string& path, F on_bytes) {
  // The callbacks capture these locals by reference, so this function must not return before
  // `finish` has run. Both a failed head and the end of the transfer, good or bad, call it;
  // callers who care about completeness count the bytes.
  std::mutex mu;
  std::condition_variable cv;
  bool over = false;
  auto finish = [&] {
    std::lock_guard lock(mu);
    over = true;
    // Notified with `mu` still held, so the waiter cannot return and destroy `cv` while this call
    // is using it.
    cv.notify_all();
  };
  shell::HttpClient::TransferId id = 0;
  std::mutex id_mu;
  // Held across `start`, because `on_head` may run on another thread before the returned id has
  // been stored. The callback takes the same mutex and so reads `id` only after the assignment.
  std::unique_lock id_lock(id_mu);
  id = client.start({.url = server().url(path)}, shell::HttpStream{
                                                     .on_head =
                                                         [&](shell::Result<shell::HttpHead> head) {
                                                           if (!head) return finish();
                                                           std::lock_guard wait_for_id(id_mu);
                                                           client.stream(id);
                                                         },
                                                     .on_data =
                                                         [&](std::span<const std::uint8_t> b) {
                                                           on_bytes(reinterpret_cast<const char*>(b.data()), b.size());
                                                         },
                                                     .on_end = [&](shell::Result<void>) { finish(); },
                                                 });
  // Must come before the wait: `on_head` would otherwise block on `id_mu`, the transfer could not
  // go on and `over` would never be set.
  id_lock.unlock();
  std::unique_lock lock(mu);
  cv.wait(lock, [&] { return over; });
}

// Filled by the benchmarks and read by `main` once they have run. The rates keep the fastest
// iteration; the latency lists gather every event.
struct Figures {
  double client_mb_s = 0, bare_mb_s = 0;
  std::vector<double> client_us, bare_us;
} figures;

// Decimal MB per second: 200,000,000 bytes in 0.1 s give 2000.
double rate(size_t bytes, Clock::duration d) {
  return static_cast<double>(bytes) / 1e6 / std::chrono::duration<double>(d).count();
}

void BM_StreamThroughClient(benchmark::State& state) {
  // Made outside the loop, so setting up the client is not part of the timed transfer.
  shell::HttpClient client;
  for (auto _ : state) {
    size_t got = 0;
    const auto start = Clock::now();
    client_get(client, "/bulk", [&](const char*, size_t n) { got += n; });
    figures.client_mb_s = std::max(figures.client_mb_s, rate(got, Clock::now() - start));
    // `client_get` does not report a failed transfer, so a wrong byte count is what reveals one.
    if (got != kBulkBytes) state.SkipWithError("short body");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBulkBytes));
}

void BM_StreamBareSocket(benchmark::State& state) {
  for (auto _ : state) {
    size_t got = 0;
    const auto start = Clock::now();
    // `got` includes the response head here, which is negligible beside 200 MB.
    bare_get("/bulk", [&](const char*, size_t n) { got += n; });
    figures.bare_mb_s = std::max(figures.bare_mb_s, rate(got, Clock::now() - start));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBulkBytes));
}

void BM_ServerSentEventThroughClient(benchmark::State& state) {
  shell::HttpClient client;
  for (auto _ : state) {
    // Lives across the pieces of one response, so an event split between two of them is completed
    // by the second.
    std::string text;
    client_get(client, "/events", [&](const char* p, size_t n) {
      text.append(p, n);
      take_events(text, figures.client_us);
    });
  }
}

void BM_ServerSentEventBareSocket(benchmark::State& state) {
  for (auto _ : state) {
    std::string text;
    bare_get("/events", [&](const char* p, size_t n) {
      text.append(p, n);
      take_events(text, figures.bare_us);
    });
  }
}

// Iteration counts are fixed because each pass is already long. Real time is used since much of
// the work happens outside the benchmark's own thread. One pass over the events already yields up
// to 300 samples.
BENCHMARK(BM_StreamThroughClient)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamBareSocket)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerSentEventThroughClient)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerSentEventBareSocket)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Picks an existing sample without interpolating: for 300 values, p = 0.5 takes index 150. The
  // `min` keeps p = 1 on the last element.
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  // Done before any client exists, so that proxy settings in the environment cannot divert the
  // loopback requests.
  for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(v);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark left out by a command-line filter leaves its figures at zero or empty, hence the
  // guards on the divisions here and below.
  std::printf("\nstream 200 MB: client %.0f MB/s, bare socket %.0f MB/s, client/bare %.2f\n", figures.client_mb_s,
              figures.bare_mb_s, figures.bare_mb_s > 0 ? figures.client_mb_s / figures.bare_mb_s : 0);
  const double c50 = percentile(figures.client_us, 0.5), b50 = percentile(figures.bare_us, 0.5);
  std::printf(
      "server-sent event, write to hand: client median %.0f us (p99 %.0f us), bare socket median %.0f us "
      "(p99 %.0f us), client/bare %.2f\n",
      c50, percentile(figures.client_us, 0.99), b50, percentile(figures.bare_us, 0.99), b50 > 0 ? c50 / b50 : 0);
  return 0;
}
