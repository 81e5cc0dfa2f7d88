#pragma once
// The note-service double for real-shell tests, on free ports of its own, with plain HTTP helpers
// over libcurl: its control endpoints and a password sign-in.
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
  // Starts `node SERVER --port 0 --update-port 0 --control-token ...` and learns its addresses.
  static Outcome<ServiceDouble> start();
  ServiceDouble(ServiceDouble&& other) noexcept;
  ServiceDouble& operator=(ServiceDouble&&) = delete;
  ~ServiceDouble();  // stops the double

  const std::string& url() const { return url_; }
  const std::string& update_url() const { return update_url_; }
  // POST /__control/ACTION with the control token; answers the JSON body.
  Outcome<nlohmann::json> control(const std::string& action, const nlohmann::json& body = nlohmann::json::object());
  // Signs in with a password; the refresh token is the value of the refresh cookie.
  Outcome<SignedIn> sign_in(const std::string& username, const std::string& password);

 private:
  ServiceDouble(int pid, int out, std::string url, std::string update_url, std::string token)
      : pid_(pid), out_(out), url_(std::move(url)), update_url_(std::move(update_url)), token_(std::move(token)) {}
  int pid_ = -1;
  int out_ = -1;  // the double's standard output, held open while it runs
  std::string url_;
  std::string update_url_;
  std::string token_;
};

}  // namespace e2e
