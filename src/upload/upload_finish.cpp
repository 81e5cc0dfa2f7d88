/*
 * Sends a staged file as one multipart POST and answers the response's status and text. finish
 * first takes the session out of the map, so later commands no longer find the id, then lets send
 * do the work and removes the file after it returns. send checks the arguments in a fixed order,
 * which decides the text the caller sees when several are bad. An HTTP error status is still an
 * answer; rejections are for requests that could not be made or completed.
 */
#include <curl/curl.h>

#include <algorithm>
#include <future>
#include <system_error>

#include "src/upload/media_type.hpp"
#include "src/upload/response_text.hpp"
#include "src/upload/upload_body.hpp"
#include "src/upload/upload_client.hpp"
#include "src/upload/upload_commands.hpp"

namespace quilvane::upload {
namespace {

constexpr unsigned kMaxRedirects = 10;
constexpr const char* kBuilderError = "builder error";

// A header value may hold tab and bytes from 128 up, no other control character.
bool valid_header(const std::string& name, const std::string& value) {
  // The name is checked with an empty value, because values follow the rule below.
  if (!shell::check_header(name, "")) return false;
  // The unsigned parameter matters: byte 0xE7 is 231 here, but as a signed char it would be -25
  // and count as a control character.
  return std::none_of(value.begin(), value.end(), [](unsigned char c) { return (c < 32 && c != '\t') || c == 127; });
}

bool valid_absolute_url(const std::string& url) {
  CURLU* u = curl_url();
  const bool ok = u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  // The cleanup accepts null, so a failed curl_url() needs no branch of its own.
  curl_url_cleanup(u);
  return ok;
}

// Opens the staging file on the blocking pool.
shell::Result<std::shared_ptr<StagingReader>> open_on_blocking_pool(shell::Runtime& runtime,
                                                                    const std::filesystem::path& path) {
  auto job = std::make_shared<std::promise<shell::Result<std::shared_ptr<StagingReader>>>>();
  auto opened = job->get_future();
  runtime.spawn_blocking([job, path] { job->set_value(StagingReader::open(path)); });
  try {
    return opened.get();
  } catch (const std::future_error&) {
    return shell::fail("background task failed");
  }
}

shell::Answer send(const Invocation& inv, const std::filesystem::path& staging) {
  const auto& url = inv.args.get<std::string>("url");
  if (!url.starts_with("http://") && !url.starts_with("https://")) return shell::reject("upload url must be http(s)");

  auto file = open_on_blocking_pool(inv.app.runtime(), staging);
  if (!file) return shell::reject("open upload file: " + file.error().text);
  const auto type = parse_media_type(inv.args.get<std::string>("contentType"));
  if (!type) return shell::reject(std::string("bad content type: ") + kBuilderError);

  MultipartForm form = multipart_form(new_boundary(), inv.args.get<std::string>("filename"), type->text(),
                                      inv.args.get<std::optional<std::uint64_t>>("voiceDurationSeconds"));
  shell::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.max_redirects = kMaxRedirects;
  // The boundary in this header must be the one in the body, so it is read from the form before
  // the form is moved into the body source.
  request.headers.push_back({"Content-Type", form.content_type()});
  for (const auto& [name, value] : inv.args.get<shell::TextMap>("headers")) {
    if (!valid_header(name, value)) return shell::reject(std::string("upload request failed: ") + kBuilderError);
    request.headers.push_back({name, value});
  }
  if (!valid_absolute_url(url)) return shell::reject(std::string("upload request failed: ") + kBuilderError);
  request.body_source = upload_body(std::move(form), std::move(*file));

  auto response = send_upload(upload_client(), std::move(request));
  if (!response) return std::unexpected(shell::to_rejection(response.error()));
  return nlohmann::json{{"status", response->head.status},
                        {"body", response_text(response->head.headers, response->body)}};
}

}  // namespace

shell::Answer finish(const Invocation& inv) {
  auto sessions = sessions_of(inv.app);
  if (!sessions) return std::unexpected(shell::to_rejection(sessions.error()));
  // When this fails, nothing has been taken and no file is touched.
  auto session = take_upload_session(**sessions, inv.args.get<std::string>("uploadId"));
  if (!session) return std::unexpected(shell::to_rejection(session.error()));
  // From here the staging file is ours: it goes whatever the outcome.
  shell::Answer answer = send(inv, session->path);
  std::error_code ignored;
  // A removal error is dropped, since the answer is already settled and the file may be gone.
  std::filesystem::remove(session->path, ignored);
  return answer;
}

}  // namespace quilvane::upload
