/*
 * Runs the test service as a node child process and signs in to it over HTTP. The constructor
 * waits for the child's first output line, a JSON object whose serviceUrl is the base of later
 * requests, so sign_in depends on a successful start. The destructor stops the child before
 * closing its output.
 */
#include "src/upload/testing/service_double.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "shell/core/http_client.hpp"

extern char** environ;

namespace quilvane::testing {

ServiceDouble::ServiceDouble() {
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string server = std::string(QUILVANE_SOURCE_DIR) + "/tests/service/server.mjs";
  const char* argv[] = {"node", server.c_str(), "--port", "0", "--update-port", "0", "--control-token", "T", nullptr};
  // Returns the error code directly instead of setting errno.
  const int rc = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), environ);
  // The parent's write end is closed next; while it stayed open, fgets would wait forever on a
  // child that died silently.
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
    // The false turns exceptions off, so bad JSON gives a value that is no object.
    const nlohmann::json first = nlohmann::json::parse(line, nullptr, false);
    if (first.is_object()) url_ = first.value("serviceUrl", "");
  }
  output_ = in;  // kept open: the double may write more
}

ServiceDouble::~ServiceDouble() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_) std::fclose(output_);
}

std::string ServiceDouble::sign_in(const std::string& username, const std::string& password) const {
  shell::HttpClient client;
  shell::HttpRequest r;
  r.method = "POST";
  r.url = url_ + "/lumbrel.api.v1.AuthService/SignIn";
  r.headers = {{"Content-Type", "application/json"}};
  const std::string text =
      nlohmann::json{{"passwordCredentials", {{"username", username}, {"password", password}}}}.dump();
  r.body.assign(text.begin(), text.end());
  const auto answer = client.fetch(std::move(r));
  // No answer, a body that is no JSON object and a missing accessToken all give an empty string.
  if (!answer) return {};
  const auto body = nlohmann::json::parse(answer->body.begin(), answer->body.end(), nullptr, false);
  return body.is_object() ? body.value("accessToken", "") : std::string();
}

}  // namespace quilvane::testing
