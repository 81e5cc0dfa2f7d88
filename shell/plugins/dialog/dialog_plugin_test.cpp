/*
 * Runs the dialog plugin on the fake application with a scripted dialog in place of the desktop
 * one. The fixture and the plugin share that dialog, so a test sets the choice beforehand and
 * afterwards reads which request arrived. The tests cover a chosen path, a cancelled dialog and
 * malformed options, and check the save grants next to the answers.
 */
#include "shell/plugins/dialog/dialog_plugin.hpp"

#include <gtest/gtest.h>

#include "shell/core/save_grants.hpp"
#include "shell/fake/fake_app.hpp"

namespace shell {
namespace {

using nlohmann::json;

// Answers every request with `choice` and remembers the request.
struct ScriptedDialog : SaveDialog {
  // Left empty, it plays a user who cancels.
  std::optional<std::filesystem::path> choice;
  std::optional<SaveRequest> seen;
  void ask(const SaveRequest& request, std::function<void(std::optional<std::filesystem::path>)> done) override {
    seen = request;
    // Answers inside ask() itself, where the GTK dialog answers later from its response signal.
    done(choice);
  }
};

// The command is allowed for every window, so a rejection in these tests comes from the plugin's
// own checks.
struct DialogTest : ::testing::Test {
  void SetUp() override {
    app.allow("plugin:dialog|save", {"*"});
    ASSERT_TRUE(app.add_plugin(std::make_unique<DialogPlugin>(dialog)));
  }
  std::shared_ptr<ScriptedDialog> dialog = std::make_shared<ScriptedDialog>();
  FakeApp app;
};

TEST_F(DialogTest, ChosenPathIsAnsweredAndGrantedToTheCallingView) {
  const auto target = app.folders().download / "notes.md";
  dialog->choice = target;
  auto a = app.call(
      "plugin:dialog|save",
      {{"options", {{"defaultPath", target.string()}, {"filters", {{{"name", "MD"}, {"extensions", {"md"}}}}}}}},
      "quick-memo");
  ASSERT_TRUE(a) << a.error().value;
  EXPECT_EQ(*a, target.string());
  ASSERT_TRUE(dialog->seen);
  EXPECT_EQ(dialog->seen->default_path, target);
  ASSERT_EQ(dialog->seen->filters.size(), 1u);
  EXPECT_EQ(dialog->seen->filters[0].name, "MD");
  EXPECT_EQ(dialog->seen->filters[0].extensions, std::vector<std::string>{"md"});

  auto grants = app.state_of<SaveGrants>();
  ASSERT_TRUE(grants);
  EXPECT_TRUE(grants->granted("quick-memo", target));
  // The grant belongs to the view that made the call; another view gets nothing from it.
  EXPECT_FALSE(grants->granted("main", target));
}

TEST_F(DialogTest, CancelAnswersNullAndGrantsNothing) {
  auto a = app.call("plugin:dialog|save", {{"options", {{"defaultPath", "notes"}}}});
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->is_null());
  // No `filters` key was sent, so the request carries an empty list.
  EXPECT_TRUE(dialog->seen->filters.empty());
  EXPECT_FALSE(app.state_of<SaveGrants>()->granted("main", "notes"));
}

// Each case breaks one level of the options: the whole value, a field, a filter without
// extensions, and an entry inside the extensions.
TEST_F(DialogTest, MalformedOptions) {
  const std::string prefix = "invalid args `options` for command `save`: ";
  struct Case {
    json options;
    std::string rejection;
  } cases[] = {
      {"x", prefix + "invalid type: string \"x\", expected struct SaveDialogOptions"},
      {{{"defaultPath", 3}}, prefix + "invalid type: integer `3`, expected a string"},
      {{{"filters", {{{"name", "PDF"}}}}}, prefix + "invalid type: null, expected a sequence"},
      {{{"filters", {{{"name", "PDF"}, {"extensions", {1}}}}}},
       prefix + "invalid type: integer `1`, expected a string"},
  };
  for (const auto& c : cases) {
    auto a = app.call("plugin:dialog|save", {{"options", c.options}});
    ASSERT_FALSE(a) << c.options.dump();
    EXPECT_EQ(a.error().value, c.rejection);
  }
  // `seen` is set only by ask(), so an empty one shows that no dialog was opened for the malformed
  // calls.
  EXPECT_FALSE(dialog->seen);
}

}  // namespace
}  // namespace shell
