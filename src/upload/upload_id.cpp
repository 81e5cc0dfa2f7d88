/*
 * Joins the process id and the wall clock, so process 42 at 5 nanoseconds past 1970 gives "42-5".
 */
#include "src/upload/upload_id.hpp"

#include <unistd.h>

#include <chrono>

namespace quilvane {

std::string new_upload_id() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  return std::to_string(::getpid()) + "-" + std::to_string(ns < 0 ? 0 : ns);
}

}  // namespace quilvane
