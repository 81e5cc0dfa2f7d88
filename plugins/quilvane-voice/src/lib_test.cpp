/*
 * Runs the voice plugin inside a fake application and compares each command's answer with a table
 * of expected values. The commands are allowed for "main" first, then the plugin is added, then
 * each case is called by its full "plugin:quilvane-voice|" name.
 */
#include "plugins/quilvane-voice/src/lib.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

TEST(VoicePlugin, KeepAliveArguments) {
  shell::FakeApp app;
  for (const char* c : {"start_keep_alive", "update_keep_alive", "stop_keep_alive"})
    app.allow(std::string("plugin:quilvane-voice|") + c, {"main"});
  ASSERT_TRUE(app.add_plugin(voice_plugin_init()));
  struct Case {
    const char* command;
    json args;
    json answer;  // a text: the rejection
  } cases[] = {
      {"stop_keep_alive", json::object(), nullptr},
      {"start_keep_alive", {{"title", "t"}, {"text", "x"}}, nullptr},
      {"update_keep_alive", {{"title", "t"}, {"text", "x"}}, nullptr},
      {"start_keep_alive",
       {{"title", "t"}},
       "invalid args `text` for command `start_keep_alive`: command start_keep_alive missing required key text"},
      {"update_keep_alive",
       {{"title", 1}, {"text", "x"}},
       "invalid args `title` for command `update_keep_alive`: invalid type: integer `1`, expected a string"},
  };
  for (const auto& c : cases) {
    auto a = app.call(std::string("plugin:quilvane-voice|") + c.command, c.args);
    // Success and rejection both reduce to one JSON value, so a single comparison serves both; an
    // unexpected rejection shows its text in the failure output.
    EXPECT_EQ(a ? *a : a.error().value, c.answer) << c.command << " " << c.args.dump();
  }
}

}  // namespace
}  // namespace quilvane
