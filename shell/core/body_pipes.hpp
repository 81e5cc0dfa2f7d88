#pragma once
// Response bodies a view reads as a byte stream through its own scheme rather than in bridge
// messages. The owner of a body offers it under the view that asked for it and a channel id the page
// made; the scheme handler claims it for the view that requested the channel's path. Either may come
// first: when both are there, the owner gets the write end of a socket pair whose read end the
// scheme handler answers with. A channel pairs once; a view never reaches another view's body.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "shell/core/answer.hpp"

namespace shell {

class AppHandle;

// The write end of one body; the reader sees the end when the last owner lets it go.
class BodyWriter {
 public:
  explicit BodyWriter(int socket);  // takes the descriptor
  ~BodyWriter();
  BodyWriter(const BodyWriter&) = delete;
  BodyWriter& operator=(const BodyWriter&) = delete;

  // Waits while the reader is behind; false once the reader has gone or the body was abandoned.
  bool write(std::span<const std::uint8_t> bytes);
  // Any thread: a waiting write and every later one fail.
  void abandon();

 private:
  int fd_;
  int wake_;
};

// The path of our own origin the page reads a body's bytes from.
inline constexpr std::string_view kBodyPathPrefix = "/_body/";
// The channel a path names, when it is exactly the prefix and a valid channel id.
std::optional<std::string> body_channel_of_path(std::string_view path);
// 8 to 64 letters, digits and dashes, as the page's random ids are.
bool valid_body_channel(std::string_view channel);

class BodyPipes {
 public:
  using Start = std::function<void(std::shared_ptr<BodyWriter>)>;

  // `start` runs once with the writer, on this thread or the claiming one, never under a lock of ours.
  Result<void> offer(const std::string& webview, const std::string& channel, Start start);
  // The read end (the caller owns it).
  Result<int> claim(const std::string& webview, const std::string& channel);
  // Drops what waits under a channel, or under any channel of a view.
  void withdraw(const std::string& webview, const std::string& channel);
  void forget(const std::string& webview);

 private:
  using Key = std::pair<std::string, std::string>;
  std::mutex mu_;
  std::map<Key, Start> offers_;
  std::map<Key, std::shared_ptr<BodyWriter>> claims_;
};

// The application's registry, made on first use.
std::shared_ptr<BodyPipes> app_body_pipes(AppHandle& app);

}  // namespace shell
