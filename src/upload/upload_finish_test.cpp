// attachment_upload_finish through the application's dispatcher against a loopback server that
// records every request.
#include <regex>

#include "shell/core/testing/loopback_http.hpp"
#include "src/upload/testing/upload_test_app.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;
using testing::rejected;

// Pairs the upload fixture with a loopback server whose reply each test can set before calling
// finish. finish() supplies a valid set of arguments, so a test names only what it changes.
class UploadFinishTest : public testing::UploadApp {
 protected:
  // An open upload whose staging file holds `bytes`.
  std::string upload_of(const std::string& bytes) {
    const std::string id = begin();
    // Writes the file directly, without the chunk command. The temporary stream closes at the end
    // of the statement, so the bytes are on file before the id is returned.
    std::ofstream(staging(id), std::ios::binary) << bytes;
    return id;
  }
  json finish(const std::string& id, json extra = json::object()) {
    json args = {{"uploadId", id},
                 {"url", server.url("/upload/attachment")},
                 {"filename", "photo.png"},
                 {"contentType", "image/png"},
                 {"headers", {{"Authorization", "Bearer t0ken"}}}};
    // update() replaces whole top-level keys: an extra "headers" drops the default Authorization
    // instead of adding to it.
    args.update(extra);
    return call("attachment_upload_finish", args);
  }
  ServerRequest only_request() {
    std::lock_guard lock(mu);
    EXPECT_EQ(requests.size(), 1u);
    // Without a request the test has already failed above; an empty one avoids calling front() on
    // an empty vector.
    return requests.empty() ? ServerRequest{} : requests.front();
  }
  // The boundary the request declared.
  static std::string boundary_of(const ServerRequest& r) {
    std::smatch m;
    const std::string type = r.header("content-type");
    // Four groups of 16 hex digits joined by dashes, 67 characters in all.
    EXPECT_TRUE(std::regex_match(type, m, std::regex("multipart/form-data; boundary=([0-9a-f]{16}(-[0-9a-f]{16}){3})")))
        << type;
    return m.size() > 1 ? m[1].str() : std::string();
  }

  // Guards `requests`, which the server's handler appends to while the test may read it.
  std::mutex mu;
  std::vector<ServerRequest> requests;
  int status = 200;
  std::vector<std::pair<std::string, std::string>> response_headers = {{"Content-Type", "application/json"}};
  std::string response_body = "{\"name\":\"attachments/1\"}";
  // Declared last so that it is destroyed first, while the members its handler uses through `this`
  // still exist.
  LoopbackServer server{[this](const ServerRequest& r, ServerConnection& c) {
    {
      std::lock_guard lock(mu);
      requests.push_back(r);
    }
    // A 307 obliges the client to repeat the same method and body at the new location.
    if (r.target == "/moved") return (void)c.respond(307, {{"Location", "/upload/attachment"}}, "");
    c.respond(status, response_headers, response_body);
  }};
};

TEST_F(UploadFinishTest, SendsTheStagingFileAsOneMultipartPostAndAnswersTheResponse) {
  // The length is given because the bytes contain a NUL, where the string would otherwise end.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xff raw", 14);
  const std::string id = upload_of(bytes);
  // A duration of 0 is a value, not an absence, so the form must carry a part with "0". The quotes
  // in the name must arrive escaped with backslashes.
  EXPECT_EQ(finish(id, {{"voiceDurationSeconds", 0}, {"filename", "a \"b\".png"}}),
            (json{{"status", 200}, {"body", "{\"name\":\"attachments/1\"}"}}));

  const ServerRequest r = only_request();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/upload/attachment");
  EXPECT_EQ(r.header("authorization"), "Bearer t0ken");
  EXPECT_EQ(r.header("accept"), "*/*");
  EXPECT_EQ(r.header("user-agent"), "");
  EXPECT_EQ(r.header("accept-encoding"), "");
  const std::string b = boundary_of(r);
  EXPECT_EQ(r.body, "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a \\\"b\\\".png\"\r\n" +
                        "Content-Type: image/png\r\n\r\n" + bytes + "\r\n--" + b +
                        "\r\nContent-Disposition: form-data; name=\"voice_duration_seconds\"\r\n\r\n0\r\n--" + b +
                        "--\r\n");
  // The declared length is that of the whole body, framing included, so it must have been known
  // before sending.
  EXPECT_EQ(r.header("content-length"), std::to_string(r.body.size()));

  EXPECT_FALSE(fs::exists(staging(id)));
  // A finished id is gone from the map, for a second finish as well as for a late chunk.
  EXPECT_EQ(finish(id), rejected("unknown upload"));
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QQ=="}}), rejected("unknown upload"));
}

// A null duration leaves its part out. The media type is sent in lower case, while the parameter's
// value "UTF-8" keeps its case.
TEST_F(UploadFinishTest, AnEmptyUploadWithoutDurationSendsOnlyTheFraming) {
  const std::string id = begin();
  EXPECT_EQ(finish(id, {{"voiceDurationSeconds", nullptr},
                        {"contentType", "Text/Plain; Charset=UTF-8"},
                        {"headers", json::object()}})["status"],
            200);
  const ServerRequest r = only_request();
  const std::string b = boundary_of(r);
  // Three line breaks follow the type: the first two end the part's headers, and the third belongs
  // to the closing boundary because the file between them is empty.
  EXPECT_EQ(r.body, "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"photo.png\"\r\n" +
                        "Content-Type: text/plain; charset=UTF-8\r\n\r\n\r\n--" + b + "--\r\n");
  EXPECT_EQ(r.header("content-length"), std::to_string(r.body.size()));
  EXPECT_EQ(r.header("authorization"), "");
}

TEST_F(UploadFinishTest, EveryStatusIsAnAnswerWithTheDecodedBody) {
  status = 413;
  response_body = "{\"message\":\"too large\"}";
  EXPECT_EQ(finish(upload_of("x")), (json{{"status", 413}, {"body", "{\"message\":\"too large\"}"}}));
  status = 500;
  response_headers = {{"Content-Type", "text/plain; charset=gbk"}};
  // Six GBK bytes that decode to three characters, so passing them through undecoded would not
  // match.
  response_body = "\xb7\xfe\xce\xf1\xc6\xf7";
  EXPECT_EQ(finish(upload_of("x")), (json{{"status", 500}, {"body", "服务器"}}));
}

// Both uploads go through the one client of the process, so a cookie kept from the first answer
// would show up in the second request.
TEST_F(UploadFinishTest, ACookieTheServiceSetsIsNeverSentBack) {
  response_headers.emplace_back("Set-Cookie", "session=abc; Path=/");
  EXPECT_EQ(finish(upload_of("x"))["status"], 200);
  EXPECT_EQ(finish(upload_of("y"))["status"], 200);
  std::lock_guard lock(mu);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].header("cookie"), "");
}

TEST_F(UploadFinishTest, ARedirectThatKeepsThePostSendsTheWholeBodyAgain) {
  // The body is large and must be read from the file a second time, starting again at offset 0.
  const std::string bytes(300000, 'q');
  const std::string id = upload_of(bytes);
  EXPECT_EQ(finish(id, {{"url", server.url("/moved")}})["status"], 200);
  std::lock_guard lock(mu);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].target, "/upload/attachment");
  EXPECT_EQ(requests[1].body, requests[0].body);
  EXPECT_NE(requests[1].body.find(bytes), std::string::npos);
}

// Each case fails before anything is sent, yet still uses up the upload: its file is removed and
// its id is unknown afterwards.
TEST_F(UploadFinishTest, FailuresAnswerTheirTextAndTheStagingFileGoes) {
  struct Case {
    json extra;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{{"url", "HTTP://127.0.0.1/"}}, "upload url must be http(s)"},
      {{{"url", "ftp://127.0.0.1/"}}, "upload url must be http(s)"},
      {{{"url", "http://"}}, "upload request failed: builder error"},
      {{{"contentType", ""}}, "bad content type: builder error"},
      {{{"contentType", "image"}}, "bad content type: builder error"},
      {{{"headers", {{"X-Note", "a\nb"}}}}, "upload request failed: builder error"},
      {{{"headers", {{"X-Note", "a\x01"}}}}, "upload request failed: builder error"},
      {{{"headers", {{"Bad Name", "v"}}}}, "upload request failed: builder error"},
  };
  for (const auto& c : cases) {
    const std::string id = upload_of("bytes");
    EXPECT_EQ(finish(id, c.extra), rejected(c.text)) << c.extra.dump();
    EXPECT_FALSE(fs::exists(staging(id))) << c.extra.dump();
    EXPECT_EQ(finish(id), rejected("unknown upload"));
  }
  std::lock_guard lock(mu);
  // The default url points at this server, so an empty list shows that the bad headers and content
  // types were stopped before sending.
  EXPECT_TRUE(requests.empty());
}

TEST_F(UploadFinishTest, HeaderValuesMayHoldTabsAndHighBytes) {
  // The value mixes a tab with three UTF-8 bytes above 127, which must arrive unchanged.
  EXPECT_EQ(finish(upload_of("x"), {{"headers", {{"X-Name", "a\tb \xe7\xac\x94"}}}})["status"], 200);
  EXPECT_EQ(only_request().header("x-name"), "a\tb \xe7\xac\x94");
}

TEST_F(UploadFinishTest, NoResponseOrAVanishedFileAnswersTheCause) {
  const std::string vanished = upload_of("x");
  // The map still holds the id, so finish gets as far as opening the file and reports the system's
  // cause.
  fs::remove(staging(vanished));
  EXPECT_EQ(finish(vanished), rejected("open upload file: No such file or directory (os error 2)"));

  const std::string id = upload_of("x");
  LoopbackServer closed{[](const ServerRequest&, ServerConnection&) {}};  // answers nothing at all
  const json answer = finish(id, {{"url", closed.url("/")}});
  // Only the prefix is compared, because the rest is the HTTP client's own cause.
  ASSERT_TRUE(answer.contains("rejected")) << answer.dump();
  EXPECT_TRUE(answer["rejected"].get<std::string>().starts_with("upload request failed: ")) << answer.dump();
  EXPECT_FALSE(fs::exists(staging(id)));
}

// Arguments of the wrong type are rejected before the session is taken, unlike the bad values
// above, so the same id can still be used.
TEST_F(UploadFinishTest, MalformedArgumentsLeaveTheUploadOpen) {
  const std::string id = upload_of("x");
  const json fraction = finish(id, {{"voiceDurationSeconds", 12.5}});
  EXPECT_EQ(fraction, rejected("invalid args `voiceDurationSeconds` for command `attachment_upload_finish`: invalid "
                               "type: floating point `12.5`, expected u64"));
  EXPECT_TRUE(finish(id, {{"voiceDurationSeconds", -1}}).contains("rejected"));
  EXPECT_TRUE(finish(id, {{"headers", nullptr}}).contains("rejected"));
  EXPECT_TRUE(fs::exists(staging(id)));
  // "eQ==" is the letter y, which joins the x already in the file; the final request must
  // therefore hold "xy".
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "eQ=="}}), nullptr);
  EXPECT_EQ(finish(id)["status"], 200);
  EXPECT_NE(only_request().body.find("\r\n\r\nxy\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quilvane
