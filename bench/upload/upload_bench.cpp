// Figures of the chunked upload, each beside a reference measured in the same run:
//   pipeline:  100 MB as 1 MiB base64 chunk calls through the dispatcher, then the finish to the
//              service double's multipart endpoint (MB/s end to end);
//   reference: the same multipart body sent from memory to the same endpoint (MB/s);
//              with the chunk calls and the finish apart;
//   memory:    how far this process's resident memory rose above its start during the pipeline.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "shell/core/base64.hpp"
#include "shell/core/builder.hpp"
#include "shell/core/http_client.hpp"
#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/upload/multipart_form.hpp"
#include "src/upload/testing/service_double.hpp"
#include "src/upload/upload_sessions.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
// A decimal 100 MB cut into binary 1 MiB chunks leaves a short last chunk: 95 full chunks cover
// 99,614,720 bytes and the 96th carries the other 385,280.
constexpr std::size_t kFileBytes = 100u * 1000 * 1000;
constexpr std::size_t kChunk = 1048576;

// Reads the status file word by word: a key that isn't VmRSS has the rest of its line skipped, so
// the next word read is again a key. The value is in kB. A file that can't be opened or has no
// such key gives 0.
long rss_kb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "VmRSS:") return in >> value, value;
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

// Megabytes here are decimal, so 100,000,000 bytes in 0.5 s give 200 MB/s.
double mb_per_s(std::size_t bytes, Clock::duration d) {
  return static_cast<double>(bytes) / 1e6 / std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  quilvane::testing::ServiceDouble service;
  if (service.url().empty()) return std::fprintf(stderr, "upload bench: the service double did not start\n"), 1;
  const std::string token = service.sign_in("alice", "alice-test-password");
  const std::string url = service.url() + "/upload/attachment";

  shell::FakeApp app;
  shell::Builder builder;
  builder.manage(std::make_shared<quilvane::UploadSessions>()).invoke_handler(quilvane::app_invoke_handler);
  if (!app.assemble(std::move(builder))) return 1;

  // One patterned slice serves every chunk of both runs, and it is encoded once before the clock
  // starts, so encoding full chunks costs the pipeline nothing.
  std::vector<std::uint8_t> slice(kChunk);
  for (std::size_t i = 0; i < slice.size(); ++i) slice[i] = static_cast<std::uint8_t>(i * 31);
  const std::string encoded = shell::to_base64(slice);

  // Taken once the service, the app and the slice exist, so their memory belongs to the start and
  // not to the growth.
  const long start_kb = rss_kb();
  std::atomic<long> peak_kb{start_kb};
  std::atomic<bool> sampling{true};
  // This thread is the only writer of the peak, so a separate load and store lose no update. A
  // rise shorter than the 5 ms pause can go unseen.
  std::thread sampler([&] {
    while (sampling) {
      peak_kb = std::max(peak_kb.load(), rss_kb());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  const auto t0 = Clock::now();
  const std::string id = app.call("attachment_upload_begin")->get<std::string>();
  for (std::size_t at = 0; at < kFileBytes; at += kChunk) {
    const std::size_t n = std::min(kChunk, kFileBytes - at);
    // Only the short last chunk is encoded inside the timed loop, from the first n bytes of the
    // slice.
    const std::string data = n == kChunk ? encoded : shell::to_base64(std::span(slice).first(n));
    if (!app.call("attachment_upload_chunk", {{"uploadId", id}, {"data", data}})) return 1;
  }
  const auto chunks_done = Clock::now();
  const auto finished = app.call("attachment_upload_finish", {{"uploadId", id},
                                                              {"url", url},
                                                              {"filename", "bench.bin"},
                                                              {"contentType", "application/octet-stream"},
                                                              {"headers", {{"Authorization", "Bearer " + token}}}});
  // Read before the join, so the sampler's last sleep doesn't count as pipeline time.
  const auto pipeline = Clock::now() - t0;
  // Sampling ends before the reference builds its own 100 MB body, which would otherwise raise the
  // peak.
  sampling = false;
  sampler.join();
  // A failed call and an answer other than 200 both end the bench, since a rate for an upload that
  // didn't complete would mean nothing.
  if (!finished || (*finished)["status"] != 200) return std::fprintf(stderr, "upload bench: finish failed\n"), 1;

  // The reference: the same body from memory, one request.
  const auto form = quilvane::multipart_form(quilvane::new_boundary(), "bench.bin", "application/octet-stream", {});
  shell::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", form.content_type()}, {"Authorization", "Bearer " + token}};
  // The whole body is assembled before t1 is taken, so the reference times the request alone and
  // not the copying.
  request.body.reserve(form.head.size() + kFileBytes + form.tail.size());
  request.body.insert(request.body.end(), form.head.begin(), form.head.end());
  for (std::size_t at = 0; at < kFileBytes; at += kChunk)
    request.body.insert(request.body.end(), slice.begin(), slice.begin() + std::min(kChunk, kFileBytes - at));
  request.body.insert(request.body.end(), form.tail.begin(), form.tail.end());
  shell::HttpClient client;
  const auto t1 = Clock::now();
  const auto sent = client.fetch(std::move(request));
  const auto reference = Clock::now() - t1;
  if (!sent || sent->head.status != 200) return std::fprintf(stderr, "upload bench: reference failed\n"), 1;

  // Both rates divide the same byte count, which makes the ratio the reference time over the
  // pipeline time: 0.5 s against 0.4 s gives 200 / 250 = 0.80.
  const double p = mb_per_s(kFileBytes, pipeline), r = mb_per_s(kFileBytes, reference);
  std::printf("upload pipeline  %8.1f MB/s  (100 MB: begin, %zu chunks, finish)\n", p,
              (kFileBytes + kChunk - 1) / kChunk);
  std::printf("  chunk calls    %8.1f MB/s\n", mb_per_s(kFileBytes, chunks_done - t0));
  // Adding the pipeline's duration to t0 gives back the moment the finish returned; less
  // chunks_done, that leaves the finish alone.
  std::printf("  finish         %8.1f MB/s\n", mb_per_s(kFileBytes, t0 + pipeline - chunks_done));
  std::printf("reference        %8.1f MB/s  (same body from memory, one request)\n", r);
  std::printf("ratio            %8.2f       (pipeline / reference)\n", p / r);
  std::printf("resident growth  %8.1f MB    (peak over start during the pipeline)\n",
              static_cast<double>(peak_kb - start_kb) / 1024.0);
  return 0;
}
