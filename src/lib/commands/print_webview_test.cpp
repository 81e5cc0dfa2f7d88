/*
 * Drives print_webview through app_invoke_handler on a fake app with two windows, and checks which
 * window was sent the script and what the caller was answered.
 */
#include "src/lib/commands/print_webview.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

class PrintWebview : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Builder builder;
    builder.invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
    main = app.open({.label = "main"});
    note = app.open({.label = "note-window-m1"});
  }
  // Folds a rejection into a JSON object, so one comparison covers answers and refusals alike.
  json print_from(const std::string& window) {
    auto a = app.call("print_webview", json::object(), window);
    return a ? *a : json{{"rejected", a.error().value}};
  }

  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> main, note;
};

TEST_F(PrintWebview, PostsThePrintScriptToTheCallingWindowOnlyAndAnswersNull) {
  EXPECT_EQ(print_from("note-window-m1"), nullptr);
  EXPECT_EQ(note->evals(), std::vector<std::string>{"window.print()"});
  EXPECT_TRUE(main->evals().empty());
}

TEST_F(PrintWebview, TwoQuickCallsPostTwoRequestsInOrder) {
  std::vector<json> answers;
  for (int i = 0; i < 2; ++i) {
    // Dispatched directly, because print_from returns only once it has its answer and would keep
    // the two calls from overlapping.
    shell::Call call;
    call.command = "print_webview";
    call.window = call.webview = "main";
    // Were this false, read_arguments would reject any command that takes a window.
    call.from_window_view = true;
    app.dispatch(std::move(call), shell::Responder([&](shell::Answer a) {
                   // The answer is stored by a task on the main loop, not wherever the responder
                   // happens to run. It is captured by copy because the responder's parameter is
                   // gone by the time the task runs.
                   app.post_main([&answers, a] { answers.push_back(a ? *a : json{{"rejected", a.error().value}}); });
                 }));
  }
  ASSERT_TRUE(app.pump_until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<json>{nullptr, nullptr}));
  EXPECT_EQ(main->evals(), (std::vector<std::string>{"window.print()", "window.print()"}));
}

TEST_F(PrintWebview, AWindowThatIsGoneRejectsWithTheShellsText) {
  // `note` still points to the window object, but its label must no longer be found.
  ASSERT_TRUE(note->destroy());
  EXPECT_EQ(print_from("note-window-m1"), json({{"rejected", "window not found"}}));
  EXPECT_TRUE(main->evals().empty());
}

}  // namespace
}  // namespace quilvane
