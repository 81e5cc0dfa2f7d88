/*
 * Checks links at two levels. One table feeds URL texts straight to the predicates; the other
 * tests start a fake application with the deep-link plugin and compare the events that reach the
 * page of main, mostly along with its visibility. Running does the setup in its constructor, in
 * the order a launch needs, and page_events lets queued work finish before it reads.
 */
#include "src/lib/deep_links/deep_links.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "shell/plugins/deep-link/deep_link_plugin.hpp"

namespace quilvane {
namespace {

using nlohmann::json;
using Urls = std::vector<std::string>;

TEST(DeepLinkTests, LinkGrammar) {
  const struct {
    Urls urls;
    std::optional<std::string> memo;
    bool quick_voice, voice, quick_memo, todo;
  } cases[] = {
      {{"quilvane://memo/abc"}, "abc", false, false, false, false},
      {{"quilvane://memo/a/b/"}, "a/b", false, false, false, false},
      {{"quilvane://memo/abc?x=1#y"}, "abc", false, false, false, false},
      {{"quilvane://memo/"}, std::nullopt, false, false, false, false},
      {{"quilvane://memo///"}, std::nullopt, false, false, false, false},
      {{"quilvane:memo/abc"}, std::nullopt, false, false, false, false},  // no host: no memo link
      {{"QUILVANE://memo/x"}, "x", false, false, false, false},           // the scheme is case-blind
      {{"quilvane://Memo/x"}, std::nullopt, false, false, false, false},  // the host is not
      {{"other://memo/x"}, std::nullopt, false, false, false, false},
      {{"quilvane://quick-memo"}, std::nullopt, false, false, true, false},
      {{"quilvane:quick-memo"}, std::nullopt, false, false, true, false},
      {{"quilvane:///todo/"}, std::nullopt, false, false, false, true},
      {{"quilvane://Todo"}, std::nullopt, false, false, false, false},
      {{"quilvane://voice/anything"}, std::nullopt, false, true, false, false},
      {{"quilvane://quick-voice"}, std::nullopt, true, false, false, false},
      {{"quilvane://todo", "quilvane://memo/m"}, "m", false, false, false, true},
  };
  for (const auto& c : cases) {
    const std::string name = c.urls.front();
    EXPECT_EQ(memo_link_name(c.urls), c.memo) << name;
    EXPECT_EQ(is_quick_voice_link(c.urls), c.quick_voice) << name;
    EXPECT_EQ(is_voice_link(c.urls), c.voice) << name;
    EXPECT_EQ(is_quick_memo_link(c.urls), c.quick_memo) << name;
    EXPECT_EQ(is_todo_link(c.urls), c.todo) << name;
  }
}

json event(std::string name, json payload) { return {{"event", std::move(name)}, {"payload", std::move(payload)}}; }

// The app with the plugin (scheme declared or not) and a hidden `main`.
struct Running {
  // launch is the command line, program path first. The plugin gets it before register_deep_links
  // runs, which can then find the launch link as the current one.
  explicit Running(Urls launch, bool declared = true) {
    shell::AppContext context;
    if (declared) context.config.plugins = {{"deep-link", {{"desktop", {"quilvane"}}}}};
    app_ = std::make_unique<shell::FakeApp>(std::move(context));
    shell::Builder builder;
    builder.plugin(std::make_unique<shell::DeepLinkPlugin>(std::move(launch)));
    EXPECT_TRUE(app_->assemble(std::move(builder)));
    shell::WindowOptions o;
    o.label = "main";
    // Hidden at first, so that being visible later proves an action showed it.
    o.visible = false;
    main = app_->open(o);
    register_deep_links(*app_);
    app_->run_until_idle();
  }
  std::vector<json> page_events() {
    app_->run_until_idle();
    std::vector<json> out;
    // The plugin's own event is left out, so the list holds only what the dispatch sent.
    for (auto& e : app_->events("main"))
      if (e["event"] != "deep-link://new-url") out.push_back(e);
    return out;
  }
  std::unique_ptr<shell::FakeApp> app_;
  std::shared_ptr<shell::FakeWindow> main;
};

TEST(DeepLinks, LaunchLinkIsDispatchedOnceAtSetup) {
  Running r({"/usr/bin/quilvane", "quilvane://memo/abc"});
  EXPECT_EQ(r.page_events(), std::vector<json>{event("open-memo", "abc")});
  EXPECT_TRUE(r.main->is_visible().value());

  // With no scheme declared, the same command line leads to no event and leaves main hidden.
  Running undeclared({"/usr/bin/quilvane", "quilvane://memo/abc"}, false);
  EXPECT_TRUE(undeclared.page_events().empty());
  EXPECT_FALSE(undeclared.main->is_visible().value());
}

TEST(DeepLinks, SecondLaunch) {
  const struct {
    Urls args;
    std::vector<json> events;
    bool shown;
  } cases[] = {
      {{"/usr/bin/quilvane"}, {}, true},
      {{}, {}, true},
      {{"/usr/bin/quilvane", "quilvane://quick-memo"}, {event("open-quick-memo", nullptr)}, true},
      {{"/usr/bin/quilvane", "quilvane://memo/x"}, {event("open-memo", "x")}, true},
      {{"/usr/bin/quilvane", "quilvane://Todo"}, {}, false},
      {{"/usr/bin/quilvane", "/home/u/notes.md"}, {}, false},
      {{"/usr/bin/quilvane", "--x", "quilvane://memo/x"}, {}, false},
      {{"/usr/bin/quilvane", "https://example.org/"}, {}, false},
  };
  for (const auto& c : cases) {
    // A new application per row, since events and visibility would carry over.
    Running r({"/usr/bin/quilvane"});
    on_second_instance(*r.app_, c.args, "/tmp");
    EXPECT_EQ(r.page_events(), c.events) << (c.args.size() > 1 ? c.args[1] : "no argument");
    EXPECT_EQ(r.main->is_visible().value(), c.shown) << (c.args.size() > 1 ? c.args[1] : "no argument");
  }
}

TEST(DeepLinks, MalformedPayloadsAreDropped) {
  Running r({"/usr/bin/quilvane"});
  // The third payload starts with a valid memo link, yet the number after it drops both.
  for (const json& payload : {json("quilvane://memo/x"), json({1}), json({"quilvane://memo/x", 2}), json()})
    handle_deep_links(*r.app_, payload);
  EXPECT_TRUE(r.page_events().empty());
}

}  // namespace
}  // namespace quilvane
