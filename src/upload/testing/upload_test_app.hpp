/*
 * Test support that runs commands by name through the application's dispatcher against a fake app.
 * Each test gets its own app and its own upload map, and the helpers that use the app work only
 * after SetUp has assembled it. A failed command comes back as JSON in the shape that rejected()
 * builds, so a plain equality check covers success and failure alike.
 */
#pragma once
// For the upload tests: a fake application with the upload map and the application's dispatcher.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/upload/upload_sessions.hpp"

namespace quilvane::testing {

using nlohmann::json;

inline json rejected(std::string text) { return {{"rejected", std::move(text)}}; }

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UploadApp : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<shell::FakeApp>();
    shell::Builder builder;
    builder.manage(sessions).invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app->assemble(std::move(builder)));
  }

  // The answer, or {"rejected": value}.
  json call(const std::string& command, json args = json::object()) {
    const auto a = app->call(command, std::move(args));
    return a ? *a : json{{"rejected", a.error().value}};
  }
  std::string begin() {
    const json id = call("attachment_upload_begin");
    EXPECT_TRUE(id.is_string()) << id.dump();
    // A failed begin is recorded as a test failure but does not stop the test, which goes on with
    // an empty id.
    return id.is_string() ? id.get<std::string>() : std::string();
  }
  std::filesystem::path pending() const { return app->folders().cache / "pending-uploads"; }
  std::filesystem::path staging(const std::string& id) const { return pending() / (id + ".bin"); }

  std::shared_ptr<UploadSessions> sessions = std::make_shared<UploadSessions>();
  std::unique_ptr<shell::FakeApp> app;
};

}  // namespace quilvane::testing
