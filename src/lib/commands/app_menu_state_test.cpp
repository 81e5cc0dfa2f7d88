/*
 * Feeds one menu tree to the decoder in both accepted shapes, objects and positional arrays, and
 * puts the two results through the same assertions.
 */
#include "src/lib/commands/app_menu_state.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

using nlohmann::json;

TEST(AppMenuState, ReadsObjectsAndArraysOfValuesInFieldOrder) {
  // `display` is no field of a MenuNode and must be skipped, not refused. The separator sends a
  // null `enabled`, which has to come out as unset rather than false.
  const json as_object = {{"menus",
                           {{{"id", "file"},
                             {"label", "File"},
                             {"display", "ignored"},
                             {"sub",
                              {{{"id", "new-memo"},
                                {"action", "new-memo"},
                                {"accelerator", "CommandOrControl+N"},
                                {"enabled", false},
                                {"checked", true},
                                {"scope", "window"}},
                               {{"role", "separator"}, {"enabled", nullptr}}}}}}}};
  // Both inner items stop early: the first ends at `checked`, its eighth value, and the separator
  // at `role`, its third. The fields after that keep their defaults.
  const json as_array = {
      {{"file",
        "File",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        false,
        {{"new-memo", "", nullptr, "new-memo", "window", "CommandOrControl+N", false, true}, {"", "", "separator"}}}}};
  for (const auto& v : {as_object, as_array}) {
    const auto state = shell::ArgKind<AppMenuState>::read(v);
    ASSERT_TRUE(state) << state.error();
    ASSERT_EQ(state->menus.size(), 1u);
    const MenuNode& file = state->menus[0];
    EXPECT_EQ(file.id, "file");
    EXPECT_EQ(file.label, "File");
    EXPECT_FALSE(file.checked);
    ASSERT_EQ(file.sub.size(), 2u);
    const MenuNode& item = file.sub[0];
    EXPECT_EQ(item.action, "new-memo");
    EXPECT_EQ(item.scope, "window");
    EXPECT_EQ(item.accelerator, "CommandOrControl+N");
    EXPECT_EQ(item.enabled, false);
    EXPECT_TRUE(item.checked);
    // Null in the array form and left out of the object form; both must end as unset.
    EXPECT_EQ(item.role, std::nullopt);
    EXPECT_EQ(file.sub[1].role, "separator");
    EXPECT_EQ(file.sub[1].enabled, std::nullopt);
    EXPECT_TRUE(file.sub[1].sub.empty());
  }
  // A record without `menus` is an empty model, not a rejection.
  EXPECT_TRUE(shell::ArgKind<AppMenuState>::read(json::object())->menus.empty());
}

}  // namespace
}  // namespace quilvane
