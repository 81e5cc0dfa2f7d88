/*
 * Checks the notification plugin with a notifier that records instead of showing. Calls that
 * should get past the main-thread check run through `std::async`, since the test body itself
 * counts as the main thread.
 */
#include "shell/plugins/notification/notification_plugin.hpp"

#include <gtest/gtest.h>

#include <future>

#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

struct Recording final : Notifier {
  Result<void> show(const std::string& title, const std::string& body) override {
    shown.emplace_back(title, body);
    return {};
  }
  // Has no lock: the other thread writes it, and the test reads it only after the future's `get`
  // has returned.
  std::vector<std::pair<std::string, std::string>> shown;
};

TEST(NotificationPlugin, ShowsThroughTheRegisteredNotifierOffTheMainThreadOnly) {
  FakeApp app;
  auto recording = std::make_shared<Recording>();
  ASSERT_TRUE(app.add_plugin(std::make_unique<NotificationPlugin>(recording)));

  auto on_main = Notification(app).title("T").body("B").show();
  ASSERT_FALSE(on_main);
  EXPECT_EQ(on_main.error().text, "show notification: not on the main thread");

  auto elsewhere = std::async(std::launch::async, [&] { return Notification(app).title("T").body("a <b>").show(); });
  EXPECT_TRUE(elsewhere.get());
  ASSERT_EQ(recording->shown.size(), 1u);
  // The markup arrives unescaped, as escaping is left to the notifier.
  EXPECT_EQ(recording->shown[0], std::make_pair(std::string("T"), std::string("a <b>")));
}

TEST(NotificationPlugin, WithoutThePluginShowingFails) {
  FakeApp app;
  auto shown = std::async(std::launch::async, [&] { return Notification(app).title("T").show(); }).get();
  ASSERT_FALSE(shown);
  EXPECT_EQ(shown.error().text, "show notification: the notification plugin is not registered");
}

TEST(NotificationPlugin, OffersPagesNoCommand) {
  FakeApp app;
  ASSERT_TRUE(app.add_plugin(std::make_unique<NotificationPlugin>(std::make_shared<Recording>())));
  // Granted on purpose, so that the refusal below comes from the missing command and not from a
  // missing permission.
  app.allow("plugin:notification|notify", {"main"});
  app.open(test_window("main"));
  auto a = app.call("plugin:notification|notify", {{"title", "T"}});
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().value, "Command notify not found");
}

}  // namespace
}  // namespace shell
