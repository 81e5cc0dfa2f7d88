/*
 * Sends a table of calls through one fake application, where every row is rejected and only the
 * rejecting step differs. Three rows reach the fixed refusal, and the empty object stops earlier,
 * at the decoding of the argument.
 */
#include "plugins/quilvane-ocr/src/lib.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

TEST(OcrPlugin, AlwaysRefusesOnceTheArgumentIsThere) {
  shell::FakeApp app;
  app.allow("plugin:quilvane-ocr|recognize_text", {"main"});
  ASSERT_TRUE(app.add_plugin(ocr_plugin_init()));
  // An empty string and text that is not base64 get the same refusal as a plausible picture, so
  // the content plays no part.
  struct Case {
    json args;
    std::string rejection;
  } cases[] = {
      {{{"imageBase64", "iVBORw0KGgo="}}, "OCR is not supported on this platform"},
      {{{"imageBase64", ""}}, "OCR is not supported on this platform"},
      {{{"imageBase64", "not base64 at all!"}}, "OCR is not supported on this platform"},
      {json::object(),
       "invalid args `imageBase64` for command `recognize_text`: command recognize_text missing required key "
       "imageBase64"},
  };
  for (const auto& c : cases) {
    auto a = app.call("plugin:quilvane-ocr|recognize_text", c.args);
    ASSERT_FALSE(a) << c.args.dump();
    EXPECT_EQ(a.error().value, c.rejection);
  }
  // A granted name is matched exactly: another spelling is not the plugin's command.
  app.allow("plugin:quilvane-ocr|Recognize_text", {"main"});
  // Without the grant above, the capability table would refuse the call and the spelling would go
  // untested.
  EXPECT_FALSE(app.call("plugin:quilvane-ocr|Recognize_text", {{"imageBase64", ""}}));
}

}  // namespace
}  // namespace quilvane
