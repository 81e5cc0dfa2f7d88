#pragma once
// The note-service double for real-shell tests, on the ports the program is built for, with plain
// HTTP helpers over libcurl: its control endpoints and a password sign-in.
#include <string>

#include <nlohmann/json.hpp>

#include "webdriver.hpp"

namespace e2e {

struct SignedIn {
  std::string access_token;
  std::string expires_at;  // ISO time
  std::string refresh_token;
};

class ServiceDouble {
 public:
  // Starts `node SERVER --port P --update-port U --control-token ...` on the build's default ports;
  // a taken port answers the double's own text.
  static Outcome<ServiceDouble> start();
  ServiceDouble(ServiceDouble&& other) noexcept;
  ServiceDouble& operator=(ServiceDouble&&) = delete;
  ~ServiceDouble();  // stops the double

  const std::string& url() const { return url_; }
  // POST /__control/ACTION with the control token; answers the JSON body.
  Outcome<nlohmann::json> control(const std::string& action, const nlohmann::json& body = nlohmann::json::object());
  // Signs in with a password; the refresh token is the value of the refresh cookie.
  Outcome<SignedIn> sign_in(const std::string& username, const std::string& password);

 private:
  ServiceDouble(int pid, int out, std::string url, std::string token)
      : pid_(pid), out_(out), url_(std::move(url)), token_(std::move(token)) {}
  int pid_ = -1;
  int out_ = -1;  // the double's standard output, held open while it runs
  std::string url_;
  std::string token_;
};

}  // namespace e2e
