// The real program, driven through WebKitWebDriver: its first page asks for the application's
// version through a plugin command and shows an event it sent through the shell.
#include "session_test_base.hpp"

namespace e2e {
namespace {

class Quilvane : public SessionTest {
 protected:
  Quilvane() : SessionTest(QUILVANE_PATH) {}
};

TEST_F(Quilvane, FirstPageGetsTheVersionAndReceivesItsOwnEvent) {
  EXPECT_EQ(wait_for(R"(document.getElementById("version")?.textContent === "1.7.6" && "1.7.6")"), "1.7.6");
  run(R"(document.getElementById("send").click(); done(null);)");
  EXPECT_EQ(wait_for(R"(document.getElementById("event")?.textContent)"), "event received");
}

TEST_F(Quilvane, MainWindowIsRevealedOnceThePageHasPainted) {
  EXPECT_EQ(wait_for("document.visibilityState === 'visible' && 'visible'"), "visible");
}

}  // namespace
}  // namespace e2e
