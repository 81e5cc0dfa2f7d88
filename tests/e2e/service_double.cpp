/*
 * Runs the service double as a child node process and exchanges JSON with it over HTTP. start
 * blocks until the child prints one line of JSON with its addresses; control and sign_in then post
 * to the service address through one helper, which turns transport failures and any status but 200
 * into errors. The object owns the child and the pipe it prints to, and its destructor ends both,
 * so requests belong within its lifetime.
 */
#include "service_double.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>
#include <utility>

#include <curl/curl.h>

namespace e2e {
namespace {

constexpr std::string_view kRefreshCookie = "lumbrel_refresh=";

// libcurl may deliver a body in several pieces, hence the append; returning any other count than
// was offered would abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

struct Reply {
  long status = 0;
  std::string head;
  std::string body;
};

Outcome<Reply> post(const std::string& url, const nlohmann::json& body, const std::string& extra_header = "") {
  CURL* curl = curl_easy_init();
  if (!curl) return std::unexpected("curl: init failed");
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  if (!extra_header.empty()) headers = curl_slist_append(headers, extra_header.c_str());
  const std::string text = body.dump();
  Reply reply;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer, so text has to outlive the perform call.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
  // The asterisk bypasses any proxy set in the environment, so requests go straight to the double.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.head);
  const CURLcode code = curl_easy_perform(curl);
  // The status must be read before cleanup frees the handle; errors are judged only afterwards, so
  // every outcome releases the handle and headers.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return std::unexpected(std::string("POST ") + url + ": " + curl_easy_strerror(code));
  if (reply.status != 200)
    return std::unexpected("POST " + url + ": HTTP " + std::to_string(reply.status) + " " + reply.body);
  return reply;
}

}  // namespace

Outcome<ServiceDouble> ServiceDouble::start() {
  const std::string token = "real-shell-control-token";
  int out[2];
  if (pipe(out) != 0) return std::unexpected("service double: pipe failed");
  const pid_t pid = fork();
  if (pid < 0) return std::unexpected("service double: fork failed");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execlp("node", "node", SERVICE_DOUBLE_PATH, "--port", "0", "--update-port", "0", "--control-token", token.c_str(),
           static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited from
    // the test process, and 127 shows up in the error start returns.
    _exit(127);
  }
  // While the parent held this write end, a child that died early would never cause end of file in
  // the loop below.
  close(out[1]);
  std::string line;
  for (char c; read(out[0], &c, 1) == 1 && c != '\n';) line.push_back(c);
  // Parsing without exceptions turns an empty or broken line into a discarded value, handled as a
  // failed start.
  const auto first = nlohmann::json::parse(line, nullptr, false);
  if (first.is_discarded() || !first.contains("serviceUrl") || !first.contains("updateUrl")) {
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return std::unexpected("service double: did not start: exit " + std::to_string(WEXITSTATUS(status)));
  }
  return ServiceDouble(pid, out[0], first["serviceUrl"].get<std::string>(), first["updateUrl"].get<std::string>(),
                       token);
}

// Clearing the source's pid makes its destructor return early; otherwise moving the result out of
// start would kill the child just handed over.
ServiceDouble::ServiceDouble(ServiceDouble&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      out_(std::exchange(other.out_, -1)),
      url_(std::move(other.url_)),
      update_url_(std::move(other.update_url_)),
      token_(std::move(other.token_)) {}

ServiceDouble::~ServiceDouble() {
  if (pid_ <= 0) return;
  // The pipe is closed only after the child has been reaped, so output during its shutdown still
  // has a reader.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  close(out_);
}

Outcome<nlohmann::json> ServiceDouble::control(const std::string& action, const nlohmann::json& body) {
  auto reply = post(url_ + "/__control/" + action, body, "X-Control-Token: " + token_);
  if (!reply) return std::unexpected(reply.error());
  // A reply that isn't JSON comes back as a discarded value, not as an error.
  return nlohmann::json::parse(reply->body, nullptr, false);
}

Outcome<SignedIn> ServiceDouble::sign_in(const std::string& username, const std::string& password) {
  const nlohmann::json body = {{"passwordCredentials", {{"username", username}, {"password", password}}}};
  auto reply = post(url_ + "/lumbrel.api.v1.AuthService/SignIn", body);
  if (!reply) return std::unexpected(reply.error());
  const auto answer = nlohmann::json::parse(reply->body, nullptr, false);
  if (answer.is_discarded() || !answer.contains("accessToken"))
    return std::unexpected("sign in: no access token: " + reply->body);
  SignedIn in{answer["accessToken"].get<std::string>(), answer.value("accessTokenExpiresAt", ""), ""};
  if (const auto at = reply->head.find(kRefreshCookie); at != std::string::npos) {
    const auto start = at + kRefreshCookie.size();
    // The value ends at a semicolon or line end: "lumbrel_refresh=abc; Path=/" yields "abc".
    // Without the cookie the token stays empty and the sign-in still succeeds.
    in.refresh_token = reply->head.substr(start, reply->head.find_first_of(";\r\n", start) - start);
  }
  return in;
}

}  // namespace e2e
