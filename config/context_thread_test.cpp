#include "config/context_thread.hpp"

#include <pthread.h>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

TEST(ContextThread, BuildsOnAnEightMebibyteStack) {
  std::size_t stack = 0;
  auto ctx = build_on_context_thread([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    shell::AppContext c;
    c.config.identifier = "built";
    return c;
  });
  EXPECT_EQ(ctx.config.identifier, "built");
  EXPECT_GE(stack, kContextThreadStack);
}

TEST(ContextThreadDeathTest, AMalformedEmbeddedIndexExitsWith101AndOneLine) {
  const std::uint8_t blob[] = {0};
  EXPECT_EXIT(build_on_context_thread([&] { return context_thread_body(blob, "{not json"); }),
              testing::ExitedWithCode(101),
              "^\\[quit\\] the generated application context failed during its creation: parse asset index: [^\n]*\n$");
}

}  // namespace
}  // namespace quilvane
