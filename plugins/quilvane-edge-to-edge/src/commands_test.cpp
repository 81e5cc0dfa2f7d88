/*
 * Loads the plugin into a fake application and calls it by full command name, so an answer passes
 * the capability table as well as the handler. The fixture builds a new application for each test
 * and grants the commands to the window "main" before it adds the plugin.
 */
#include "plugins/quilvane-edge-to-edge/src/lib.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

struct EdgeToEdgeTest : ::testing::Test {
  void SetUp() override {
    for (const char* c : {"enable", "disable", "set_badge", "show_keyboard", "hide_keyboard", "get_keyboard_info",
                          "open_app_settings", "has_mic_permission", "get_safe_area_insets"})
      app.allow(std::string("plugin:edge-to-edge|") + c, {"main"});
    ASSERT_TRUE(app.add_plugin(edge_to_edge_plugin_init()));
  }
  shell::Answer call(const std::string& c, json args = json::object()) {
    return app.call("plugin:edge-to-edge|" + c, std::move(args));
  }
  shell::FakeApp app;
};

TEST_F(EdgeToEdgeTest, SetupRegistersState) {
  auto state = app.state_of<EdgeToEdge>();
  ASSERT_TRUE(state);
  // The setup step takes the handle from its own context, so it must be this very application.
  EXPECT_EQ(state->app, &app);
}

TEST_F(EdgeToEdgeTest, DesktopAnswers) {
  struct Case {
    const char* command;
    const char* answer;  // JSON text
  } cases[] = {
      {"enable", "null"},
      {"disable", "null"},
      {"show_keyboard", "null"},
      {"hide_keyboard", "null"},
      {"open_app_settings", "false"},
      {"has_mic_permission", "false"},
      {"get_keyboard_info", R"({"isVisible":false,"keyboardHeight":0.0})"},
      {"get_safe_area_insets", R"({"bottom":0.0,"left":0.0,"right":0.0,"top":0.0})"},
  };
  for (const auto& c : cases) {
    // The extra key shows that these commands ignore arguments they do not know.
    auto a = call(c.command, {{"extra", 1}});
    ASSERT_TRUE(a) << c.command;
    // Text is compared because 0 and 0.0 are equal as JSON values but not as text; the keys come
    // out sorted.
    EXPECT_EQ(a->dump(), c.answer) << c.command;
  }
}

TEST_F(EdgeToEdgeTest, SetBadgeArguments) {
  const std::string prefix = "invalid args `count` for command `set_badge`: ";
  // The rows probe both ends of the range: 0 and 4294967295 pass, -1 and 4294967296 fail as
  // integers, 1.5 and null fail by type. In the last row count decodes, so the missing prompt is
  // what gets reported.
  struct Case {
    json args;
    std::optional<std::string> rejection;
  } cases[] = {
      {{{"count", 0}, {"prompt", false}}, std::nullopt},
      {{{"count", 4294967295u}, {"prompt", true}}, std::nullopt},
      {{{"count", 3}, {"prompt", true}, {"other", "x"}}, std::nullopt},
      {{{"prompt", true}}, prefix + "command set_badge missing required key count"},
      {{{"count", 1.5}, {"prompt", true}}, prefix + "invalid type: floating point `1.5`, expected u32"},
      {{{"count", -1}, {"prompt", true}}, prefix + "invalid value: integer `-1`, expected u32"},
      {{{"count", 4294967296u}, {"prompt", true}}, prefix + "invalid value: integer `4294967296`, expected u32"},
      {{{"count", nullptr}, {"prompt", true}}, prefix + "invalid type: null, expected u32"},
      {{{"count", 5}}, "invalid args `prompt` for command `set_badge`: command set_badge missing required key prompt"},
  };
  for (const auto& c : cases) {
    auto a = call("set_badge", c.args);
    if (!c.rejection) {
      // The text after << is evaluated only when the assertion fails, so error() is not read from
      // a successful answer.
      ASSERT_TRUE(a) << c.args.dump() << " " << a.error().value.dump();
      EXPECT_TRUE(a->is_null());
    } else {
      ASSERT_FALSE(a) << c.args.dump();
      EXPECT_EQ(a.error().value, *c.rejection);
    }
  }
}

}  // namespace
}  // namespace quilvane
