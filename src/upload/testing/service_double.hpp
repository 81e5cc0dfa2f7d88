#pragma once
// For tests and benchmarks: the note-service double (tests/service) in test mode on free ports,
// started with `node` and stopped with the object. `url()` is empty when it could not start.
#include <cstdio>
#include <string>

#include <sys/types.h>

namespace quilvane::testing {

class ServiceDouble {
 public:
  ServiceDouble();
  ~ServiceDouble();
  ServiceDouble(const ServiceDouble&) = delete;
  ServiceDouble& operator=(const ServiceDouble&) = delete;
  const std::string& url() const { return url_; }
  // The access token of a password sign-in; empty on failure.
  std::string sign_in(const std::string& username, const std::string& password) const;

 private:
  pid_t pid_ = -1;
  std::string url_;
  std::FILE* output_ = nullptr;
};

}  // namespace quilvane::testing
