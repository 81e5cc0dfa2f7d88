// The real program, driven through WebKitWebDriver: its page gets the application's version
// through a plugin command and receives an event it sent through the shell.
#include "session_test_base.hpp"

namespace e2e {
namespace {

class Quilvane : public SessionTest {
 protected:
  Quilvane() : SessionTest(QUILVANE_PATH) {}
};

TEST_F(Quilvane, PageGetsTheVersionAndReceivesItsOwnEvent) {
  EXPECT_EQ(invoke("plugin:app|version", nlohmann::json::object()), nlohmann::json({{"ok", "1.7.6"}}));
  EXPECT_EQ(run(R"(
    window.shellApi.event.listen("bridge-check", (e) => done(e.payload.text))
      .then(() => window.shellApi.event.emit("bridge-check", {text: "event received"}));)"),
            "event received");
}

TEST_F(Quilvane, MainWindowIsRevealedOnceThePageHasPainted) {
  EXPECT_EQ(wait_for("document.visibilityState === 'visible' && 'visible'"), "visible");
}

}  // namespace
}  // namespace e2e
