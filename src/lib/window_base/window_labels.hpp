#pragma once
// Window labels: `main`, `quick-memo`, note windows ("note-window-" followed by the memo id), and
// editor windows (those three kinds: the only windows that may open or list note windows); and the
// outside windows of the clipper and the sign-ins, with the sign-in's QR view.
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/answer.hpp"

namespace quilvane {

inline constexpr char kMainWindowLabel[] = "main";
inline constexpr char kQuickMemoWindowLabel[] = "quick-memo";
inline constexpr char kQuickMemoPage[] = "index.html#/quick-memo";
inline constexpr std::string_view kNoteWindowPrefix = "note-window-";

namespace clip {
inline constexpr char kCaptureLabel[] = "clip-capture";  // hidden: a page is loaded and read in it
inline constexpr char kLoginLabel[] = "clip-login";      // the user gets past a sign-in wall in it
}  // namespace clip

namespace sign_in {
inline constexpr char kAppleSignInLabel[] = "apple-login-auth";
inline constexpr char kWeChatSignInLabel[] = "wechat-login-auth";
inline constexpr char kEmbedLabel[] = "wechat-login-embed";  // the QR view, a child view of `main`
}  // namespace sign_in

// The label for a memo name ("rarid/<uid>" or a bare uid): "invalid note uid: <uid>" unless the uid
// has 1 to 32 ASCII letters, digits or "-" and begins and ends with a letter or digit.
shell::Result<std::string> note_window_memo_name(std::string_view name);

// Longer than the prefix and beginning with it.
bool is_note_window_label(std::string_view label);
bool is_editor_window_label(std::string_view label);
std::size_t count_note_windows(const std::vector<std::string>& labels);

}  // namespace quilvane
