#pragma once
// Window labels: `main`, `quick-memo`, note windows ("note-window-" followed by the memo id), and
// editor windows (those three kinds: the only windows that may open or list note windows).
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace quilvane {

inline constexpr char kMainWindowLabel[] = "main";
inline constexpr char kQuickMemoWindowLabel[] = "quick-memo";
inline constexpr char kQuickMemoPage[] = "index.html#/quick-memo";
inline constexpr std::string_view kNoteWindowPrefix = "note-window-";

// The label for a memo name ("rarid/<uid>" or a bare uid): "invalid note uid: <uid>" unless the uid
// has 1 to 32 ASCII letters, digits or "-" and begins and ends with a letter or digit.
shell::Result<std::string> note_window_memo_name(std::string_view name);

// Longer than the prefix and beginning with it.
bool is_note_window_label(std::string_view label);
bool is_editor_window_label(std::string_view label);
std::size_t count_note_windows(const std::vector<std::string>& labels);

}  // namespace quilvane
