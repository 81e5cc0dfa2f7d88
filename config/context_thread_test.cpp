/*
 * Checks the context thread from outside: the stack it gets, the exit when its body throws, and
 * the wait in the destructor.
 */
#include "config/context_thread.hpp"

#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace quilvane {
namespace {

TEST(ContextThread, BuildsOnAnEightMebibyteStack) {
  std::size_t stack = 0;
  ContextBuild build([&] {
    pthread_attr_t attr;
    // Reads the attributes of the running thread itself, so the size is the one in force, not the
    // one asked for.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    shell::AppContext c;
    c.config.identifier = "built";
    return c;
  });
  EXPECT_EQ(build.take().config.identifier, "built");
  EXPECT_GE(stack, kContextThreadStack);
}

TEST(ContextThreadDeathTest, AMalformedEmbeddedIndexExitsWith101AndOneLine) {
  const std::uint8_t blob[] = {0};
  EXPECT_EXIT(ContextBuild([&] { return context_thread_body(blob, "{not json"); }).take(), testing::ExitedWithCode(101),
              "^\\[quit\\] the generated application context failed during its creation: parse asset index: [^\n]*\n$");
}

TEST(ContextThread, ABuildNobodyTakesIsWaitedForAtDestruction) {
  std::atomic<bool> done = false;
  {
    ContextBuild build([&] {
      // The delay makes it likely that the destructor starts before the body is done; without a
      // join, done could still be false at the check.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
      return shell::AppContext{};
    });
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace quilvane
