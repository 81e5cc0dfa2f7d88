/*
 * Resolves the program's capability list against its permission manifests for one fixed service
 * address and checks the resulting table. The main test replays calls, each an address plus a
 * window label, through shell::admit, compares the refusal text or the scope entries left on the
 * call, and runs sample URLs through shell::url_in_scope with those entries. The other tests look
 * at the socket origin derived from the service address and at the number of grants kept per
 * command. The table is built once and only read, so the tests do not depend on their order.
 */
#include "config/capability_table.hpp"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "config/permission_sets.hpp"
#include "shell/core/url_scope.hpp"

namespace quilvane::config {
namespace {

using nlohmann::json;

// Built on the first call and kept for the rest of the run. The host and port here have to agree
// with kServiceSockets; the path "/api" does not show up there, because the socket scope is made
// from the origin.
const shell::CapabilityTable& table() {
  static const shell::CapabilityTable t =
      resolve_capabilities(capabilities("http://127.0.0.1:47800/api"), build_permission_sets()).value();
  return t;
}

// Lets scope entries be compared without regard to order or repeats. The opener's global scope
// holds its four URLs three times over, and that must not count as a difference.
std::set<std::string> as_set(const std::vector<json>& values) {
  std::set<std::string> out;
  for (const auto& v : values) out.insert(v.dump());
  return out;
}

// Turns each pattern into the object form of a scope entry: "tel:*" becomes {"url": "tel:*"}.
std::vector<json> urls(std::initializer_list<const char*> patterns) {
  std::vector<json> out;
  for (const char* p : patterns) out.push_back({{"url", p}});
  return out;
}

const std::vector<json> kServiceSockets = urls({"ws://127.0.0.1:47800/*"});
const std::vector<json> kAnyHttp = urls({"http://*:*", "https://*:*"});
const std::vector<json> kEveryWindowOpens = urls({"mailto:*", "tel:*", "http://*", "https://*"});
const std::vector<json> kSettingsOpens = urls({"app-settings:*", "x-apple.systempreferences:*"});
const std::vector<json> kAppData = {{{"path", "$APPDATA/**"}}};
const std::vector<json> kAnyPath = {{{"path", "$APPDATA/**"}}, {{"path", "**"}}};

std::vector<json> joined(std::vector<json> a, const std::vector<json>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One call and its expected outcome. The trailing fields default to empty, and for an admitted
// call an empty scope is itself an expectation: the call must carry no scope entries. For a
// refused call, scope and urls are not looked at.
struct Case {
  std::string address;
  std::string window;
  std::optional<std::string> refusal;                   // empty: admitted
  std::vector<json> scope = {};                         // the scope entries that travel with an admitted call
  std::vector<std::pair<std::string, bool>> urls = {};  // URL arguments and whether those entries admit them
};

// Several addresses appear twice, refused for one window and admitted for another, because grants
// go by window label: hide is open to quick-memo but not to main.
TEST(CapabilityTable, AdmitsEachWindowExactlyItsGrantsWithTheirScopes) {
  const auto refused = [](const std::string& address) { return "Command " + address + " not allowed by ACL"; };
  const std::vector<Case> cases = {
      {"plugin:window|hide", "main", refused("plugin:window|hide")},
      {"plugin:window|hide", "quick-memo", {}},
      {"plugin:window|set_always_on_top", "main", refused("plugin:window|set_always_on_top")},
      {"plugin:window|set_always_on_top", "note-window-m1", {}},
      {"plugin:window|close", "quick-memo", {}},
      {"plugin:window|start_dragging", "quick-memo", {}},
      {"plugin:window|show", "main", refused("plugin:window|show")},
      {"plugin:process|exit", "note-window-m1", refused("plugin:process|exit")},
      {"plugin:process|exit", "main", {}},
      {"plugin:updater|check", "note-window-m1", refused("plugin:updater|check")},
      {"plugin:quilvane-reminders|sync_reminders", "note-window-m1",
       refused("plugin:quilvane-reminders|sync_reminders")},
      {"plugin:quilvane-reminders|sync_reminders", "main", {}},
      {"plugin:quilvane-media|share_file", "quick-memo", {}},
      {"plugin:edge-to-edge|set_badge", "main", {}},
      {"plugin:edge-to-edge|enable", "main", refused("plugin:edge-to-edge|enable")},
      {"plugin:sql|select", "quick-memo", {}},
      {"plugin:sql|select", "note-window-m1", {}},
      {"plugin:sql|execute", "note-window-m1", {}},
      {"plugin:global-shortcut|register", "main", refused("plugin:global-shortcut|register")},
      {"plugin:window-state|save_window_state", "main", refused("plugin:window-state|save_window_state")},
      {"plugin:dialog|save", "note-window-m1", {}},
      {"plugin:dialog|open", "main", refused("plugin:dialog|open")},
      // The HTTP plugin and the opener check their URL argument against these.
      {"plugin:http|fetch",
       "main",
       {},
       kAnyHttp,
       {{"ws://127.0.0.1:9/live", false},
        {"file:///etc/passwd", false},
        {"http://h:8080/api", true},
        {"https://h/x", true}}},
      {"plugin:http|fetch_read_body", "note-window-m1", {}, kAnyHttp},
      // Sockets reach the note service's origin only; the access token rides in the query.
      {"plugin:websocket|connect",
       "main",
       {},
       kServiceSockets,
       {{"ws://127.0.0.1:47800/api/v1/ai/stt/realtime?access_token=t", true},
        {"ws://127.0.0.1:47801/api/v1/ai/stt/realtime", false},
        {"ws://evil.invalid:47800/x", false},
        {"wss://127.0.0.1:47800/x", false},
        {"http://127.0.0.1:47800/x", false}}},
      {"plugin:websocket|send", "note-window-m1", {}, kServiceSockets},
      {"plugin:websocket|connect", "clip-capture", refused("plugin:websocket|connect")},
      {"plugin:http|fetch", "quick-memo", {}, kAnyHttp},
      // The opener's global scope reaches every window; the settings addresses only main and quick-memo.
      {"plugin:opener|open_url",
       "note-window-m1",
       {},
       kEveryWindowOpens,
       {{"mailto:a@quilvane.invalid", true}, {"tel:123", true}, {"app-settings:", false}, {"file:///x", false}}},
      {"plugin:opener|open_url",
       "main",
       {},
       joined(kSettingsOpens, kEveryWindowOpens),
       {{"mailto:a@quilvane.invalid", true}, {"app-settings:", true}}},
      {"plugin:opener|open_url",
       "quick-memo",
       {},
       joined(kSettingsOpens, kEveryWindowOpens),
       {{"mailto:a@quilvane.invalid", true}, {"app-settings:", true}}},
      {"plugin:fs|read_file", "quick-memo", {}, kAppData},
      {"plugin:fs|write_file", "note-window-m1", {}, kAnyPath},
      {"plugin:fs|write", "main", {}, kAnyPath},
      {"plugin:fs|remove", "main", {}, kAppData},
      {"plugin:fs|read_dir", "main", refused("plugin:fs|read_dir")},
      // "note-window-*" also matches the bare prefix; windows showing foreign pages match nothing.
      {"plugin:window|minimize", "note-window-", {}},
      {"plugin:event|listen", "clip-capture", refused("plugin:event|listen")},
      {"plugin:event|listen", "apple-login-auth", refused("plugin:event|listen")},
  };
  for (const auto& c : cases) {
    shell::Call call;
    call.command = c.address;
    call.window = call.webview = c.window;
    call.origin = "app://main";  // a page of another origin never gets this far: the bridge refuses it
    // admit also writes the granted scope onto the call, so scope_allow has to be read after it
    // has returned.
    const auto admitted = shell::admit(table(), call);
    const std::string what = c.address + " from " + c.window;
    if (c.refusal) {
      // ASSERT rather than EXPECT, since error() on the next line needs a failed result. A wrong
      // row therefore ends the test, and the rows after it are not tried.
      ASSERT_FALSE(admitted) << what;
      EXPECT_EQ(admitted.error().value, json(*c.refusal)) << what;
    } else {
      ASSERT_TRUE(admitted) << what << ": " << admitted.error().value.dump();
      EXPECT_EQ(as_set(call.scope_allow), as_set(c.scope)) << what;
      EXPECT_TRUE(call.scope_deny.empty()) << what;
      for (const auto& [url, admits] : c.urls)
        EXPECT_EQ(shell::url_in_scope(url, call.scope_allow, call.scope_deny), admits) << what << ": " << url;
    }
  }
}

TEST(CapabilityTable, SocketOriginFollowsTheServiceScheme) {
  EXPECT_EQ(service_socket_origin("http://127.0.0.1:47800"), "ws://127.0.0.1:47800");
  EXPECT_EQ(service_socket_origin("https://api.quilvane.invalid/base/"), "wss://api.quilvane.invalid");
  EXPECT_EQ(service_socket_origin("HTTPS://Api.Quilvane.invalid:8443"), "wss://api.quilvane.invalid:8443");
}

// Grants for the same command are kept side by side and not merged, so their number shows how many
// capability permissions lead to it.
TEST(CapabilityTable, ResolvesOneGrantPerCapabilityPermission) {
  const auto& allowed = table().allowed;
  // open_url: the opener's default set in A, B and C, and A's own grant with the settings addresses.
  const auto& open_url = allowed.at("plugin:opener|open_url");
  ASSERT_EQ(open_url.size(), 4u);
  // The default set's URL list belongs to a permission without commands, so it goes to the global
  // scope and leaves the three default grants without a scope of their own.
  EXPECT_EQ(std::count_if(open_url.begin(), open_url.end(), [](const auto& g) { return g.scope.has_value(); }), 1);
  EXPECT_EQ(allowed.at("plugin:http|fetch").size(), 3u);
  EXPECT_EQ(allowed.at("plugin:window|hide").size(), 1u);
  // Three capabilities times the four URLs of the default set; repeats are kept.
  EXPECT_EQ(table().global_scope.at("opener").allow.size(), 12u);
  EXPECT_TRUE(table().denied.empty());
  for (const auto& [address, grants] : allowed) {
    EXPECT_TRUE(address.starts_with("plugin:")) << address;
    for (const auto& g : grants) EXPECT_TRUE(g.webviews.empty()) << address;
  }
}

}  // namespace
}  // namespace quilvane::config
