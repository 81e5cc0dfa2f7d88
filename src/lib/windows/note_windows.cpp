/*
 * Serves the commands that open, close, list, reveal and title note windows, and keeps the
 * register of their labels and titles. Each command checks the calling window's label before it
 * does anything else. Opening creates the window and then registers it; an entry leaves through
 * the close command, the window's Destroyed event or the pruning done when listing. The register
 * is shared, so its entries are read and changed under its mutex.
 */
#include "src/lib/windows/note_windows.hpp"

#include <algorithm>
#include <optional>

#include "src/lib/text/unicode_text.hpp"
#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/note_window_cascade.hpp"

namespace quilvane {
namespace {

shell::Answer refuse(std::string_view why, const std::string& label) { return shell::reject(std::string(why) + label); }

// The logical position of a new note window opened from `caller`, or none when the caller's
// monitor cannot be read.
std::optional<shell::Point> cascade_from(shell::AppHandle& app, const std::string& caller) {
  auto window = app.windows().get(caller);
  if (!window) return std::nullopt;
  auto monitor = window->current_monitor();
  // The lookup can fail or can succeed with no monitor; both leave the new window without a
  // position.
  if (!monitor || !*monitor) return std::nullopt;
  const shell::Monitor& m = **monitor;
  // The work area's corner is the anchor when the caller's position or scale cannot be read.
  PhysicalPoint anchor{saturate_i32(m.work_area.x), saturate_i32(m.work_area.y)};
  auto position = window->outer_position();
  auto scale = window->scale_factor();
  // The window reports logical coordinates and the cascade wants physical ones: at scale 1.5, x =
  // 100 becomes 150.
  if (position && scale) anchor = {saturate_i32(position->x * *scale), saturate_i32(position->y * *scale)};
  // The new window does not exist yet, so it is not in this count; a note window acting as caller
  // is.
  return note_window_cascade(anchor, m.work_area, m.scale_factor, count_note_windows(app.windows().labels()));
}

shell::WindowOptions note_window_options(const std::string& label, std::optional<shell::Point> position) {
  shell::WindowOptions o;
  o.label = label;
  // The label must start with the prefix. "note-window-m1" leaves "m1" and gives
  // "index.html#/note-window/m1".
  o.url = "index.html#/note-window/" + label.substr(kNoteWindowPrefix.size());
  o.title = std::string(kDefaultNoteTitle);
  o.size = {1014, 722};
  o.min_size = shell::Size{420, 380};
  o.position = position;
  // Stays hidden until its page calls reveal_note_window or the same memo is opened again.
  o.visible = false;
  o.decorations = false;
  return o;
}

void remember(shell::AppHandle& app, const std::string& label) {
  auto reg = app.state_of<NoteWindowRegister>();
  if (!reg) return;
  std::lock_guard lock(reg->mu);
  NoteWindowInfo fresh{label, std::string(kDefaultNoteTitle)};
  auto it = std::ranges::find(reg->entries, label, &NoteWindowInfo::label);
  // An entry with this label is overwritten in place, so a label occurs once, keeps its place in
  // the order and gets the default title back.
  if (it != reg->entries.end()) *it = std::move(fresh);
  else reg->entries.push_back(std::move(fresh));
}

// Returns a copy, so the caller can use it after the lock is released. Without a register or an
// entry it answers with the default title.
NoteWindowInfo registered(shell::AppHandle& app, const std::string& label) {
  if (auto reg = app.state_of<NoteWindowRegister>()) {
    std::lock_guard lock(reg->mu);
    auto it = std::ranges::find(reg->entries, label, &NoteWindowInfo::label);
    if (it != reg->entries.end()) return *it;
  }
  return {label, std::string(kDefaultNoteTitle)};
}

}  // namespace

nlohmann::json note_window_json(const NoteWindowInfo& info) { return {{"label", info.label}, {"title", info.title}}; }

void create_note_window_register(shell::AppHandle& app) {
  // A second call must stop here, or it would subscribe another handler and replace the collected
  // entries.
  if (app.state_of<NoteWindowRegister>()) return;
  auto reg = std::make_shared<NoteWindowRegister>();
  // The handler refers to app, which therefore has to outlive the subscription held in the
  // register. It answers false, so it prevents nothing.
  reg->window_events = app.windows().on_event([&app](const shell::WindowEvent& e) {
    if (e.kind == shell::WindowEventKind::Destroyed && is_note_window_label(e.label)) forget_note_window(app, e.label);
    return false;
  });
  app.state().manage(std::move(reg));
}

// Takes the register's mutex itself, and std::mutex is not recursive, so it must not be called
// with that lock held. An unknown label changes nothing.
void forget_note_window(shell::AppHandle& app, const std::string& label) {
  auto reg = app.state_of<NoteWindowRegister>();
  if (!reg) return;
  std::lock_guard lock(reg->mu);
  std::erase_if(reg->entries, [&](const NoteWindowInfo& e) { return e.label == label; });
}

namespace note_window_commands {

shell::Answer open_note_window(const Invocation& in) {
  const std::string& caller = in.call.window;
  if (!is_editor_window_label(caller)) return refuse("not a first-party window: ", caller);
  auto label = note_window_memo_name(in.args.get<std::string>("name"));
  if (!label) return std::unexpected(shell::to_rejection(label.error()));
  // A memo has one window. Opening it again brings that window to the front, ignoring failures,
  // and answers with its registered title.
  if (auto open = in.app.windows().get(*label)) {
    (void)open->show();
    (void)open->unminimize();
    (void)open->set_focus();
    return note_window_json(registered(in.app, *label));
  }
  // The position is worked out before the window is created; without one the window is created all
  // the same.
  auto created = in.app.windows().create(note_window_options(*label, cascade_from(in.app, caller)));
  if (!created) return shell::reject("create note window: " + created.error().text);
  // Registered only after creation succeeded, so a failed attempt leaves no entry behind.
  remember(in.app, *label);
  return note_window_json({*label, std::string(kDefaultNoteTitle)});
}

shell::Answer close_note_window(const Invocation& in) {
  const std::string& caller = in.call.window;
  if (!is_note_window_label(caller)) return refuse("not a note window: ", caller);
  // The entry goes at once, so a listing made before the posted close runs no longer shows this
  // window. The later Destroyed event then finds nothing to erase.
  forget_note_window(in.app, caller);
  // Closed from the main queue, after this answer has gone back to the closing page.
  in.app.runtime().post_main([&app = in.app, caller] {
    // Looked up again by label, because the window may be gone when this runs. The lambda holds
    // its own copy of the label and a reference to the application, not to the invocation.
    if (auto w = app.windows().get(caller)) (void)w->close();
  });
  return nullptr;
}

shell::Answer list_note_windows(const Invocation& in) {
  const std::string& caller = in.call.window;
  if (!is_editor_window_label(caller)) return refuse("not a first-party window: ", caller);
  const std::vector<std::string> open = in.app.windows().labels();
  nlohmann::json list = nlohmann::json::array();
  auto reg = in.app.state_of<NoteWindowRegister>();
  if (!reg) return list;
  std::lock_guard lock(reg->mu);
  // Drops entries whose window no longer exists, even if no Destroyed event has removed them; the
  // rest keep their order.
  std::erase_if(reg->entries, [&](const NoteWindowInfo& e) { return std::ranges::find(open, e.label) == open.end(); });
  for (const auto& e : reg->entries) list.push_back(note_window_json(e));
  return list;
}

shell::Answer reveal_note_window(const Invocation& in) {
  const std::string& caller = in.call.window;
  if (!is_note_window_label(caller)) return refuse("not a note window: ", caller);
  auto window = in.app.windows().get(caller);
  if (!window) return shell::reject("window not found: " + caller);
  // A failed show is reported to the page, while a failed focus is ignored, as the window is
  // visible by then.
  if (auto shown = window->show(); !shown) return std::unexpected(shell::to_rejection(shown.error()));
  (void)window->set_focus();
  return nullptr;
}

shell::Answer update_note_window_title(const Invocation& in) {
  const std::string& caller = in.call.window;
  if (!is_note_window_label(caller)) return refuse("not a note window: ", caller);
  const std::string title(trim_unicode_space(in.args.get<std::string>("title")));
  // Checked after trimming, so a title made of blanks is refused and the old one stays.
  if (title.empty()) return shell::reject("note window title is empty");
  auto window = in.app.windows().get(caller);
  if (!window) return shell::reject("window not found: " + caller);
  // The window is changed first; if that fails, the register keeps the title the window still has.
  if (auto set = window->set_title(title); !set) return std::unexpected(shell::to_rejection(set.error()));
  if (auto reg = in.app.state_of<NoteWindowRegister>()) {
    std::lock_guard lock(reg->mu);
    auto it = std::ranges::find(reg->entries, caller, &NoteWindowInfo::label);
    // Only an existing entry is updated; a window that was already forgotten is not registered
    // again.
    if (it != reg->entries.end()) it->title = title;
  }
  return nullptr;
}

}  // namespace note_window_commands
}  // namespace quilvane
