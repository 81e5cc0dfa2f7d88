#pragma once
// The attachment uploads in progress: upload id -> its staging file in "pending-uploads", behind
// one lock. A holder that fails (throws) while holding the lock leaves it poisoned: from then on
// every use answers "upload sessions poisoned" and the map stays as it was left.
#include <filesystem>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "shell/core/answer.hpp"

namespace quilvane {

struct UploadSession {
  std::filesystem::path path;  // the staging file
};

using UploadMap = std::unordered_map<std::string, UploadSession>;

inline constexpr const char* kSessionsPoisoned = "upload sessions poisoned";
inline constexpr const char* kUnknownUpload = "unknown upload";

template <class T>
struct LockedResult {
  using type = shell::Result<T>;
};
template <class T>
struct LockedResult<shell::Result<T>> {
  using type = shell::Result<T>;
};

class UploadSessions {
 public:
  // Runs `fn(map)` under the lock and answers what it answers (a Result it answers is passed on as
  // it is); "upload sessions poisoned" without running it when an earlier holder failed. An
  // exception from `fn` poisons the lock and goes on.
  template <class F>
  auto locked(F&& fn) -> typename LockedResult<std::invoke_result_t<F, UploadMap&>>::type {
    using R = std::invoke_result_t<F, UploadMap&>;
    std::lock_guard lock(mu_);
    if (poisoned_) return shell::fail(kSessionsPoisoned);
    try {
      if constexpr (std::is_void_v<R>) {
        fn(map_);
        return {};
      } else {
        return fn(map_);
      }
    } catch (...) {
      poisoned_ = true;
      throw;
    }
  }

 private:
  std::mutex mu_;
  bool poisoned_ = false;
  UploadMap map_;
};

// Removes the upload from the map and hands its entry over; the caller then owns the staging
// file. "upload sessions poisoned" or "unknown upload"; the file is not touched.
shell::Result<UploadSession> take_upload_session(UploadSessions& sessions, const std::string& upload_id);

}  // namespace quilvane
