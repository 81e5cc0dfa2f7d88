#pragma once
// The one-shot answer of a call. Movable, callable from any thread; the answer is delivered to the
// page on the main thread. A responder dropped without answering rejects the call, so every call is
// answered exactly once.
#include <functional>
#include <memory>

#include "shell/core/answer.hpp"

namespace shell {

class Responder {
 public:
  using Sink = std::function<void(Answer)>;  // delivers on the main thread; called at most once
  Responder() = default;
  explicit Responder(Sink sink);
  Responder(Responder&&) noexcept = default;
  Responder& operator=(Responder&&) noexcept;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder();

  void answer(Answer a);
  void resolve(nlohmann::json value) { answer(Answer(std::move(value))); }
  void reject(std::string text) { answer(std::unexpected(Rejection{nlohmann::json(std::move(text))})); }
  explicit operator bool() const { return static_cast<bool>(sink_); }

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace shell
