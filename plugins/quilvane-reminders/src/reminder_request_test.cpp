/*
 * Checks the JSON forms of reminder requests and events, and the blank test for titles. Requests
 * are decoded through the shell's argument reader rather than by a direct call, so the expected
 * errors carry the command and argument prefix. The cases vary one valid sample object.
 */
#include "plugins/quilvane-reminders/src/reminder_request.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

using nlohmann::json;

// Wraps `requests` as the argument of a `sync_reminders` call and flattens the shell's error to
// its text, so that tests can compare whole messages.
std::expected<std::vector<ReminderRequest>, std::string> decode(const json& requests) {
  shell::Call call;
  call.args = {{"requests", requests}};
  auto r = shell::Args("sync_reminders", call).required<std::vector<ReminderRequest>>("requests");
  if (!r) return std::unexpected(r.error().value.get<std::string>());
  return *r;
}

// Valid as it stands, with an empty body on purpose: empty text is a legal value. The helpers
// below change copies of it.
const json kObject = {
    {"id", "r1"}, {"taskKey", "rarid/1:0"}, {"reminder", "2026-01-02 09:00"}, {"title", "Call Ann"}, {"body", ""},
    {"atMs", 1.5}};

json with(const char* key, json value) {
  json o = kObject;
  o[key] = std::move(value);
  return o;
}

json without(std::initializer_list<const char*> keys) {
  json o = kObject;
  for (const char* k : keys) o.erase(k);
  return o;
}

TEST(ReminderRequest, DecodesObjectsAndSixElementArrays) {
  auto objects = decode(json::array({with("extra", {{"nested", true}}), kObject}));
  ASSERT_TRUE(objects) << objects.error();
  ASSERT_EQ(objects->size(), 2u);
  const ReminderRequest& r = (*objects)[0];
  EXPECT_EQ(r.id, "r1");
  EXPECT_EQ(r.task_key, "rarid/1:0");
  EXPECT_EQ(r.reminder, "2026-01-02 09:00");
  EXPECT_EQ(r.title, "Call Ann");
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(r.at_ms, 1.5);

  // An empty id and a negative time are accepted here, since decoding checks types and not ranges.
  // 18446744073709551615 has no exact double, so the number read and the expected literal both
  // round to 2^64.
  auto arrays =
      decode(json::parse(R"([["", "k", "r", "t", "b", 18446744073709551615], ["", "k", "r", "t", "b", -3]])"));
  ASSERT_TRUE(arrays) << arrays.error();
  EXPECT_EQ((*arrays)[0].at_ms, 18446744073709551615.0);
  EXPECT_EQ((*arrays)[1].at_ms, -3.0);
}

// Some cases hold two faults to pin down which is reported: without `atMs` and `id` the message
// names `id`, the earlier field, and the five-element array starting with 1 fails on its type
// before its length. A good first element doesn't save a list with a bad second one.
TEST(ReminderRequest, RejectsWithTheDecodersCause) {
  const std::string prefix = "invalid args `requests` for command `sync_reminders`: ";
  struct Case {
    json requests;
    std::string cause;
  } cases[] = {
      {json::array({with("atMs", "soon")}), "invalid type: string \"soon\", expected f64"},
      {json::array({with("atMs", nullptr)}), "invalid type: null, expected f64"},
      {json::array({with("title", nullptr)}), "invalid type: null, expected a string"},
      {json::array({with("id", 7)}), "invalid type: integer `7`, expected a string"},
      {json::array({without({"body"})}), "missing field `body`"},
      {json::array({without({"atMs", "id"})}), "missing field `id`"},
      {json::parse(R"([["a", "k", "r", "t", "b"]])"),
       "invalid length 5, expected struct ReminderRequest with 6 elements"},
      {json::parse(R"([["a", "k", "r", "t", "b", 1, 2]])"), "invalid length 7, expected fewer elements in array"},
      {json::parse(R"([[1, "k", "r", "t", "b"]])"), "invalid type: integer `1`, expected a string"},
      {json::array({kObject, 7}), "invalid type: integer `7`, expected struct ReminderRequest"},
      {json::array({kObject, "r"}), "invalid type: string \"r\", expected struct ReminderRequest"},
      {kObject, "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    auto r = decode(c.requests);
    ASSERT_FALSE(r) << c.requests.dump();
    EXPECT_EQ(r.error(), prefix + c.cause) << c.requests.dump();
  }
  // A call without any arguments fails with the same prefix, but with the shell's cause for a
  // missing key.
  shell::Call none;
  auto missing = shell::Args("sync_reminders", none).required<std::vector<ReminderRequest>>("requests");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().value, prefix + "command sync_reminders missing required key requests");
}

TEST(ReminderRequest, BlankMeansUnicodeWhiteSpaceOnly) {
  for (const char* blank : {"", "   ", "\t\n\r\v\f", "\u3000", "\u00a0\u2003\u2028\u205f", "\u0085 "})
    EXPECT_TRUE(is_blank(blank)) << blank;
  // White space before other text doesn't make it blank. The last two strings are not valid UTF-8:
  // 0xFF starts no sequence, and E3 80 lacks its third byte, so both are read as single bytes that
  // are not white space.
  for (const char* text :
       {"a", "  a  ", "\u200b", "\u3000x", "\xff", "\xe3\x80"})  // zero-width space is no White_Space
    EXPECT_FALSE(is_blank(text)) << text;
}

// Comparing the dumped text fixes the key order too, and shows that an empty list comes out as
// `[]`.
TEST(ReminderRequest, WritesEventsWithExactlyTheirKeys) {
  const auto pending = write_pending_events({{"a", "rarid/1:0", "09:00"}, {"b", "transient:7", "10:00"}}, {});
  EXPECT_EQ(pending.dump(), R"({"fired":[{"id":"a","reminder":"09:00","taskKey":"rarid/1:0"},)"
                            R"({"id":"b","reminder":"10:00","taskKey":"transient:7"}],"tapped":[]})");
}

}  // namespace
}  // namespace quilvane
