#pragma once
// Note windows: one window per memo ("note-window-<uid>", page "#/note-window/<uid>"), created
// hidden and frameless in a cascade beside the calling window, revealed and titled by its page.
// The register keeps each open note window's label and title in the order of first opening.
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

inline constexpr std::string_view kDefaultNoteTitle = "笔记";

struct NoteWindowInfo {
  std::string label, title;
  bool operator==(const NoteWindowInfo&) const = default;
};
nlohmann::json note_window_json(const NoteWindowInfo& info);  // {"label", "title"}

struct NoteWindowRegister {
  std::mutex mu;
  std::vector<NoteWindowInfo> entries;
  shell::Subscription window_events;  // forgets destroyed note windows while the register lives
};

// Manages an empty register unless one is managed already, and forgets a note window when it is
// destroyed (for as long as the register is managed: the application's life).
void create_note_window_register(shell::AppHandle& app);
void forget_note_window(shell::AppHandle& app, const std::string& label);

namespace note_window_commands {
// Each takes the calling window. open and list: editor windows only ("not a first-party window: ");
// close, reveal and update_title: note windows only ("not a note window: ").
shell::Answer open_note_window(const Invocation& in);  // argument name; answers a NoteWindowInfo
shell::Answer close_note_window(const Invocation& in);
shell::Answer list_note_windows(const Invocation& in);
shell::Answer reveal_note_window(const Invocation& in);
shell::Answer update_note_window_title(const Invocation& in);  // argument title, trimmed
}  // namespace note_window_commands

}  // namespace quilvane
