// The web clipper: `clip_capture` of an article page served on loopback, called from the program's
// page, alternated with loading the same page in the bare view of the reference shell until its load
// has finished (WebDriver's navigation waits for it). The capture polls the page, so it adds at
// least one 0.7 s pause whenever the first probe comes before the page is ready.
// Run under a display (xvfb-run). Prints both medians, their ratio and their difference.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "driven_page.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace {

constexpr int kRounds = 9;

std::string article() {
  std::string body;
  for (int i = 0; i < 40; ++i) body += "<p>A paragraph of the clipped article, long enough to count as its text.</p>";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>bench article</title></head><body><article>" +
         body + "</article></body></html>";
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double millis(F run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::string page = article();
  shell::testing::LoopbackServer server([&](const shell::testing::ServerRequest&, shell::testing::ServerConnection& c) {
    c.respond(200, {{"Content-Type", "text/html; charset=utf-8"}}, page);
  });
  bench::DrivenPage program, reference;
  if (auto opened = program.open(QUILVANE_PATH, "window.shellBridge !== undefined"); !opened) {
    std::fprintf(stderr, "quilvane: %s\n", opened.error().c_str());
    return 1;
  }
  if (auto opened = reference.open(REFERENCE_PATH, "true"); !opened) {
    std::fprintf(stderr, "reference: %s\n", opened.error().c_str());
    return 1;
  }
  const std::string capture =
      "const done = arguments[arguments.length - 1];"
      "window.shellBridge.invoke('clip_capture', {url: arguments[0]}).then(v => done(v.title), e => done(e));";
  std::vector<double> captures, loads;
  for (int round = 0; round < kRounds; ++round) {
    const std::string url = server.url("/article?round=" + std::to_string(round));
    std::string failure;
    captures.push_back(millis([&] {
      auto got = program.driver().execute_async(capture, nlohmann::json::array({url}));
      if (!got || *got != "bench article") failure = got ? got->dump() : got.error();
    }));
    loads.push_back(millis([&] {
      if (auto loaded = reference.driver().navigate(url); !loaded) failure = loaded.error();
    }));
    if (!failure.empty()) {
      std::fprintf(stderr, "round %d: %s\n", round, failure.c_str());
      return 1;
    }
  }
  const double capture_ms = median(captures), load_ms = median(loads);
  std::printf("clip_capture of a loopback article (median of %d): %.1f ms\n", kRounds, capture_ms);
  std::printf("the same page loaded in a bare view (median of %d): %.1f ms\n", kRounds, load_ms);
  std::printf("ratio: %.2f, difference: %.1f ms\n", capture_ms / load_ms, capture_ms - load_ms);
  return 0;
}
