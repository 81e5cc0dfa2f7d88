/*
 * Feeds hand-made probe and extraction values to the pure steps and compares verdicts, messages
 * and record keys. The shared constants stand for the possible page states, and run plays a
 * sequence of them through one streak, so a case can show how earlier polls affect later ones.
 */
#include "src/clip_capture/capture_polls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quilvane::clip {
namespace {

using nlohmann::json;
using enum PollVerdict;

// An empty optional: the probe gave nothing, which differs from a probe that returned JSON null.
const std::optional<json> kNothing;
const std::optional<json> kSignin = json{{"ready", false}, {"signin", true}, {"captcha", false}};
const std::optional<json> kCaptcha = json{{"ready", false}, {"signin", false}, {"captcha", true}};
// Both flags are set, to show that captcha takes precedence over signin.
const std::optional<json> kBoth = json{{"ready", false}, {"signin", true}, {"captcha", true}};
const std::optional<json> kLoading = json{{"ready", false}, {"signin", false}, {"captcha", false}};
const std::optional<json> kReady = json{{"ready", true}, {"signin", false}, {"captcha", false}};

// Uses a fresh streak for each call, so no count leaks from one case into the next.
std::vector<PollVerdict> run(const std::vector<std::optional<json>>& probes) {
  PollStreak streak;
  std::vector<PollVerdict> out;
  for (const auto& p : probes) out.push_back(streak.next(p));
  return out;
}

// Each row pairs a probe sequence with the verdict expected after every single poll, not just the
// last.
TEST(PollStreak, TheThirdBlockedPollInARowEndsWithItsOwnKind) {
  struct Case {
    const char* name;
    std::vector<std::optional<json>> probes;
    std::vector<PollVerdict> verdicts;
  };
  // In the "nothing" row the count goes 1, 1, 2 and the fourth poll ends it; in the "clear poll"
  // row it goes 1, 2, 0, 1, 2, 0 and never reaches a third.
  const Case cases[] = {
      {"three sign-in walls", {kSignin, kSignin, kSignin}, {Again, Again, LoginRequired}},
      {"a check after two walls", {kSignin, kSignin, kCaptcha}, {Again, Again, VerificationRequired}},
      {"both at once count as a check", {kBoth, kBoth, kBoth}, {Again, Again, VerificationRequired}},
      {"nothing neither breaks nor extends",
       {kSignin, kNothing, kSignin, kSignin},
       {Again, Again, Again, LoginRequired}},
      {"a clear poll starts again",
       {kSignin, kSignin, kLoading, kSignin, kSignin, kLoading},
       {Again, Again, Again, Again, Again, Again}},
      {"ready extracts", {kLoading, kReady}, {Again, Extract}},
      {"not an object has no fields", {json(nullptr), json("ready"), json::array({true})}, {Again, Again, Again}},
      {"a field is true only as the boolean true", {json{{"ready", 1}}, json{{"signin", "true"}}}, {Again, Again}},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.probes), c.verdicts) << c.name;
}

TEST(ExtractionOutcome, EveryRowOfTheTable) {
  // std::get throws when the outcome is a result, so a case wrongly accepted fails the test.
  const auto error_of = [](const std::optional<json>& e) { return std::get<ClipCaptureError>(extraction_outcome(e)); };
  EXPECT_EQ(error_of(kNothing).message, "failed to read the page content");
  // The error value is dumped as JSON, which is why a string keeps its quotes in the message.
  EXPECT_EQ(error_of(json{{"error", "boom"}}).message, R"(failed to read the page content: "boom")");
  // A null error still counts, although usable html stands beside it.
  EXPECT_EQ(error_of(json{{"error", nullptr}, {"html", "<html></html>"}}).message,
            "failed to read the page content: null");
  // Empty, non-string and absent html, and a value that is no object, all end in the same message.
  for (const auto& bad : {json{{"html", ""}}, json{{"html", 3}}, json::object(), json(nullptr)})
    EXPECT_EQ(error_of(bad).message, "the page produced no html") << bad;
  for (const auto& e : {error_of(kNothing), error_of(json{{"error", 1}}), error_of(json::object())})
    EXPECT_EQ(e.code, "capture_failed");

  // The limit counts UTF-8 bytes: "é" is two.
  const std::string at_limit(kMaxHtmlBytes, 'a');
  // One byte short of the limit plus a two-byte character gives 4,194,305 bytes, one too many,
  // though the character count equals the limit.
  const std::string over = std::string(kMaxHtmlBytes - 1, 'a') + "é";
  const auto whole = std::get<ClipCaptureResult>(extraction_outcome(json{{"html", at_limit}}));
  EXPECT_EQ(whole.html.size(), kMaxHtmlBytes);
  // Missing href and title do not fail a capture; they become empty strings.
  EXPECT_EQ(whole.url, "");
  EXPECT_EQ(whole.title, "");
  const auto big = error_of(json{{"html", over}});
  EXPECT_EQ(big.code, "html_too_large");
  EXPECT_EQ(big.message, "the page html exceeds the 4 MiB capture limit");

  // The title is the number 7, not a string, so it is treated as absent.
  const auto page = std::get<ClipCaptureResult>(
      extraction_outcome(json{{"html", "<html></html>"}, {"href", "https://x.example/final"}, {"title", 7}}));
  EXPECT_EQ(page.url, "https://x.example/final");
  EXPECT_EQ(page.title, "");
}

// Whole objects are compared, so an extra or missing key fails as well as a wrong value.
TEST(ClipCaptureRecords, CarryExactlyTheirKeys) {
  EXPECT_EQ(to_json(ClipCaptureResult{"<p>", "https://x.example/", "T"}),
            (json{{"html", "<p>"}, {"title", "T"}, {"url", "https://x.example/"}}));
  EXPECT_EQ(to_json(ClipCaptureError{"dom_timeout", "m"}), (json{{"code", "dom_timeout"}, {"message", "m"}}));
}

}  // namespace
}  // namespace quilvane::clip
