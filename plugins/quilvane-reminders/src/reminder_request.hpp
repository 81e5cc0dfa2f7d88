#pragma once
// The records the to-do pages and the plugin exchange: `ReminderRequest` (one reminder to schedule,
// read from `sync_reminders`'s `requests`), `ReminderEvent` (a delivered reminder, handed out by
// `take_pending_events`) and their JSON forms. Answers carry their keys in sorted order.
#include <expected>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/args.hpp"

namespace quilvane {

struct ReminderRequest {
  std::string id;  // key of the schedule entry and suffix of its thread's name; opaque
  std::string task_key;
  std::string reminder;
  std::string title;  // the notification's title; a blank one is not scheduled
  std::string body;
  double at_ms = 0;  // due time, milliseconds since 1970-01-01 00:00 UTC
};

struct ReminderEvent {
  std::string id, task_key, reminder;
};

nlohmann::json write_reminder_event(const ReminderEvent& event);
// {"fired": [...], "tapped": [...]}
nlohmann::json write_pending_events(const std::vector<ReminderEvent>& fired, const std::vector<ReminderEvent>& tapped);

// Whether `text` is empty once Unicode white space (the White_Space property) is cut from both ends.
bool is_blank(const std::string& text);

}  // namespace quilvane

// `requests`: an array whose elements are objects with the six fields (other keys ignored) or
// arrays of exactly six values in field order. One bad element fails the whole argument.
template <>
struct shell::ArgKind<std::vector<quilvane::ReminderRequest>> {
  static std::expected<std::vector<quilvane::ReminderRequest>, std::string> read(const nlohmann::json& v);
};
