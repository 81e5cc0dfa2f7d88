/*
 * Drives the dispatcher through a fake shell and compares answers with expected JSON. One helper
 * assembles an app with the handler installed, and two others give rejections a JSON shape, so
 * that one equality covers success and failure. The tests cover name matching, argument reading
 * with its error texts, the limit on menu depth, the size of the table, a plain command beside a
 * blocked worker, and application names beside plugin addresses. Where a test dispatches without
 * waiting, it must pump the app before the answer can show.
 */
#include "src/lib/app/dispatcher.hpp"

#include <latch>
#include <set>

#include <gtest/gtest.h>

#include "config/capability_table.hpp"
#include "config/permission_sets.hpp"
#include "shell/fake/fake_app.hpp"
#include "src/lib/app/table.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

// A function that returns a value cannot use ASSERT_TRUE, which expands to a bare return, so a
// failed assembly is recorded and the app is returned all the same. The handler has to be in the
// builder before assemble takes the builder over.
std::unique_ptr<shell::FakeApp> make_app(shell::AppContext context = {}, shell::PoolSizes pools = {}) {
  auto app = std::make_unique<shell::FakeApp>(std::move(context), pools);
  shell::Builder builder;
  builder.invoke_handler(app_invoke_handler);
  EXPECT_TRUE(app->assemble(std::move(builder)));
  return app;
}

// Folds both outcomes into one JSON value: an answer stands as it is, a rejection becomes an
// object with the single key `rejected`. An answer that itself had this shape would compare equal
// to a rejection.
json answer_of(const shell::Answer& a) { return a ? *a : json{{"rejected", a.error().value}}; }
json rejected(std::string text) { return {{"rejected", std::move(text)}}; }

// The last two members have defaults, so a row can stop after `expected`. A nullptr there is JSON
// null, which is a different answer from the empty string that ios_system_version gives.
struct Case {
  std::string command;
  json args;
  json expected;  // the answer, or {"rejected": text}
  // When false, the loop below also gives the call another webview label, while the window label
  // stays `main`.
  bool from_window_view = true;
  // When set, the call carries these bytes in addition to `args`. The open_url row expects the
  // bytes to decide: the error is about the payload kind, not about a missing key.
  std::optional<std::vector<std::uint8_t>> raw = std::nullopt;
};

// Rows hold the full error text, so a changed word fails here as well as a changed outcome. Where
// two arguments are bad, the text shows which is read first: an attachment_upload_finish call with
// a wrong duration and a wrong header value names `voiceDurationSeconds`, which stands before
// `headers` in the table.
TEST(AppDispatcher, MatchesNamesExactlyAndReadsArgumentsInTableOrder) {
  auto app = make_app();
  // Brace depth decides the JSON type: a list made up of pairs that start with a string becomes an
  // object, other lists become arrays. So `{{"checked", nullptr}}` is an object, and one more pair
  // of braces gives an array holding that object, as the `menus` rows need. json::object() is
  // written out because empty braces would give null.
  const std::vector<Case> cases = {
      // Names: exact and case-sensitive.
      {"Open_Url", {{"url", "x"}}, rejected("Command Open_Url not found")},
      {"open_url ", {{"url", "x"}}, rejected("Command open_url  not found")},
      {"open_urls", {{"url", "x"}}, rejected("Command open_urls not found")},
      // Extra keys are ignored; commands without payload arguments take any object.
      {"app_ready", {{"unused", 1}}, nullptr},
      {"ios_system_version", json::object(), ""},
      {"set_screen_awake", {{"awake", false}, {"more", "x"}}, nullptr},
      // A missing key names it; with several missing, the first in table order.
      {"set_screen_awake", json::object(),
       rejected("invalid args `awake` for command `set_screen_awake`: command set_screen_awake missing required key "
                "awake")},
      {"set_screen_awake",
       {{"awake", "yes"}},
       rejected("invalid args `awake` for command `set_screen_awake`: invalid type: string \"yes\", expected a "
                "boolean")},
      {"save_token", json::object(),
       rejected("invalid args `token` for command `save_token`: command save_token missing required key token")},
      {"save_token", json::array(),
       rejected("invalid args `token` for command `save_token`: command save_token missing required key token")},
      {"open_url",
       {{"url", 5}},
       rejected("invalid args `url` for command `open_url`: invalid type: integer `5`, expected a string")},
      // Line counts: unsigned integers only.
      {"read_recent_app_log",
       {{"lines", 2.5}},
       rejected("invalid args `lines` for command `read_recent_app_log`: invalid type: floating point `2.5`, "
                "expected u64")},
      {"read_recent_app_log",
       {{"lines", -1}},
       rejected("invalid args `lines` for command `read_recent_app_log`: invalid value: integer `-1`, expected u64")},
      {"read_recent_app_log", json::object(),
       rejected("invalid args `lines` for command `read_recent_app_log`: command read_recent_app_log missing "
                "required key lines")},
      {"read_recent_app_log",
       {{"lines", 0}},
       rejected("no .log file under " + (app->folders().local_data / "logs").string())},
      // A raw byte payload fails at the first key read; a command without keys does not notice.
      {"open_url", json::object(),
       rejected("invalid args `url` for command `open_url`: command open_url expected a value for key url but the "
                "IPC call used a bytes payload"),
       true, std::vector<std::uint8_t>{1, 2, 3}},
      {"app_ready", json::object(), nullptr, true, std::vector<std::uint8_t>{1}},
      // The calling window is read before any payload argument.
      {"share_text", json::object(), rejected("current webview is not a WebviewWindow"), false},
      {"sync_app_menu", {{"state", json::object()}}, rejected("current webview is not a WebviewWindow"), false},
      {"share_image", json::object(),
       rejected("invalid args `dataUrl` for command `share_image`: command share_image missing required key "
                "dataUrl"),
       false},
      {"share_text",
       {{"text", "t"}, {"x", "1"}, {"y", 2}},
       rejected("invalid args `x` for command `share_text`: invalid type: string \"1\", expected f64")},
      {"share_text", {{"text", "t"}, {"x", 1.5}, {"y", -2}}, rejected("Native share not supported on this platform")},
      {"share_image", {{"dataUrl", "data:"}}, rejected("Native share not supported on this platform")},
      // Tasks read their arguments in the task, with the same texts.
      {"share_file",
       {{"dataUrl", "d"}},
       rejected("invalid args `fileName` for command `share_file`: command share_file missing required key "
                "fileName")},
      {"share_file", {{"dataUrl", "d"}, {"fileName", "f"}}, rejected("File share is only supported on iOS/Android")},
      {"wechat_login", json::object(), rejected("WeChat login is only supported on iOS/Android")},
      {"apple_sign_in", json::object(), rejected("Sign in with Apple is only supported on iOS")},
      {"save_png_to_album", {{"dataUrl", "d"}, {"fileName", "f"}}, rejected("Unsupported platform")},
      {"share_image_wechat", {{"dataUrl", "d"}}, rejected("WeChat share not supported on this platform")},
      {"share_image_wechat",
       {{"dataUrl", "d"}, {"scene", nullptr}},
       rejected("WeChat share not supported on this platform")},
      {"share_image_wechat",
       {{"dataUrl", "d"}, {"scene", 1}},
       rejected("invalid args `scene` for command `share_image_wechat`: invalid type: integer `1`, expected a "
                "string")},
      {"wechat_is_installed", json::object(), rejected("WeChat install check is only supported on iOS/Android")},
      // Optional and map kinds.
      {"attachment_upload_finish",
       {{"uploadId", "u"}, {"url", "h"}, {"filename", "f"}, {"contentType", "c"}},
       rejected("invalid args `headers` for command `attachment_upload_finish`: command attachment_upload_finish "
                "missing required key headers")},
      {"attachment_upload_finish",
       {{"uploadId", "u"},
        {"url", "h"},
        {"filename", "f"},
        {"contentType", "c"},
        {"voiceDurationSeconds", nullptr},
        {"headers", {{"a", "b"}}}},
       rejected("upload sessions: not managed")},
      {"attachment_upload_finish",
       {{"uploadId", "u"},
        {"url", "h"},
        {"filename", "f"},
        {"contentType", "c"},
        {"voiceDurationSeconds", 1.5},
        {"headers", {{"a", 1}}}},
       rejected("invalid args `voiceDurationSeconds` for command `attachment_upload_finish`: invalid type: floating "
                "point `1.5`, expected u64")},
      {"attachment_upload_finish",
       {{"uploadId", "u"}, {"url", "h"}, {"filename", "f"}, {"contentType", "c"}, {"headers", {{"a", 1}}}},
       rejected("invalid args `headers` for command `attachment_upload_finish`: invalid type: integer `1`, expected "
                "a string")},
      {"app_lock_save",
       {{"bytes", {0, 255, 256}}},
       rejected("invalid args `bytes` for command `app_lock_save`: invalid value: integer `256`, expected u8")},
      {"app_lock_save",
       {{"bytes", "AAE="}},
       rejected("invalid args `bytes` for command `app_lock_save`: invalid type: string \"AAE=\", expected a "
                "sequence")},
      // The menu record.
      {"sync_app_menu", {{"state", json::object()}}, nullptr},
      {"sync_app_menu",
       {{"state", {{"menus", {{{"id", "file"}, {"display", "x"}, {"sub", {{{"role", "quit"}}}}}}}}}},
       nullptr},
      {"sync_app_menu",
       {{"state", {{"menus", {{{"checked", nullptr}}}}}}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid type: null, expected a boolean")},
      {"sync_app_menu",
       {{"state", "menus"}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid type: string \"menus\", expected struct "
                "AppMenuState")},
      {"sync_app_menu",
       {{"state", {{"menus", {7}}}}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid type: integer `7`, expected struct "
                "MenuNode")},
      {"sync_app_menu",
       {{"state", {{"menus", {{{"sub", "x"}}}}}}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid type: string \"x\", expected a sequence")},
      {"sync_app_menu",
       {{"state", {{"menus", {{{"label", nullptr}}}}}}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid type: null, expected a string")},
      {"sync_app_menu",
       {{"state", json::array({json::array(), 1})}},
       rejected("invalid args `state` for command `sync_app_menu`: invalid length 2, expected fewer elements in "
                "array")},
  };
  // The rows share one app and run in order, so state left by an earlier row is there for the
  // later ones. app->call returns the answer of plain and task commands alike, so the loop need
  // not tell them apart.
  for (const auto& c : cases) {
    shell::Call call;
    call.command = c.command;
    call.window = "main";
    call.webview = c.from_window_view ? "main" : "wechat-login-embed";
    call.from_window_view = c.from_window_view;
    call.args = c.args;
    call.raw = c.raw;
    EXPECT_EQ(answer_of(app->call(std::move(call))), c.expected) << c.command << " " << c.args.dump();
  }
}

TEST(AppDispatcher, MenusNestedPastThirtyTwoLevelsAreRejectedNamingTheirKey) {
  auto app = make_app();
  // sync_app_menu takes the calling window, so the call must count as coming from a window's own
  // view; otherwise it would be rejected before `state` is read.
  const auto menu_call = [](json state) {
    shell::Call call;
    call.command = "sync_app_menu";
    call.window = call.webview = "main";
    call.from_window_view = true;
    call.args = {{"state", std::move(state)}};
    return call;
  };
  // A menu bar whose first menu holds a sub-menu, and so on, `levels` menus deep.
  const auto nested = [](int levels) {
    json state = {{"menus", json::array()}};
    // `list` points at the innermost array. It stays valid because an outer array gets its one
    // element before the pointer moves inward and is not grown again. nested(2) gives a menu bar
    // with one menu, whose `sub` holds one menu with an empty `sub`.
    json* list = &state["menus"];
    for (int i = 0; i < levels; ++i) {
      list->push_back({{"id", "m"}, {"sub", json::array()}});
      list = &list->back()["sub"];
    }
    return state;
  };
  const json too_deep = rejected("invalid args `state` for command `sync_app_menu`: menus nest deeper than 32 levels");
  // The top menu counts as the first level, so a chain of 32 is the deepest accepted and 33 the
  // first rejected. The chain of 8000 must give the same text, however far past the limit it goes.
  for (const auto& [levels, expected] :
       std::vector<std::pair<int, json>>{{32, nullptr}, {33, too_deep}, {8000, too_deep}})
    EXPECT_EQ(answer_of(app->call(menu_call(nested(levels)))), expected) << levels << " levels";
  EXPECT_EQ(answer_of(app->call(menu_call({{"menus", {{{"id", "file"}}}}}))), nullptr);  // and the program lives
}

// The set drops duplicates, so finding 45 in both the set and the table means that no name occurs
// twice. Adding or removing a command means changing both counts.
TEST(AppDispatcher, OwnsExactlyTheFortyFiveNames) {
  auto app = make_app();
  std::set<std::string_view> names;
  for (const auto& c : app_commands()) names.insert(c.name);
  EXPECT_EQ(names.size(), 45u);
  EXPECT_EQ(app_commands().size(), 45u);
  for (const auto name : names) {
    // The bounds are met exactly: open_url has 8 characters and sync_quick_memo_global_shortcut
    // has 31.
    EXPECT_GE(name.size(), 8u);
    EXPECT_LE(name.size(), 31u);
    // With an empty object, commands that have payload keys stop at the first missing one, and the
    // others go on to their bodies. Any answer passes except the not-found text, which would mean
    // that the handler had declined the name.
    const auto a = app->call(std::string(name), json::object());
    EXPECT_NE(answer_of(a), rejected("Command " + std::string(name) + " not found")) << name;
  }
}

TEST(AppDispatcher, ASlowTaskDoesNotHoldUpAPlainCommand) {
  // One async worker, held busy: a task command queues behind it while a plain command is answered.
  auto app = make_app({}, shell::PoolSizes{1, 1});
  // The worker holds a reference to this latch, so the test must not return before count_down:
  // that would destroy the latch under the waiting task. The checks up to that point therefore
  // have to be EXPECTs, not ASSERTs.
  std::latch release(1);
  app->spawn([&release] { release.wait(); });

  std::optional<shell::Answer> task_answer;
  shell::Call task;
  task.command = "wechat_login";
  task.window = task.webview = "main";
  // dispatch hands the answer to a responder, so the test can go on while the task is still
  // queued. The responder runs on the worker, and post_main moves the write of `task_answer` to
  // the main thread, where it is read; without that the two threads would race.
  app->dispatch(std::move(task),
                shell::Responder([&](shell::Answer a) { app->post_main([&task_answer, a] { task_answer = a; }); }));

  EXPECT_EQ(answer_of(app->call("ios_system_version")), "");
  // Pumping first lets an answer that was already posted arrive, so the empty optional means that
  // the task has not run, not merely that its answer was undelivered.
  app->run_until_idle();
  EXPECT_FALSE(task_answer.has_value());

  release.count_down();
  // This is an ASSERT because the next line dereferences the optional.
  ASSERT_TRUE(app->pump_until([&] { return task_answer.has_value(); }));
  EXPECT_EQ(answer_of(*task_answer), rejected("WeChat login is only supported on iOS/Android"));
}

TEST(AppDispatcher, ApplicationCommandsPassEveryWindowWhilePluginAddressesMeetTheTable) {
  shell::AppContext context;
  // The default context is replaced by the configured capabilities, so the plugin calls below are
  // judged by that table. value() throws if they do not resolve, which fails the test here.
  context.capabilities =
      config::resolve_capabilities(config::capabilities("http://127.0.0.1:47800"), config::build_permission_sets())
          .value();
  auto app = make_app(std::move(context));
  for (const char* window : {"main", "quick-memo", "note-window-m1", "clip-capture"})
    EXPECT_EQ(answer_of(app->call("app_ready", json::object(), window)), nullptr) << window;
  // Refused by the table, or granted and then found without a handler: two different texts.
  EXPECT_EQ(answer_of(app->call("plugin:process|exit", json::object(), "note-window-m1")),
            rejected("Command plugin:process|exit not allowed by ACL"));
  // The application's own table has a share_image too. The not-found text shows that a plugin
  // address does not fall back to that bare command, which would have complained of a missing
  // `dataUrl`.
  EXPECT_EQ(answer_of(app->call("plugin:quilvane-wechat|share_image", json::object(), "main")),
            rejected("Command share_image not found"));
}

}  // namespace
}  // namespace quilvane
