#pragma once
// The signed-in user's access token and its expiry, mirrored from the web session; in memory only.
#include <mutex>
#include <optional>
#include <string>

namespace quilvane {

struct TokenState {
  std::mutex mu;
  std::optional<std::string> token;
  std::optional<std::string> expires;
};

}  // namespace quilvane
