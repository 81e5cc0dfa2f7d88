/*
 * Tests the menu, image and resources plugins together through page calls, with a scripted backend
 * in place of the desktop menu. The plugins share one resource table, so an id answered by one is
 * used with another.
 */
#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "shell/plugins/core/core_plugins.hpp"

namespace shell {
namespace {

using nlohmann::json;

// Records the items it is given and answers from within `popup` itself, with the choice set
// beforehand.
struct ScriptedMenu : ContextMenu {
  std::optional<std::string> choice;
  std::vector<PopupItem> shown;
  void popup(const std::vector<PopupItem>& items, std::function<void(std::optional<std::string>)> done) override {
    shown = items;
    done(choice);
  }
};

struct MenuTest : ::testing::Test {
  void SetUp() override {
    for (auto* c : {"menu|new", "menu|popup", "image|from_bytes", "resources|close"})
      app.allow(std::string("plugin:") + c, {"*"});
    ASSERT_TRUE(app.add_plugin(menu_plugin(backend)));
    ASSERT_TRUE(app.add_plugin(image_plugin()));
    ASSERT_TRUE(app.add_plugin(resources_plugin()));
  }
  Answer call(const std::string& c, json args) { return app.call("plugin:" + c, std::move(args)); }
  // Shared with the plugin, so a test can change the choice and read the items after registration.
  std::shared_ptr<ScriptedMenu> backend = std::make_shared<ScriptedMenu>();
  FakeApp app;
};

TEST_F(MenuTest, PopupAnswersTheChosenItemWithIcons) {
  // Decodes to the four bytes 0x89 'P' 'N' 'G', not a complete image: the bytes must reach the
  // backend unchanged.
  auto icon = call("image|from_bytes", {{"bytes", "iVBORw=="}});
  ASSERT_TRUE(icon);
  auto menu = call("menu|new", {{"items",
                                 {{{"id", "copy-link"}, {"text", "Copy link"}, {"icon", *icon}},
                                  {{"separator", true}},
                                  {{"id", "open"}, {"text", "Open"}, {"enabled", false}}}}});
  ASSERT_TRUE(menu) << menu.error().value;
  backend->choice = "copy-link";
  EXPECT_EQ(*call("menu|popup", {{"rid", *menu}}), "copy-link");
  ASSERT_EQ(backend->shown.size(), 3u);
  EXPECT_EQ(backend->shown[0].icon, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
  EXPECT_TRUE(backend->shown[1].separator);
  EXPECT_FALSE(backend->shown[2].enabled);

  // With no choice set, the second popup of the same menu must answer null, not an error.
  backend->choice.reset();
  EXPECT_TRUE(call("menu|popup", {{"rid", *menu}})->is_null());

  ASSERT_TRUE(call("resources|close", {{"rid", *menu}}));
  // Once closed, the id is refused by both `popup` and a second `close`.
  auto gone = call("menu|popup", {{"rid", *menu}});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().value, "popup: no menu with id " + menu->dump());
  EXPECT_FALSE(call("resources|close", {{"rid", *menu}}));
}

// One case for each depth of checking: the argument isn't an array, an item lacks its id, and a
// field has the wrong type. The integer 1 must not pass for true.
TEST_F(MenuTest, MalformedItems) {
  const std::string prefix = "invalid args `items` for command `new`: ";
  struct Case {
    json items;
    std::string rejection;
  } cases[] = {
      {"x", prefix + "invalid type: string \"x\", expected a sequence"},
      {{{{"text", "Open"}}}, prefix + "id: invalid type: null, expected a string"},
      {{{{"id", "a"}, {"text", "A"}, {"enabled", 1}}},
       prefix + "enabled: invalid type: integer `1`, expected a boolean"},
  };
  for (const auto& c : cases) {
    auto a = call("menu|new", {{"items", c.items}});
    ASSERT_FALSE(a) << c.items.dump();
    EXPECT_EQ(a.error().value, c.rejection);
  }
}

}  // namespace
}  // namespace shell
