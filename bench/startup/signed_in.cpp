/*
 * Times a signed-in program by running scripts in its page through a WebDriver and pressing its
 * hotkey through X. start seeds the service double and spawns the driver; prepare must then
 * succeed once for a home before run_once measures there, because it leaves the account signed in
 * and the mirror filled. Both go through launch, attach and run, in that order. The programs share
 * one inspector address, so each has to end before the next is launched. Times from the page are
 * on the wall clock, marks and the hotkey on the monotonic one, and each is compared only with a
 * start read from its own clock.
 */
#include "signed_in.hpp"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "processes.hpp"
#include "screen.hpp"
#include "sign_in_script.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace bench {
namespace {

constexpr int kSeedBatch = 1'000;
constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-test-password";
constexpr const char* kQuickMemoKeys = "CommandOrControl+Shift+N";

// CLOCK_REALTIME in milliseconds: the clock of the page's performance.timeOrigin.
double wall_ms() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Settles {at, early}: the wall-clock time of the page's frame after the first memo card exists,
// and whether the card was there already when the script began.
const char* const kFirstCard = R"js(
  const card = () => document.querySelector(".memo-view");
  const early = !!card();
  const painted = () => requestAnimationFrame(() => setTimeout(() => done({at: performance.timeOrigin + performance.now(), early})));
  if (early) return painted();
  const watch = new MutationObserver(() => { if (card()) { watch.disconnect(); clearTimeout(limit); painted(); } });
  const limit = setTimeout(() => { watch.disconnect(); done({error: "no memo card within 90 s in " + location.href + ": " + document.body.innerText.slice(0, 300)}); }, 90000);
  watch.observe(document, {subtree: true, childList: true});)js";

// Settles "held" once the shell holds the page's access token (else the failure), then registers the
// quick-memo hotkey as the signed-in page does (a hotkey already held keeps its grab).
std::string quick_memo_ready_script() {
  // The appended part chains on the `held` promise of the token script. An answer other than
  // 'held' is passed on and skips the registration, and a rejected registration settles as its
  // error text, so the caller needs to compare with "held" alone.
  return e2e::shell_token_script() +
         "\nheld.then((answer) => answer !== 'held' ? done(answer) : window.shellBridge.invoke("
         "'sync_quick_memo_global_shortcut', {accelerator: '" +
         kQuickMemoKeys + "'}).then(() => done('held'), (e) => done(String(e))));";
}

// Settles the number of rarid in the local mirror, and whether the first download has ended (it
// stores its cursor and its flag after the last rarid: a program that quits before then downloads
// everything again at its next start).
const char* const kMirrorState = R"js(
  const query = "SELECT count(*) AS n, (SELECT value FROM sync_state WHERE key LIKE 'initial_sync_done:%') AS done FROM memo";
  window.shellBridge.invoke("plugin:sql|load", {db: "sqlite:quilvane-local.db"})
    .then((db) => window.shellBridge.invoke("plugin:sql|select", {db, query, values: []}))
    .then((rows) => done(rows[0]), (e) => done({error: String(e)}));)js";

// The exit call is not awaited: done settles at once, so the answer does not depend on a page that
// is about to go away.
const char* const kQuit = R"js(
  window.shellBridge.invoke("run_native_menu_action", {action: "exit-app"});
  done(null);)js";

// Ctrl+Shift+N through XTest, as a person's key press reaches the X server.
void press_quick_memo_keys(Display* d) {
  const KeyCode keys[] = {XKeysymToKeycode(d, XK_Control_L), XKeysymToKeycode(d, XK_Shift_L),
                          XKeysymToKeycode(d, XK_n)};
  // Pressed in order and released in reverse, so Control and Shift are down for both the press and
  // the release of N.
  for (KeyCode k : keys) XTestFakeKeyEvent(d, k, True, CurrentTime);
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) XTestFakeKeyEvent(d, *k, False, CurrentTime);
  // Xlib buffers requests; the flush sends the keys now instead of at the next round trip.
  XFlush(d);
}

// From 9,000 this yields bench-9000 to bench-9999; the second bound cuts the last batch short if
// the total is not a multiple of kSeedBatch.
json seed_batch(int from) {
  json rarid = json::array();
  for (int i = from; i < from + kSeedBatch && i < kMirrorRarid; ++i)
    rarid.push_back({{"id", "bench-" + std::to_string(i)},
                     {"creator", kUser},
                     {"content", "Bench memo " + std::to_string(i) +
                                     " #bench\n\nA line of text, so that the card has a body to lay out."}});
  return {{"rarid", rarid}};
}

// waitpid returns 0 while the child runs and its pid once it has ended, which also reaps it. After
// a true result the pid must no longer be signalled or waited for.
bool exited_within(pid_t pid, std::chrono::seconds limit) {
  return e2e::wait_until([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, limit);
}

}  // namespace

e2e::Outcome<std::unique_ptr<SignedInStarts>> SignedInStarts::start(const fs::path& logs) {
  auto service = e2e::ServiceDouble::start();
  if (!service) return std::unexpected(service.error());
  // 10,000 in batches of 1,000 makes ten requests; the first that fails ends the start.
  for (int from = 0; from < kMirrorRarid; from += kSeedBatch)
    if (auto seeded = service->control("seed", seed_batch(from)); !seeded)
      return std::unexpected("seed: " + seeded.error());
  // Chosen once and used twice: the driver targets this address, and launch gives it to every
  // program as WEBKIT_INSPECTOR_SERVER.
  const std::string inspector = "127.0.0.1:" + std::to_string(e2e::free_port());
  const int port = e2e::free_port();
  const pid_t driver = e2e::spawn(
      {"WebKitWebDriver", "--port=" + std::to_string(port), "--target=" + inspector, "--replace-on-new-session"}, {},
      (logs / "driver.log").string());
  if (driver < 0) return std::unexpected("WebKitWebDriver: could not start");
  return std::unique_ptr<SignedInStarts>(new SignedInStarts(std::move(*service), driver, port, inspector));
}

SignedInStarts::~SignedInStarts() {
  // The destructor's body runs before the members are destroyed, so the driver is gone before the
  // service double.
  if (driver_pid_ > 0) e2e::stop(driver_pid_);
}

pid_t SignedInStarts::launch(const std::string& binary, const fs::path& home, const fs::path& marks) {
  const pid_t pid = fork();
  // Only the parent gets past this branch, as exec_program does not return in the child.
  if (pid == 0)
    exec_program({binary, "--automation"}, home, marks,
                 {{"QUILVANE_API_BASE_URL", service_.url()},
                  {"QUILVANE_UPDATE_BASE_URL", service_.update_url()},
                  {"WEBKIT_INSPECTOR_SERVER", inspector_}});
  return pid;
}

e2e::Outcome<void> SignedInStarts::attach() {
  e2e::Outcome<void> session = std::unexpected("the program's inspector never answered");
  // Each try overwrites `session`, so after 60 s the caller gets the latest error instead of the
  // initial text.
  e2e::wait_until([&] { return (session = driver_.new_target_session()).has_value(); }, 60s);
  return session;
}

e2e::Outcome<json> SignedInStarts::run(const std::string& body) {
  // WebDriver passes an async script its callback as the last argument; naming it `done` here lets
  // each body settle through it.
  auto answer = driver_.execute_async("const done = arguments[arguments.length - 1];\n" + body);
  if (!answer) return answer;
  // A script reports its own failure by settling an object with "error"; here that becomes the
  // same kind of failure as one from the driver.
  if (answer->is_object() && answer->contains("error")) return std::unexpected((*answer)["error"].dump());
  return answer;
}

e2e::Outcome<void> SignedInStarts::prepare(const std::string& binary, const fs::path& home) {
  const pid_t pid = launch(binary, home, home / "prepare-marks.tsv");
  // Failures go through here so that the program does not outlive prepare and keep the inspector
  // address.
  auto fail = [pid](std::string what) -> e2e::Outcome<void> {
    stop(pid);
    return std::unexpected(std::move(what));
  };
  if (auto attached = attach(); !attached) return fail("prepare: " + attached.error());
  auto signed_in = run(e2e::password_sign_in_script(kUser, kPassword));
  if (!signed_in || *signed_in != "signed in")
    return fail("prepare: sign-in: " + (signed_in ? signed_in->dump() : signed_in.error()));
  std::string state = "no answer";
  const bool mirrored = e2e::wait_until(
      [&] {
        auto mirror = run(kMirrorState);
        state = mirror ? mirror->dump() : mirror.error();
        // Both conditions are needed: {"n":10000,"done":null} has all the rows but not yet the end
        // flag, so polling goes on. `state` keeps the last answer for the failure text.
        return mirror && mirror->value("n", 0) >= kMirrorRarid && mirror->value("done", json()) == "1";
      },
      300s);
  if (!mirrored)
    return fail("prepare: the mirror never held " + std::to_string(kMirrorRarid) +
                " rarid after its first download: " + state);
  (void)run(kQuit);
  // Success has already reaped the program, so stop is called only when the wait runs out.
  if (!exited_within(pid, 60s)) return fail("prepare: the program did not quit");
  return {};
}

SignedInSample SignedInStarts::run_once(Display* d, const std::string& binary, const fs::path& home) {
  const fs::path marks = home / "marks.tsv";
  // Marks left by an earlier start in this home must not be read as this one's.
  fs::remove(marks);
  SignedInSample s;
  // Both clocks are read just before the launch: with wall0 at 1,000 ms, a card at 1,850 gives
  // card_ms 850, while t0 serves the marks.
  const double wall0 = wall_ms();
  const std::int64_t t0 = now_ns();
  const pid_t pid = launch(binary, home, marks);
  const auto attached = attach();
  // A failed attach is turned into a failed card, so one branch stops the program for both.
  auto card = attached ? run(kFirstCard) : e2e::Outcome<json>(std::unexpected(attached.error()));
  if (!card) {
    s.failure = "first memo card: " + card.error();
    stop(pid);
    return s;
  }
  s.card_ms = (*card)["at"].get<double>() - wall0;
  s.card_early = (*card)["early"].get<bool>();
  std::this_thread::sleep_for(3s);  // let the page settle
  // Taken before the hotkey, so the quick-memo window adds nothing to this figure.
  s.pss = pss_mb(pid);

  if (auto ready = run(quick_memo_ready_script()); !ready || *ready != "held") {
    s.failure = "quick memo: " + (ready ? ready->dump() : ready.error());
  } else {
    // The window list and the screen image must both precede the key press: the first tells a new
    // window from an old one, the second tells its own pixels from what lay beneath.
    std::set<Window> before;
    for (const TopWindow& w : viewable_windows(d)) before.insert(w.id);
    const ScreenImage under(d);
    const std::int64_t pressed = now_ns();
    press_quick_memo_keys(d);
    const auto shown = wait_for_window(
        d, [&](const TopWindow& w) { return !before.contains(w.id) && painted_over(d, w, under); }, 30s);
    if (shown) s.quick_memo_ms = ms_since(pressed, *shown);
    else s.failure = "quick memo: no new window painted within 30 s of the hotkey";
  }
  // Also reached when the quick memo failed, so the card time, memory and phases survive with
  // `failure` set.
  for (const auto& [phase, t] : read_marks(marks)) s.phases[phase] = ms_since(t0, t);
  stop(pid);
  return s;
}

}  // namespace bench
