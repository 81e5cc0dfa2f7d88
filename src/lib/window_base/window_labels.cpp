/*
 * Builds note window labels from memo names and tells window kinds apart by exact label or prefix.
 * The builder checks the uid strictly, while the tests look at prefix and length alone, so a label
 * they accept need not have come from the builder.
 */
#include "src/lib/window_base/window_labels.hpp"

#include <algorithm>

namespace quilvane {
namespace {

bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_valid_uid(std::string_view uid) {
  if (uid.empty() || uid.size() > 32) return false;
  if (!is_ascii_alnum(uid.front()) || !is_ascii_alnum(uid.back())) return false;
  return std::ranges::all_of(uid, [](char c) { return is_ascii_alnum(c) || c == '-'; });
}

}  // namespace

shell::Result<std::string> note_window_memo_name(std::string_view name) {
  std::string_view uid = name;
  // "rarid/" is six characters and is dropped once: "rarid/ab1" gives "note-window-ab1", while
  // "rarid/rarid/x" keeps a slash and is refused.
  if (uid.starts_with("rarid/")) uid.remove_prefix(6);
  if (!is_valid_uid(uid)) return shell::fail("invalid note uid: " + std::string(uid));
  return std::string(kNoteWindowPrefix) + std::string(uid);
}

bool is_note_window_label(std::string_view label) {
  return label.size() > kNoteWindowPrefix.size() && label.starts_with(kNoteWindowPrefix);
}

bool is_editor_window_label(std::string_view label) {
  return label == kQuickMemoWindowLabel || label == kMainWindowLabel || is_note_window_label(label);
}

std::size_t count_note_windows(const std::vector<std::string>& labels) {
  return static_cast<std::size_t>(
      std::ranges::count_if(labels, [](const std::string& l) { return is_note_window_label(l); }));
}

}  // namespace quilvane
