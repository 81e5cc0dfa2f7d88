/*
 * Turns script expressions into element references, acts on them through the WebDriver, and hands
 * back failures as assertion results that carry the page's state. Clicks, typing and file choosing
 * get their element from wait_for_element, which polls until it can be used; arrive then polls
 * inside the page for route and content and ends in healthy. Reading the page's error list empties
 * it, so an error is reported once, by the first healthy that reads it. SetUp has to sign in
 * before any step can find its elements. Key combinations the driver cannot hold go through
 * xdotool to main's X window instead.
 */
#include "journey.hpp"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "child_process.hpp"

namespace e2e {
namespace {

// Keeps the page's console errors, uncaught errors and unhandled rejections in a list the checks
// read and empty, and counts the view transitions running; installed once per document.
const char* const kCollectErrors = R"(
  if (!window.__journeyErrors) {
    const kept = (window.__journeyErrors = []);
    const text = (v) => (v instanceof Error ? v.stack || String(v) : typeof v === "object" ? JSON.stringify(v) : String(v));
    const error = console.error.bind(console);
    console.error = (...args) => { kept.push("console error: " + args.map(text).join(" ")); error(...args); };
    addEventListener("error", (e) => kept.push("uncaught error: " + (e.error ? text(e.error) : e.message)));
    addEventListener("unhandledrejection", (e) => kept.push("unhandled rejection: " + text(e.reason)));
    // The view transitions running: their pseudo-elements lie over the page and take the pointer.
    window.__journeyTransitions = 0;
    const start = document.startViewTransition?.bind(document);
    if (start)
      document.startViewTransition = (...args) => {
        const transition = start(...args);
        window.__journeyTransitions += 1;
        transition.finished.finally(() => (window.__journeyTransitions -= 1));
        return transition;
      };
  }
  return window.__journeyErrors.splice(0);)";

}  // namespace

void JourneyTest::SetUp() {
  SignedInTest::SetUp();
  // A skip or a fatal failure in the base returns only from the base's SetUp, so it has to be
  // asked for here before the driver is used.
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  // This first check also installs the error collector in the signed-in page.
  ASSERT_TRUE(healthy());
}

// A command the driver could not finish often means the program went down under it: it has gone
// once the driver answers, or a moment later.
std::string JourneyTest::gone_text() {
  // With the program still running this takes the full three seconds, so it is called only after a
  // command has failed.
  const bool gone = wait_until([&] { return !driver_->program_alive(); }, std::chrono::seconds(3));
  return gone ? " (the program is gone: it crashed or quit)" : "";
}

std::string JourneyTest::on_top(const std::string& element) {
  // An array of one object under the WebDriver standard's element key: the driver turns it back
  // into the DOM element, which the script gets as arguments[0].
  const nlohmann::json args = {{{"element-6066-11e4-a52e-4f735466cecf", element}}};
  auto top = driver_->execute(R"js(const r = arguments[0].getBoundingClientRect();
    const top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return top === arguments[0] || arguments[0].contains(top) ? "" : " (on top of it: " + (top ? top.outerHTML.slice(0, 300) : "nothing") + ")";)js",
                              args);
  // A script that fails gives no text, so the click's own error stays the one reported.
  return top && top->is_string() ? top->get<std::string>() : "";
}

// Polls an expression until it yields an element. A false or undefined result becomes null, and so
// does anything found while a view transition runs; a page without the collector has no counter,
// and undefined > 0 is false, so it is not held up.
Outcome<std::string> JourneyTest::wait_for_element(const std::string& expression, bool uncovered) {
  // Nothing lies over the middle of an element to be clicked (a list that has not laid out its rows
  // again yet, a menu closing); one out of view the driver brings into view itself.
  const std::string body = "const el = !(window.__journeyTransitions > 0) && (" + expression + R"js();
    if (!el || !uncovered) return el || null;
    const r = el.getBoundingClientRect();
    if (r.bottom < 0 || r.top > innerHeight || r.right < 0 || r.left > innerWidth) return el;
    const top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return !top || el.contains(top) ? el : null;)js";
  Outcome<std::string> found = std::unexpected("not looked for");
  wait_until(
      [&] {
        // The body reads `uncovered` as a script constant, so its declaration goes in front.
        found = driver_->element("const uncovered = " + std::string(uncovered ? "true" : "false") + ";\n" + body);
        return found.has_value() || !driver_->program_alive();
      },
      std::chrono::milliseconds(kPageWaitMs));
  // Asked before `found`: a dead program explains the failure better than the driver's last error,
  // and a reference found just before it died is of no use.
  if (!driver_->program_alive()) return std::unexpected("the program is gone (it crashed or quit)");
  if (!found) return std::unexpected(expression + ": " + found.error() + "\n" + page_summary());
  return found;
}

testing::AssertionResult JourneyTest::account_menu(const std::string& label) {
  if (auto opened = click("document.querySelector('.sidebar-account-row .kit-menu-trigger')"); !opened) return opened;
  // dump() writes the label as a quoted script string, so a quote or backslash in it cannot break
  // the expression. The click itself waits for the menu to draw the entry.
  return click("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => e.textContent.startsWith(" +
               nlohmann::json(label).dump() + "))");
}

testing::AssertionResult JourneyTest::click(const std::string& expression) {
  auto element = wait_for_element(expression);
  if (!element) return testing::AssertionFailure() << "click: " << element.error();
  if (auto clicked = driver_->click(*element); !clicked) {
    // The picture is taken first, since gone_text may wait for seconds and the page could change
    // meanwhile.
    screenshot("click-failed");
    return testing::AssertionFailure() << "click " << expression << ": " << clicked.error() << on_top(*element)
                                       << gone_text();
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult JourneyTest::type(const std::string& expression, const std::string& text) {
  auto element = wait_for_element(expression);
  if (!element) return testing::AssertionFailure() << "type: " << element.error();
  // The click gives the element the focus and sets the caret before any key is sent.
  if (auto clicked = driver_->click(*element); !clicked)
    return testing::AssertionFailure() << "type: focus " << expression << ": " << clicked.error() << gone_text();
  if (auto typed = driver_->type(*element, text); !typed)
    return testing::AssertionFailure() << "type into " << expression << ": " << typed.error();
  return testing::AssertionSuccess();
}

// Sends the paths as keys to the file input, which WebDriver takes as choosing those files. There
// is no click, which would open the system's chooser, so the input may be covered.
testing::AssertionResult JourneyTest::choose_files(const std::string& expression, const std::string& paths) {
  auto element = wait_for_element(expression, false);
  if (!element) return testing::AssertionFailure() << "choose files: " << element.error();
  if (auto chosen = driver_->type(*element, paths); !chosen)
    return testing::AssertionFailure() << "choose files in " << expression << ": " << chosen.error() << gone_text();
  return testing::AssertionSuccess();
}

testing::AssertionResult JourneyTest::press(const std::vector<std::string>& keys, const std::string& modifier) {
  if (auto pressed = driver_->press(keys, modifier); !pressed)
    return testing::AssertionFailure() << "press: " << pressed.error();
  return testing::AssertionSuccess();
}

testing::AssertionResult JourneyTest::write(const std::string& text) {
  std::vector<std::string> keys;
  // One key per byte: "ab" becomes "a", "b", while a UTF-8 character of several bytes would be
  // split into broken pieces.
  for (const char c : text) keys.emplace_back(1, c);
  return press(keys);
}

testing::AssertionResult JourneyTest::arrive(const Screen& screen, const std::string& shot) {
  // As a one-element array, dump() gives ["/"], which the script unpacks into `route` with its
  // quoting intact.
  const nlohmann::json wanted = {screen.route};
  const auto drawn = run("const [route] = " + wanted.dump() + ";\nconst until = Date.now() + " +
                         std::to_string(kPageWaitMs) + ";\nconst content = () => (" + screen.content + R"();
    const look = () => {
      const at = location.hash.replace(/^#/, "").split("?")[0] || "/";
      const el = content();
      const shown = !!el && el.getClientRects().length > 0 &&
        (el.innerText.trim() !== "" || el.childElementCount > 0 || /^(input|img|canvas|video|audio|svg)$/i.test(el.tagName));
      const there = route.endsWith("*") ? at.startsWith(route.slice(0, -1)) : at === route;
      if (there && shown) done("drawn");
      else if (Date.now() > until) done(!there ? "the address is " + location.hash : "the screen drew nothing of its own");
      else setTimeout(look, 20);
    };
    look();)");
  if (!driver_->program_alive())
    return testing::AssertionFailure() << screen.route << ": the program is gone (it crashed or quit)";
  if (drawn != "drawn") {
    screenshot("arrive-failed");
    return testing::AssertionFailure() << screen.route << ": " << drawn << "\n" << page_summary();
  }
  // Taken before the error check, so the picture exists even when that check fails.
  if (!shot.empty()) screenshot(shot);
  return healthy();
}

testing::AssertionResult JourneyTest::healthy() {
  if (!driver_->program_alive()) return testing::AssertionFailure() << "the program is gone (it crashed or quit)";
  // In a newly loaded document this call installs the collector and returns an empty list; errors
  // from before it are not seen.
  auto errors = driver_->execute(kCollectErrors);
  if (!errors) return testing::AssertionFailure() << "reading the page's errors: " << errors.error();
  if (!errors->empty()) return testing::AssertionFailure() << "the page reported errors: " << errors->dump(2);
  return testing::AssertionSuccess();
}

void JourneyTest::open_first_memo_window() {
  // The scripts below click without checking for null, so the trigger, and later the menu entry,
  // must be there first.
  ASSERT_EQ(wait_for(R"(!!document.querySelector('.memo-view[data-memo="rarid/alice-first"] .kit-menu-trigger'))"),
            true);
  run(R"(document.querySelector('.memo-view[data-memo="rarid/alice-first"] .kit-menu-trigger').click(); done(null);)");
  ASSERT_EQ(
      wait_for("[...document.querySelectorAll('[role=menuitem]')].some((e) => e.textContent === 'Open in new window')"),
      true);
  run(R"([...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Open in new window').click();
    done(null);)");
  // From here on scripts run in the new window, so the text looked for next is that window's own.
  ASSERT_TRUE(switch_to_view("#/note-window/alice-first"));
  ASSERT_EQ(wait_for("document.body.innerText.includes('First memo')"), true);
}

const std::string& JourneyTest::main_window() {
  // An id is kept once found; while it is empty, the next call searches again.
  if (main_window_.empty()) {
    std::istringstream ids(output_of("xdotool search --onlyvisible --name '^quilvane$' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
      const auto geometry = output_of("xdotool getwindowgeometry --shell " + id);
      const auto at = geometry.find("WIDTH=");
      // "WIDTH=" is six characters long and stoi stops at the line's end, so "WIDTH=1280" gives
      // 1280. Windows narrower than 400 are passed over, and of several that fit the last one
      // stays.
      if (at != std::string::npos && std::stoi(geometry.substr(at + 6)) >= 400) main_window_ = id;
    }
  }
  return main_window_;
}

void JourneyTest::keys(const std::string& keys) {
  // This call also fills main_window_, which the command below reads directly.
  ASSERT_FALSE(main_window().empty());
  // --sync waits for the window to have the focus before the keys go out. The names are separate
  // words of the command, so "ctrl+shift+n Escape" makes two presses.
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_window_ + " key --delay 30 " + keys).c_str()), 0);
}

}  // namespace e2e
