/*
 * Delivers an answer by giving up the sink before calling it, so a second answer finds none and
 * does nothing.
 */
#include "shell/core/responder.hpp"

namespace shell {
namespace {
constexpr const char* kDropped = "command dropped without an answer";
}

Responder::Responder(Sink sink) : sink_(std::make_shared<Sink>(std::move(sink))) {}

Responder& Responder::operator=(Responder&& other) noexcept {
  if (this != &other) {
    // The call being overwritten is still open and must be rejected before its sink is lost.
    if (sink_) reject(kDropped);
    sink_ = std::move(other.sink_);
  }
  return *this;
}

Responder::~Responder() {
  if (sink_) reject(kDropped);
}

void Responder::answer(Answer a) {
  auto sink = std::move(sink_);
  sink_.reset();
  if (sink && *sink) (*sink)(std::move(a));
}

}  // namespace shell
