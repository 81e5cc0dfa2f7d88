/*
 * Writes small log folders and checks which file is chosen, which lines come back and which errors
 * are given.
 */
#include "src/lib/app_log/app_log.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;

struct AppLog : testing::Test {
  // `dir` is built from `app`, so `app` has to be declared first: members are initialised in
  // declaration order.
  AppLog() : dir(app.folders().local_data / "logs") { fs::create_directories(dir); }
  void put(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  shell::FakeApp app;
  fs::path dir;
};

TEST_F(AppLog, TheLargestLogFileAnswersItsLastLines) {
  put("a.log", "small\n");
  put("b.log", "one\r\ntwo\nthree\n" + std::string(2000, 'x'));
  EXPECT_EQ(read_recent_log_lines(dir, 2).value(), (std::vector<std::string>{"three", std::string(2000, 'x')}));
  EXPECT_EQ(read_recent_log_lines(dir, 99).value().front(), "one");
  EXPECT_TRUE(read_recent_log_lines(dir, 0).value().empty());
}

TEST_F(AppLog, LinesSpanningBlocksAndInvalidTextAreHandled) {
  // After the six bytes of the first line, this one fills bytes 6 to 20005 and so touches three
  // blocks of 8192.
  const std::string long_line(20000, 'y');
  put("big.log", "first\n" + long_line + "\nbad \xff\xfe line\nlast");
  // The invalid line is dropped before counting, so a limit of three still reaches back to
  // `first`.
  EXPECT_EQ(read_recent_log_lines(dir, 3).value(), (std::vector<std::string>{"first", long_line, "last"}));
}

TEST_F(AppLog, OnlyRegularFilesEndingInDotLogAreCandidates) {
  put("a.LOG", "x");
  put("a.log.1", "x");
  put(".log", "x");
  // The name passes the extension test, so only the regular-file check keeps this folder out.
  fs::create_directories(dir / "folder.log");
  const auto answer = read_recent_log_lines(dir, 5);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().text, "no .log file under " + dir.string());
  EXPECT_EQ(read_recent_log_lines(dir / "missing", 5).error().text, "no .log file under " + (dir / "missing").string());
}

TEST_F(AppLog, AnUnreadableFileRejectsWithTheOpenStep) {
  put("locked.log", "secret");
  fs::permissions(dir / "locked.log", fs::perms::none);
  if (std::ifstream(dir / "locked.log")) GTEST_SKIP() << "running with rights that read any file";
  EXPECT_TRUE(read_recent_log_lines(dir, 1).error().text.starts_with("open: "));
}

}  // namespace
}  // namespace quilvane
