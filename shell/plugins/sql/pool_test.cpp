/*
 * Exercises the pool with real connections and threads. Futures hold a job on its connection or
 * signal that it has run, and opened_ counts the opener's calls, so that reuse and replacement can
 * be told apart. The tests cover the limit, waiting, retirement, closing and a failing open.
 */
#include "shell/plugins/sql/pool.hpp"

#include <atomic>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "shell/plugins/sql/test_dir.hpp"

namespace shell::sql {
namespace {

using namespace std::chrono_literals;

class PoolTest : public ::testing::Test {
 protected:
  Pool::Opener opener() {
    // Captures the fixture, which outlives the pools that the tests keep as locals.
    return [this] {
      ++opened_;
      return open_connection(dir_.path() / "p.db");
    };
  }
  TestDir dir_;
  std::atomic<int> opened_{0};
};

// A job that holds its connection until `release` is set.
Pool::Job holding(std::shared_future<void> release, std::promise<std::thread::id>& started) {
  // `release` is copied into the job but `started` is only referenced, so that promise must live
  // until the job has set it.
  return [release, &started](sqlite3*) {
    started.set_value(std::this_thread::get_id());
    release.wait();
  };
}

TEST_F(PoolTest, OpensLazilyAndReusesAFreedConnection) {
  // With a limit of 1, a submit that comes before the worker has freed its connection must wait; a
  // higher limit could open a second one and break the count below.
  Pool pool(opener(), {.max_connections = 1});
  EXPECT_EQ(pool.open_connections(), 0u);
  for (int i = 0; i < 3; ++i) {
    std::promise<void> ran;
    ASSERT_TRUE(pool.submit([&](sqlite3* db) {
      EXPECT_NE(db, nullptr);
      ran.set_value();
    }));
    ran.get_future().wait();
  }
  EXPECT_EQ(opened_, 1);
}

TEST_F(PoolTest, EachBusyConnectionRunsOnItsOwnThreadUpToTheLimit) {
  Pool pool(opener(), {.max_connections = 2, .acquire = 100ms});
  std::promise<void> release;
  std::shared_future<void> go = release.get_future().share();
  std::promise<std::thread::id> a, b;
  ASSERT_TRUE(pool.submit(holding(go, a)));
  ASSERT_TRUE(pool.submit(holding(go, b)));
  const auto ta = a.get_future().get(), tb = b.get_future().get();
  EXPECT_NE(ta, tb);
  EXPECT_NE(ta, std::this_thread::get_id());
  EXPECT_EQ(pool.open_connections(), 2u);

  // Both connections are held, so this call waits the full 100 ms and is then refused.
  auto refused = pool.submit([](sqlite3*) {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "acquire connection: no connection became free in time");
  release.set_value();
}

TEST_F(PoolTest, AWaitingJobGetsTheNextFreedConnection) {
  Pool pool(opener(), {.max_connections = 1, .acquire = 5s});
  std::promise<void> release;
  std::promise<std::thread::id> first;
  ASSERT_TRUE(pool.submit(holding(release.get_future().share(), first)));
  first.get_future().wait();
  std::thread releaser([&] {
    // Gives the second submit time to find the only connection busy, and stays far below its 5 s
    // time-out.
    std::this_thread::sleep_for(50ms);
    release.set_value();
  });
  std::promise<void> second;
  ASSERT_TRUE(pool.submit([&](sqlite3*) { second.set_value(); }));
  second.get_future().wait();
  releaser.join();
  EXPECT_EQ(opened_, 1);
}

TEST_F(PoolTest, IdleAndOldConnectionsAreClosed) {
  struct Case {
    PoolLimits limits;
    const char* name;
  };
  // Each case shortens one limit to 30 ms and leaves the other at its default of many minutes, so
  // the named one is what closes the connection.
  for (const auto& c : {Case{{.idle = 30ms}, "idle"}, Case{{.lifetime = 30ms}, "lifetime"}}) {
    Pool pool(opener(), c.limits);
    std::promise<void> ran;
    ASSERT_TRUE(pool.submit([&](sqlite3*) { ran.set_value(); }));
    ran.get_future().wait();
    // The worker closes the connection on its own thread, so the count is polled, for about 5 s at
    // most.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (pool.open_connections() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(pool.open_connections(), 0u) << c.name;
  }
}

TEST_F(PoolTest, AConnectionPastItsLifetimeIsReplaced) {
  Pool pool(opener(), {.lifetime = 20ms});
  std::promise<void> first;
  ASSERT_TRUE(pool.submit([&](sqlite3*) {
    // Outlasts the 20 ms lifetime. A running job is not cut off; the worker retires the connection
    // right after it, so the second job needs a new one.
    std::this_thread::sleep_for(40ms);
    first.set_value();
  }));
  first.get_future().wait();
  std::promise<void> second;
  ASSERT_TRUE(pool.submit([&](sqlite3*) { second.set_value(); }));
  second.get_future().wait();
  EXPECT_EQ(opened_, 2);
}

TEST_F(PoolTest, CloseLetsRunningJobsFinishThenRefuses) {
  Pool pool(opener(), {});
  std::atomic<bool> finished{false};
  std::promise<void> started;
  ASSERT_TRUE(pool.submit([&](sqlite3*) {
    started.set_value();
    std::this_thread::sleep_for(50ms);
    finished = true;
  }));
  started.get_future().wait();
  pool.close();
  EXPECT_TRUE(finished);
  EXPECT_EQ(pool.open_connections(), 0u);
  Pool::Job job = [](sqlite3*) {};
  auto r = pool.submit(std::move(job));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "acquire connection: the database was closed");
  EXPECT_TRUE(job) << "a refused job stays with the caller";
}

TEST_F(PoolTest, AnOpenFailureIsReported) {
  Pool pool([] { return open_connection("/nonexistent-folder/p.db"); }, {});
  auto r = pool.submit([](sqlite3*) {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "open database: unable to open database file");
  // The place counted before the failed open has been given back.
  EXPECT_EQ(pool.open_connections(), 0u);
}

}  // namespace
}  // namespace shell::sql
