#pragma once
// The result channel of a sign-in window: holds one message, a result as the page gets it or an
// error text. Two senders (the navigation watcher's and the window-event handler's) offer without
// ever blocking; an offer to a full channel is dropped, so the first message wins. The channel
// closes for its receiver once every sender has been released.
#include <condition_variable>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace quilvane::sign_in {

using SignInMessage = std::expected<nlohmann::json, std::string>;

class ResultChannel : public std::enable_shared_from_this<ResultChannel> {
 public:
  class Sender {
   public:
    explicit Sender(std::shared_ptr<ResultChannel> channel);
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    ~Sender();
    void offer(SignInMessage message) const;

   private:
    std::shared_ptr<ResultChannel> channel_;
  };

  // A new sender; shared by the copies of the handler that owns it, released with the last of them.
  std::shared_ptr<Sender> sender();
  // The first message, or nothing once every sender is gone without one. Blocks.
  std::optional<SignInMessage> receive();

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::optional<SignInMessage> message_;
  int senders_ = 0;
};

}  // namespace quilvane::sign_in
