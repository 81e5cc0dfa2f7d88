// A day in the tray, shortened: two copies of the program, each signed in to the same service double
// holding 2,000 rarid (all in each copy's mirror) while one of them changes elsewhere every 3 s (its
// doorbell rings each time). One copy moves home -> to-do -> home -> archived -> home -> settings ->
// home with real clicks (WebDriver element clicks), cycle after cycle; the other stays on the home
// screen for the same time (the reference of the same run). Printed: the proportional set size of
// each process of both copies after cycle 10 and after the last cycle, and the ratios (targets: the
// moving copy's whole tree at the end within 1.1x of its value after cycle 10, and within 1.1x of the
// staying copy's).
// Run under a display (tools/bench.sh): soak_bench [cycles (100)] [least ms per move (1000)]. Each
// copy runs inside a session bus of its own, so the two never meet as one application.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "processes.hpp"
#include "service_double.hpp"
#include "sign_in_script.hpp"
#include "webdriver.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr int kRarid = 2'000;
constexpr int kSeedBatch = 1'000;
constexpr int kFirstMark = 10;
constexpr auto kChangeEvery = 3s;
constexpr double kTarget = 1.1;
constexpr const char* kUser = "alice";

std::string memo_content(int n, int round) {
  return "Memo " + std::to_string(n) + " #soak/" + std::to_string(n % 20) +
         "\n\nA line of prose, a [link](https://example.test/" + std::to_string(n) +
         ") and **bold** words.\n\n- [ ] task " + std::to_string(n) + " of round " + std::to_string(round);
}

json rarid(int from, int to, int round) {
  json out = json::array();
  for (int n = from; n < to; ++n)
    out.push_back({{"id", "soak-" + std::to_string(n)}, {"creator", kUser}, {"content", memo_content(n, round)}});
  return {{"rarid", out}};
}

// Thrown to end the run: the copies, the double and their processes are stopped on the way out.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const std::string& what) { throw Failure(what); }

// The screen's route: the program routes by the address's hash ("#/todo"), a page elsewhere by its path.
const char* const kRoute = "(location.hash.replace(/^#/, '').split('?')[0] || location.pathname)";

// Settles true once `condition` (an expression) holds, polled every 50 ms, else the failure.
std::string until(const std::string& condition) {
  return "const done = arguments[arguments.length - 1]; const limit = Date.now() + " +
         std::to_string(e2e::kPageWaitMs) + ";\nconst look = () => { if (" + condition +
         ") return done(true); if (Date.now() > limit) return done({error: " + json(condition).dump() +
         " + ' never held on ' + location.pathname}); setTimeout(look, 50); };\nlook();";
}

// Settles the number of rarid in the local mirror once its first download has ended, else 0.
const char* const kMirrored = R"js(
  const done = arguments[arguments.length - 1];
  const query = "SELECT count(*) AS n, (SELECT value FROM sync_state WHERE key LIKE 'initial_sync_done:%') AS done FROM memo";
  window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"})
    .then((db) => window.shellBridge.invoke("plugin:sql|select", {db, query, values: []}))
    .then((rows) => done(rows[0].done === "1" ? rows[0].n : 0), () => done(0));)js";

const std::string kOnHome = std::string(kRoute) + " === '/' && !!document.querySelector('.memo-list-row .memo-view')";

// One copy of the program, signed in, driven through a WebKitWebDriver of its own.
class Copy {
 public:
  Copy(const std::string& name, const e2e::ServiceDouble& service)
      : home_(fs::temp_directory_path() / ("soak-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(home_);
    fs::create_directories(home_);
    auto driver = e2e::WebDriver::start(
        home_, {{"QUILVANE_API_BASE_URL", service.url()}, {"QUILVANE_UPDATE_BASE_URL", service.update_url()}});
    if (!driver) fail(name + ": WebKitWebDriver: " + driver.error());
    driver_ = std::make_unique<e2e::WebDriver>(std::move(*driver));
    if (auto s = driver_->new_session(QUILVANE_PATH); !s) fail(name + ": start: " + s.error());
    auto signed_in = driver_->execute_async("const done = arguments[arguments.length - 1];\n" +
                                            e2e::password_sign_in_script(kUser, "alice-test-password"));
    if (!signed_in || *signed_in != "signed in")
      fail(name + ": sign-in: " + (signed_in ? signed_in->dump() : signed_in.error()));
    const bool mirrored = e2e::wait_until(
        [&] {
          auto n = driver_->execute_async(kMirrored);
          return n && n->is_number() && n->get<int>() >= kRarid;
        },
        300s);
    if (!mirrored) fail(name + ": the mirror never held the account's " + std::to_string(kRarid) + " rarid");
    wait(kOnHome);
    pid_ = program_pid();
  }
  ~Copy() {
    driver_.reset();
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  void wait(const std::string& condition) {
    auto held = driver_->execute_async(until(condition));
    if (!held || *held != true) fail("waiting: " + (held ? held->dump() : held.error()));
  }
  // Clicks the element `expression` names, as a user's pointer does, once it is there and nothing
  // lies over its middle (a menu or a screen still sliding in would take the click).
  void click(const std::string& expression) {
    wait("(() => { const e = " + expression +
         "; if (!e) return false; const r = e.getBoundingClientRect();"
         " const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);"
         " return !!hit && (hit === e || e.contains(hit)); })()");
    auto element = driver_->element("return " + expression + ";");
    if (!element) fail("click " + expression + ": " + element.error());
    if (auto clicked = driver_->click(*element); !clicked) fail("click " + expression + ": " + clicked.error());
  }
  void click_css(const std::string& css) { click("document.querySelector(" + json(css).dump() + ")"); }
  void account_menu(const std::string& item) {
    click_css(".sidebar-account-row .kit-menu-trigger");
    click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent.trim() === " +
          json(item).dump() + ")");
  }

  // PSS per process of the program's tree, by the process's name and id.
  std::map<std::string, double> pss() const {
    std::map<std::string, double> out;
    for (pid_t p : bench::process_tree(pid_)) {
      std::ifstream comm("/proc/" + std::to_string(p) + "/comm");
      std::string name;
      std::getline(comm, name);
      out[name + " " + std::to_string(p)] = bench::process_pss_mb(p);
    }
    return out;
  }

 private:
  // The program's UI process: the copy of QUILVANE_PATH whose HOME is this copy's.
  pid_t program_pid() const {
    const std::string wanted = "HOME=" + home_.string();
    for (const auto& e : fs::directory_iterator("/proc")) {
      const std::string n = e.path().filename();
      if (n.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code ec;
      if (fs::read_symlink(e.path() / "exe", ec) != fs::path(QUILVANE_PATH)) continue;
      std::ifstream environ(e.path() / "environ");
      for (std::string var; std::getline(environ, var, '\0');)
        if (var == wanted) return std::stoi(n);
    }
    fail("no program process with " + wanted);
  }

  fs::path home_;
  std::unique_ptr<e2e::WebDriver> driver_;
  pid_t pid_ = -1;
};

// One cycle of the moves, each one a click and a wait for what the screen it opens shows, at
// least `pace` apart.
void cycle(Copy& c, std::chrono::milliseconds pace) {
  auto move = [&](auto&& act, const std::string& shown) {
    const auto next = std::chrono::steady_clock::now() + pace;
    act();
    c.wait(shown);
    std::this_thread::sleep_until(next);
  };
  auto home = [&] { move([&] { c.click_css("#header-rarid"); }, kOnHome); };
  move([&] { c.click_css("#header-todo"); },
       "!!document.querySelector('.todo-row') && !document.querySelector('.todo-loading')");
  home();
  move([&] { c.account_menu("Recycle Bin"); },
       std::string(kRoute) + " === '/archived' && !!document.querySelector('.memo-list-empty, .memo-view')");
  home();
  move([&] { c.account_menu("Settings"); }, "!!document.querySelector('.layout-settings-panel .setting-section')");
  move([&] { c.click_css(".layout-settings-panel .kit-dialog-header button"); },
       "!document.querySelector('.layout-settings-panel') && " + kOnHome);
}

using Sample = std::map<std::string, double>;

double total(const Sample& s) {
  double sum = 0;
  for (const auto& [name, mb] : s) sum += mb;
  return sum;
}

void print(const char* who, const Sample& at10, const Sample& last, int cycles) {
  std::printf("  %s\n", who);
  Sample both = at10;
  both.insert(last.begin(), last.end());
  for (const auto& [process, mb] : both) {
    const double before = at10.contains(process) ? at10.at(process) : 0;
    const double after = last.contains(process) ? last.at(process) : 0;
    std::printf("    %-28s %8.1f MB -> %8.1f MB  %.2fx\n", process.c_str(), before, after, after / before);
  }
  std::printf("    %-22s %8.1f MB -> %8.1f MB  %.2fx (cycle %d -> %d)\n", "whole tree", total(at10), total(last),
              total(last) / total(at10), kFirstMark, cycles);
}

}  // namespace

int run(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::chrono::milliseconds pace(argc > 2 ? std::atoi(argv[2]) : 1000);
  if (cycles <= kFirstMark) fail("the cycles must be more than " + std::to_string(kFirstMark));

  auto service = e2e::ServiceDouble::start();
  if (!service) fail("service double: " + service.error());
  for (int from = 0; from < kRarid; from += kSeedBatch)
    if (auto seeded = service->control("seed", rarid(from, from + kSeedBatch, 0)); !seeded)
      fail("seed: " + seeded.error());
  Copy moving("moving", *service);
  Copy staying("staying", *service);

  // Changes from elsewhere: one memo of the first 50 rewritten, and the doorbells rung.
  std::jthread changes([&](std::stop_token stop) {
    for (int round = 1; !stop.stop_requested(); ++round) {
      std::this_thread::sleep_for(kChangeEvery);
      const int n = round % 50;
      (void)service->control("seed", rarid(n, n + 1, round));
      (void)service->control("ping");
    }
  });

  Sample moving10, staying10;
  for (int n = 1; n <= cycles; ++n) {
    cycle(moving, pace);
    if (n == kFirstMark) {
      moving10 = moving.pss();
      staying10 = staying.pss();
    }
  }
  const Sample moving_last = moving.pss();
  const Sample staying_last = staying.pss();
  changes.request_stop();

  std::printf(
      "soak: %d cycles of home -> to-do -> home -> archived -> home -> settings -> home (moves at least %lld ms apart) "
      "over %d rarid, one changing every %lld s; PSS per process\n",
      cycles, static_cast<long long>(pace.count()), kRarid, static_cast<long long>(kChangeEvery.count()));
  print("moving", moving10, moving_last, cycles);
  print("staying on the home screen (reference)", staying10, staying_last, cycles);
  const double growth = total(moving_last) / total(moving10);
  const double beside = total(moving_last) / total(staying_last);
  std::printf(
      "  moving whole tree: cycle %d / cycle %d %.2fx (target <= %.1fx: %s); beside staying %.2fx (target <= %.1fx: "
      "%s)\n",
      cycles, kFirstMark, growth, kTarget, growth <= kTarget ? "met" : "missed", beside, kTarget,
      beside <= kTarget ? "met" : "missed");
  return 0;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const Failure& e) {
    std::fprintf(stderr, "soak bench: %s\n", e.what());
    return 1;
  }
}
