// One real round trip: begin, chunks and finish through the dispatcher to the service double's
// multipart endpoint, then the stored attachment read back from the double.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "shell/core/base64.hpp"
#include "shell/core/http_client.hpp"
#include "src/upload/upload_test_app.hpp"

extern char** environ;

namespace quilvane {
namespace {

using nlohmann::json;

// The double in test mode on free ports; its service URL comes on its first output line.
class ServiceDouble {
 public:
  ServiceDouble() {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string server = std::string(QUILVANE_SOURCE_DIR) + "/tests/service/server.mjs";
    const char* argv[] = {"node", server.c_str(), "--port", "0", "--update-port", "0", "--control-token", "T", nullptr};
    const int rc = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      pid_ = -1;
      return;
    }
    FILE* in = ::fdopen(out[0], "r");
    char line[1024] = {};
    if (std::fgets(line, sizeof line, in)) {
      const json first = json::parse(line, nullptr, false);
      if (first.is_object()) url_ = first.value("serviceUrl", "");
    }
    std::fclose(in);
  }
  ~ServiceDouble() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

json post_json(shell::HttpClient& client, const std::string& url, const json& body) {
  shell::HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = {{"Content-Type", "application/json"}};
  const std::string text = body.dump();
  r.body.assign(text.begin(), text.end());
  auto answer = client.fetch(std::move(r));
  if (!answer) return json{{"failed", answer.error().text}};
  return json::parse(answer->body.begin(), answer->body.end(), nullptr, false);
}

using UploadThroughTheDouble = testing::UploadApp;

TEST_F(UploadThroughTheDouble, TheStoredAttachmentHoldsTheUploadedBytes) {
  ServiceDouble service;
  if (service.url().empty()) GTEST_SKIP() << "the service double does not start here (node, web/src/gen)";
  shell::HttpClient client;
  const json signed_in = post_json(client, service.url() + "/lumbrel.api.v1.AuthService/SignIn",
                                   {{"passwordCredentials", {{"username", "alice"}, {"password", "alice-test-password"}}}});
  ASSERT_TRUE(signed_in.contains("accessToken")) << signed_in.dump();
  const std::string token = signed_in["accessToken"];

  std::vector<std::uint8_t> file(1048576 * 2 + 777);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i % 251);
  const std::string id = begin();
  for (std::size_t at = 0; at < file.size(); at += 1048576) {
    const auto slice = std::span(file).subspan(at, std::min<std::size_t>(1048576, file.size() - at));
    ASSERT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", shell::to_base64(slice)}}), nullptr);
  }
  const json answer = call("attachment_upload_finish", {{"uploadId", id},
                                                        {"url", service.url() + "/upload/attachment"},
                                                        {"filename", "录音 1.m4a"},
                                                        {"contentType", "audio/mp4"},
                                                        {"voiceDurationSeconds", 42},
                                                        {"headers", {{"Authorization", "Bearer " + token}}}});
  ASSERT_EQ(answer.value("status", 0), 200) << answer.dump();
  const json attachment = json::parse(answer["body"].get<std::string>());
  EXPECT_EQ(attachment["type"], "audio/mp4");
  EXPECT_EQ(attachment["filename"], "录音 1.m4a");
  EXPECT_FALSE(std::filesystem::exists(staging(id)));

  shell::HttpRequest download;
  download.url = service.url() + "/file/" + attachment["name"].get<std::string>() + "/x";
  download.headers = {{"Authorization", "Bearer " + token}};
  const auto stored = client.fetch(std::move(download));
  ASSERT_TRUE(stored) << stored.error().text;
  EXPECT_EQ(stored->head.status, 200);
  EXPECT_TRUE(stored->body == file);

  // Without a token the double refuses; the refusal is still the command's answer.
  const std::string other = begin();
  const json refused = call("attachment_upload_finish", {{"uploadId", other},
                                                         {"url", service.url() + "/upload/attachment"},
                                                         {"filename", "a"},
                                                         {"contentType", "a/b"},
                                                         {"headers", json::object()}});
  EXPECT_EQ(refused.value("status", 0), 401) << refused.dump();
}

}  // namespace
}  // namespace quilvane
