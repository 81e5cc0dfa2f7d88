/*
 * Hands one message from several senders to a blocking receiver under one mutex. Senders count
 * themselves in and out, and receive() wakes for a message or for a count of zero.
 */
#include "src/lib/sign_in/result_channel.hpp"

namespace quilvane::sign_in {

ResultChannel::Sender::Sender(std::shared_ptr<ResultChannel> channel) : channel_(std::move(channel)) {
  std::lock_guard lock(channel_->mu_);
  ++channel_->senders_;
}

ResultChannel::Sender::~Sender() {
  {
    std::lock_guard lock(channel_->mu_);
    --channel_->senders_;
  }
  channel_->cv_.notify_all();
}

void ResultChannel::Sender::offer(SignInMessage message) const {
  {
    std::lock_guard lock(channel_->mu_);
    if (channel_->message_) return;
    channel_->message_ = std::move(message);
  }
  channel_->cv_.notify_all();
}

// The channel must already be owned by a shared_ptr, or shared_from_this() throws; the sender then
// keeps it alive.
std::shared_ptr<ResultChannel::Sender> ResultChannel::sender() { return std::make_shared<Sender>(shared_from_this()); }

std::optional<SignInMessage> ResultChannel::receive() {
  std::unique_lock lock(mu_);
  // The count starts at 0, so a receive() before the first sender exists returns nothing at once.
  // A message stays after its senders are gone and is still returned.
  cv_.wait(lock, [&] { return message_ || senders_ == 0; });
  return message_;
}

}  // namespace quilvane::sign_in
