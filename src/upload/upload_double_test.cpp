// One real round trip: begin, chunks and finish through the dispatcher to the service double's
// multipart endpoint, then the stored attachment read back from the double.
#include "shell/core/base64.hpp"
#include "shell/core/http_client.hpp"
#include "src/upload/testing/service_double.hpp"
#include "src/upload/testing/upload_test_app.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

using UploadThroughTheDouble = testing::UploadApp;

// Checks the bytes after the whole path: base64 chunks, staging file, multipart body, the
// service's own storage and a separate download.
TEST_F(UploadThroughTheDouble, TheStoredAttachmentHoldsTheUploadedBytes) {
  testing::ServiceDouble service;
  // A machine that cannot run the double skips the test instead of failing it.
  if (service.url().empty()) GTEST_SKIP() << "the service double does not start here (node, web/src/gen)";
  const std::string token = service.sign_in("alice", "alice-test-password");
  ASSERT_FALSE(token.empty());

  // Two full chunks of 1048576 bytes and a short one of 777, so the last slice takes the min()
  // branch below.
  std::vector<std::uint8_t> file(1048576 * 2 + 777);
  // The pattern repeats every 251 bytes, which does not divide the chunk size: the second chunk
  // starts with 149 and the third with 47. Swapped or repeated chunks would therefore change the
  // content.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i % 251);
  const std::string id = begin();
  for (std::size_t at = 0; at < file.size(); at += 1048576) {
    const auto slice = std::span(file).subspan(at, std::min<std::size_t>(1048576, file.size() - at));
    ASSERT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", shell::to_base64(slice)}}), nullptr);
  }
  // The file name holds quotes and non-ASCII characters, so it comes back equal only if the form's
  // escaping and the service's parsing agree.
  const json answer = call("attachment_upload_finish", {{"uploadId", id},
                                                        {"url", service.url() + "/upload/attachment"},
                                                        {"filename", "录音 \"1\".m4a"},
                                                        {"contentType", "audio/mp4"},
                                                        {"voiceDurationSeconds", 42},
                                                        {"headers", {{"Authorization", "Bearer " + token}}}});
  // A rejection has no "status", so it reads as 0 here and the dump shows its text.
  ASSERT_EQ(answer.value("status", 0), 200) << answer.dump();
  const json attachment = json::parse(answer["body"].get<std::string>());
  EXPECT_EQ(attachment["type"], "audio/mp4");
  EXPECT_EQ(attachment["filename"], "录音 \"1\".m4a");
  EXPECT_FALSE(std::filesystem::exists(staging(id)));

  shell::HttpRequest download;
  download.url = service.url() + "/file/" + attachment["name"].get<std::string>() + "/x";
  download.headers = {{"Authorization", "Bearer " + token}};
  // A client of its own, apart from the one that uploads share.
  shell::HttpClient client;
  const auto stored = client.fetch(std::move(download));
  ASSERT_TRUE(stored) << stored.error().text;
  EXPECT_EQ(stored->head.status, 200);
  EXPECT_TRUE(stored->body == file);

  // Without a token the double refuses; the refusal is still the command's answer.
  const std::string other = begin();
  // No chunk was sent for this id, so the form goes out around an empty file.
  const json refused = call("attachment_upload_finish", {{"uploadId", other},
                                                         {"url", service.url() + "/upload/attachment"},
                                                         {"filename", "a"},
                                                         {"contentType", "a/b"},
                                                         {"headers", json::object()}});
  EXPECT_EQ(refused.value("status", 0), 401) << refused.dump();
}

}  // namespace
}  // namespace quilvane
