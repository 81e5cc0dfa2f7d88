// The real program through a short outage of the service alone: its API fails while its doorbell
// stream stays open, which is how a restarting backend or a proxy error looks. A memo is written and
// another edited with real input in the composer, the other device changes a third; the outage ends
// and nothing is touched: within 10 s every change is where it belongs, with no focus or visibility
// change, no memo twice, and a mirror that passes its integrity check.
#include <stdio.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string method_path(const std::string& method) { return "/lumbrel.api.v1.MemoService/" + method; }

// A fault of the double on the path, with more fields.
nlohmann::json fault_on(const std::string& method, nlohmann::json fields) {
  fields["path"] = method_path(method);
  return fields;
}

struct Outage {
  const char* name;  // its rarid are "edit-" and "phone-" followed by it
  std::vector<nlohmann::json> faults;
  // The call whose failure ends the cycle after the last local change.
  std::string last_failed;
};

const std::array<Outage, 3> kOutages{{
    {"unavailable",
     {fault_on("CreateMemo", {{"code", "unavailable"}}), fault_on("UpdateMemo", {{"code", "unavailable"}})},
     method_path("UpdateMemo")},
    {"bad-gateway",
     {fault_on("ListRarid", {{"status", 500}}), fault_on("SyncRarid", {{"status", 502}})},
     method_path("SyncRarid")},
    {"html-page",
     {fault_on("SyncRarid", {{"status", 200},
                             {"type", "text/html; charset=utf-8"},
                             {"body", "<html><body><h1>502 Bad Gateway</h1></body></html>"}})},
     method_path("SyncRarid")},
}};

class SyncRetryQuilvane : public SignedInTest {
 protected:
  SyncRetryQuilvane() : SignedInTest(QUILVANE_PATH) {}

  template <typename Condition>
  static bool holds_by(Clock::time_point until, Condition condition) {
    while (Clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return condition();
  }

  static std::string shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 256> chunk{};
      while (fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
      pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  void xdotool(const std::string& args) const { shell("timeout 30 xdotool " + args + " 2>&1"); }

  // Clicks, through the X server, the middle of the first element the script expression gives.
  void click(const std::string& element) {
    ASSERT_EQ(wait_for("!!(" + element + ")"), true) << "nothing to click: " << element;
    const auto at = run("const e = " + element + R"(;
      e.scrollIntoView({block: "center"});
      const r = e.getBoundingClientRect();
      done([Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]);)");
    ASSERT_TRUE(at.is_array()) << at.dump();
    xdotool("mousemove --window " + window_ + " " + at[0].dump() + " " + at[1].dump() + " click 1");
  }
  void type(const std::string& text) { xdotool("type --delay 15 --window " + window_ + " '" + text + "'"); }

  std::string card(const std::string& name) { return ".memo-view[data-memo=\"" + name + "\"]"; }
  // The page's value of the expression now, without waiting.
  nlohmann::json now_in_page(const std::string& expression) { return run("done(" + expression + ");"); }
  static std::string query(const std::string& selector) {
    return "document.querySelector(" + nlohmann::json(selector).dump() + ")";
  }

  // The home composer: the one outside every memo card.
  static constexpr const char* kHomeEditor =
      R"([...document.querySelectorAll('[data-testid="memo-composer"]')].find((c) => !c.closest(".memo-view"))?.querySelector('[contenteditable="true"]'))";

  void write_in_home_composer(const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(click(kHomeEditor));
    type(text);
    ASSERT_EQ(wait_for(std::string(kHomeEditor) + "?.textContent === " + nlohmann::json(text).dump()), true);
    ASSERT_NO_FATAL_FAILURE(
        click(std::string(kHomeEditor) +
              R"(?.closest('[data-testid="memo-composer"]').querySelector(".memo-composer-save"))"));
    ASSERT_EQ(wait_for("!" + std::string(kHomeEditor) + "?.textContent.includes(" + nlohmann::json(text).dump() + ")"),
              true)
        << "the composer kept its text";
  }

  void add_to_memo(const std::string& name, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(click(query(card(name) + " .kit-menu-trigger")));
    ASSERT_NO_FATAL_FAILURE(
        click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Edit')"));
    const std::string editor = query(card(name) + " [data-testid=\"memo-composer\"] [contenteditable=\"true\"]");
    ASSERT_NO_FATAL_FAILURE(click(editor));
    xdotool("key --window " + window_ + " ctrl+End");
    type(text);
    ASSERT_EQ(wait_for(editor + "?.textContent.endsWith(" + nlohmann::json(text).dump() + ")"), true)
        << "the editor shows " << now_in_page(editor + "?.textContent");
    ASSERT_NO_FATAL_FAILURE(click(query(card(name) + " .memo-composer-save")));
    ASSERT_EQ(wait_for("!" + query(card(name) + " [data-testid=\"memo-composer\"]")), true) << "the editor stayed open";
  }

  // How many requests to the path the pending failures still have to fail.
  int failures_left(const std::string& path) {
    const auto faults = service_->control("faults");
    int left = 0;
    if (faults)
      for (const auto& fault : (*faults)["faults"])
        if (fault["path"] == path) left += fault["times"].get<int>();
    return left;
  }

  // The double's rarid whose content is the text.
  std::vector<std::string> on_service_with(const std::string& content) {
    std::vector<std::string> names;
    if (const auto listed = service_->control("rarid"))
      for (const auto& memo : (*listed)["rarid"])
        if (memo["content"] == content) names.push_back(memo["name"]);
    return names;
  }

  std::string status_in_mirror(const std::string& content) {
    const auto rows = select("SELECT sync_status FROM memo WHERE content = ?", {content});
    return rows.is_array() && rows.size() == 1 ? rows[0].value("sync_status", "") : rows.dump();
  }

  std::string window_;
};

TEST_F(SyncRetryQuilvane, ChangesMadeDuringAShortOutageOfTheServiceArriveOnTheirOwn) {
  nlohmann::json seeded = nlohmann::json::array();
  for (const auto& outage : kOutages) {
    seeded.push_back({{"id", std::string("edit-") + outage.name}, {"creator", "alice"}, {"content", "seeded"}});
    seeded.push_back({{"id", std::string("phone-") + outage.name}, {"creator", "alice"}, {"content", "on the phone"}});
  }
  ASSERT_TRUE(service_->control("seed", {{"rarid", seeded}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(holds_by(Clock::now() + 60s, [&] {
    const auto rows =
        select("SELECT COUNT(*) AS n FROM memo WHERE content IN ('seeded', 'on the phone') AND sync_status = 'synced'");
    return rows.is_array() && rows.size() == 1 && rows[0].value("n", 0) == 2 * static_cast<int>(kOutages.size());
  })) << "the first download never brought the seeded rarid";
  window_ = shell("xdotool search --onlyvisible --name '^quilvane$' | head -1");
  ASSERT_FALSE(window_.empty()) << "no main window on the display";
  xdotool("windowfocus --sync " + window_);

  for (const auto& outage : kOutages) {
    SCOPED_TRACE(outage.name);
    const std::string edited = std::string("rarid/edit-") + outage.name;
    const std::string phoned = std::string("rarid/phone-") + outage.name;
    const std::string written = std::string("written while ") + outage.name;
    const std::string edit_text = std::string("seeded and edited while ") + outage.name;
    const std::string phone_text = std::string("changed on the phone while ") + outage.name;

    for (auto fault : outage.faults) {
      fault["times"] = 1'000'000;
      ASSERT_TRUE(service_->control("fail", fault));
    }
    ASSERT_NO_FATAL_FAILURE(write_in_home_composer(written));
    const int left = failures_left(outage.last_failed);
    ASSERT_NO_FATAL_FAILURE(add_to_memo(edited, std::string(" and edited while ") + outage.name));
    ASSERT_TRUE(service_->control(
        "seed",
        {{"rarid", {{{"id", std::string("phone-") + outage.name}, {"creator", "alice"}, {"content", phone_text}}}}}));
    ASSERT_TRUE(service_->control("ping", {{"user", "users/1"}}));
    ASSERT_TRUE(holds_by(Clock::now() + 60s, [&] { return failures_left(outage.last_failed) < left; }))
        << "no cycle met the outage after the edit";
    // The outage ends once the program has gone quiet, no request having met it for a while: a cycle
    // that ran into its end would bring the changes without any retry.
    int met = failures_left(outage.last_failed);
    auto last_met = Clock::now();
    ASSERT_TRUE(holds_by(Clock::now() + 60s, [&] {
      if (const int now_met = failures_left(outage.last_failed); now_met != met) {
        met = now_met;
        last_met = Clock::now();
      }
      return Clock::now() - last_met > 1500ms;
    })) << "the program never went quiet during the outage";
    for (const auto& fault : outage.faults)
      ASSERT_TRUE(service_->control("fail", {{"path", fault["path"]}, {"times", 0}}));
    screenshot(std::string("outage-") + outage.name + "-ended");

    const auto by = Clock::now() + 10s;
    const auto arrived = [&] {
      return on_service_with(written).size() == 1 && status_in_mirror(written) == "synced" &&
             on_service_with(edit_text) == std::vector<std::string>{edited} &&
             status_in_mirror(edit_text) == "synced" &&
             now_in_page(query(card(phoned)) + "?.innerText.includes(" + nlohmann::json(phone_text).dump() +
                         ") ?? false") == true;
    };
    EXPECT_TRUE(holds_by(by, arrived)) << "10 s after the outage: written " << on_service_with(written).size()
                                       << " times on the service, " << status_in_mirror(written)
                                       << " in the mirror; edit " << on_service_with(edit_text).size()
                                       << " on the service, " << status_in_mirror(edit_text)
                                       << " in the mirror; the phone's change "
                                       << now_in_page(query(card(phoned)) + "?.innerText ?? 'not shown'").dump();
    screenshot(std::string("outage-") + outage.name + "-recovered");
  }
  const auto integrity = select("PRAGMA integrity_check");
  ASSERT_TRUE(integrity.is_array() && integrity.size() == 1) << integrity.dump();
  EXPECT_EQ(integrity[0].value("integrity_check", ""), "ok");
}

}  // namespace
}  // namespace e2e
