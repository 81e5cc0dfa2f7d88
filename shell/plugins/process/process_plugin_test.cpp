/*
 * Drives the process plugin through FakeApp: commands are allowed for `main`, called, and the loop
 * is pumped until an exit code appears. The checks cover the status passed through, the rejection
 * texts for bad arguments and the relaunch flag that tells a restart from a plain exit.
 */
#include "shell/plugins/process/process_plugin.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

using nlohmann::json;

struct ProcessTest : ::testing::Test {
  void SetUp() override {
    app.allow("plugin:process|exit", {"main"});
    app.allow("plugin:process|restart", {"main"});
    ASSERT_TRUE(app.add_plugin(std::make_unique<ProcessPlugin>()));
  }
  FakeApp app;
};

TEST_F(ProcessTest, ExitEndsTheLoopWithTheCode) {
  for (int code : {0, 3, -1}) {
    // A new app for each code, so that an exit code left by the previous round cannot satisfy the
    // wait below.
    FakeApp fresh;
    fresh.allow("plugin:process|exit", {"main"});
    ASSERT_TRUE(fresh.add_plugin(std::make_unique<ProcessPlugin>()));
    auto a = fresh.call("plugin:process|exit", {{"code", code}});
    ASSERT_TRUE(a);
    ASSERT_TRUE(fresh.pump_until([&] { return fresh.exit_code().has_value(); }));
    EXPECT_EQ(*fresh.exit_code(), code);
    EXPECT_FALSE(fresh.relaunched());
  }
}

TEST_F(ProcessTest, ExitArguments) {
  const std::string prefix = "invalid args `code` for command `exit`: ";
  struct Case {
    json args;
    std::string rejection;
  } cases[] = {
      {json::object(), prefix + "command exit missing required key code"},
      {{{"code", "0"}}, prefix + "invalid type: string \"0\", expected i32"},
      {{{"code", 1.5}}, prefix + "invalid type: floating point `1.5`, expected i32"},
      {{{"code", 4294967296LL}}, prefix + "invalid value: integer `4294967296`, expected i32"},
  };
  for (const auto& c : cases) {
    auto a = app.call("plugin:process|exit", c.args);
    ASSERT_FALSE(a) << c.args.dump();
    EXPECT_EQ(a.error().value, c.rejection);
  }
  // Runs whatever is still queued, so an exit requested by a rejected call would show in the check
  // below.
  app.run_until_idle();
  EXPECT_FALSE(app.exit_code());
}

TEST_F(ProcessTest, RestartRelaunches) {
  ASSERT_TRUE(app.call("plugin:process|restart"));
  ASSERT_TRUE(app.pump_until([&] { return app.exit_code().has_value(); }));
  EXPECT_TRUE(app.relaunched());
}

}  // namespace
}  // namespace shell
