/*
 * Runs BodyPipes and BodyWriter over real sockets: pairing in both orders, separation of views,
 * refused ids, and writes that must fail. A Pairing records the writer its start function
 * receives, so an empty writer means that no pairing took place. Tests own the read ends they
 * claim and close them, directly or through drain.
 */
#include "shell/core/body_pipes.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace shell {
namespace {

constexpr const char* kChannel = "0b5e2a34-8c1d-4f7e-9a61-2d3c4b5a6e7f";

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Everything the read end yields until the writer is gone.
std::string drain(int fd) {
  // read gives 0 only once the write end is closed, so this blocks until the writer is released.
  // It closes the descriptor itself, and callers must not.
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;)
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EAGAIN && errno != EINTR) break;
  close(fd);
  return out;
}

struct Pairing {
  BodyPipes pipes;
  std::shared_ptr<BodyWriter> writer;
  BodyPipes::Start start() {
    // Captures this, so the Pairing must stay in place while its offer can still run.
    return [this](std::shared_ptr<BodyWriter> w) { writer = std::move(w); };
  }
};

TEST(BodyPipes, PairsAnOfferAndAClaimInEitherOrder) {
  for (bool offer_first : {true, false}) {
    Pairing p;
    Result<int> fd;
    if (offer_first) {
      ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
      EXPECT_FALSE(p.writer);
      fd = p.pipes.claim("main", kChannel);
    } else {
      fd = p.pipes.claim("main", kChannel);
      EXPECT_FALSE(p.writer);
      ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
    }
    ASSERT_TRUE(fd) << offer_first;
    ASSERT_TRUE(p.writer) << offer_first;
    // The descriptor is copied into the thread, which then owns and closes it.
    std::thread reader([&, fd = *fd] { EXPECT_EQ(drain(fd), "data: one\n\ndata: two\n\n"); });
    EXPECT_TRUE(p.writer->write(bytes_of("data: one\n\n")));
    EXPECT_TRUE(p.writer->write(bytes_of("data: two\n\n")));
    // Drops the last owner, which closes the write end; without this drain would never return and
    // join would hang.
    p.writer.reset();
    reader.join();
  }
}

TEST(BodyPipes, AViewNeverReachesAnotherViewsBody) {
  Pairing p;
  ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
  // The claim itself succeeds, but under its own view's key, where it waits without meeting the
  // offer.
  auto other = p.pipes.claim("quick-memo", kChannel);
  ASSERT_TRUE(other);
  EXPECT_FALSE(p.writer);
  close(*other);
}

TEST(BodyPipes, AChannelPairsOnce) {
  Pairing p;
  auto first = p.pipes.claim("main", kChannel);
  ASSERT_TRUE(first);
  // The first claim is still waiting, so its key is taken.
  auto again = p.pipes.claim("main", kChannel);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text, "read body: channel in use");
  ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
  ASSERT_TRUE(p.writer);
  p.writer.reset();
  // Pairing removed the key, so this claim opens a new pipe that waits. The writer was reset
  // above, and staying empty shows that the old start did not run again.
  auto late = p.pipes.claim("main", kChannel);  // the body has gone to the first claim
  ASSERT_TRUE(late);
  EXPECT_FALSE(p.writer);
  close(*first);
  close(*late);
}

TEST(BodyPipes, WithdrawnAndForgottenChannelsDoNotPair) {
  for (bool whole_view : {false, true}) {
    Pairing p;
    ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
    if (whole_view) p.pipes.forget("main");
    else p.pipes.withdraw("main", kChannel);
    // A claim still succeeds after the offer is dropped; it simply finds nothing to pair with.
    auto fd = p.pipes.claim("main", kChannel);
    ASSERT_TRUE(fd);
    EXPECT_FALSE(p.writer) << whole_view;
    close(*fd);
  }
}

TEST(BodyPipes, RefusesChannelsThatAreNotRandomIds) {
  // The first two are too short and the last is over 64 characters. The others have an allowed
  // length and fail on a dot, slash, space or percent sign.
  for (const char* channel : {"", "short", "../../etc/passwd", "a/b-c-d-e-f-g", "0b5e2a34 8c1d", "0b5e2a34%2f8c1d",
                              "0123456789012345678901234567890123456789012345678901234567890123456789"}) {
    Pairing p;
    EXPECT_FALSE(p.pipes.offer("main", channel, p.start())) << channel;
    EXPECT_FALSE(p.pipes.claim("main", channel)) << channel;
  }
}

TEST(BodyPipes, ReadsTheChannelOfAPathStrictly) {
  const std::string good = std::string(kBodyPathPrefix) + kChannel;
  EXPECT_EQ(body_channel_of_path(good), kChannel);
  // A bare id lacks the prefix, a doubled prefix leaves slashes in the id, and a trailing slash or
  // query counts as part of the id.
  for (std::string path : {std::string("/index.html"), std::string(kChannel), "/_body/" + good, good + "/",
                           good + "?x=1", std::string("/_body/")})
    EXPECT_EQ(body_channel_of_path(path), std::nullopt) << path;
}

TEST(BodyWriter, FailsOnceTheReaderHasGone) {
  Pairing p;
  auto fd = p.pipes.claim("main", kChannel);
  ASSERT_TRUE(fd);
  ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
  // The socket now has no reader, so the first send fails instead of filling its buffer.
  close(*fd);
  EXPECT_FALSE(p.writer->write(bytes_of("data: late\n\n")));
}

TEST(BodyWriter, AbandonEndsAWriteWaitingOnASlowReader) {
  Pairing p;
  auto fd = p.pipes.claim("main", kChannel);
  ASSERT_TRUE(fd);
  ASSERT_TRUE(p.pipes.offer("main", kChannel, p.start()));
  const std::vector<std::uint8_t> big(8 << 20, 'q');  // more than the socket holds
  std::thread writer([&] { EXPECT_FALSE(p.writer->write(big)); });
  // Gives the writer time to fill the socket and wait in poll. Should abandon come first, the
  // write still fails because of the shutdown, so the result does not hang on timing.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  p.writer->abandon();
  writer.join();
  // Closed only after the join, so the failed write is due to abandon and not to a lost reader.
  close(*fd);
}

}  // namespace
}  // namespace shell
