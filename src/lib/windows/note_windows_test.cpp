/*
 * Checks the label rules, the cascade arithmetic and the note-window commands. The first tests
 * call plain functions. The fixture assembles a fake application with the real command handler,
 * one monitor at scale 1.5 and a main window, then issues commands in the name of a chosen window.
 * Answers and rejections both become JSON, so one comparison covers either outcome.
 */
#include "src/lib/windows/note_windows.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/note_window_cascade.hpp"

namespace quilvane {
namespace {

using nlohmann::json;

// The shape that call() gives a refused command, so expected refusals can stand in the same tables
// as answers.
json rejected(std::string text) { return {{"rejected", std::move(text)}}; }
json info(std::string label, std::string title = "笔记") { return {{"label", label}, {"title", title}}; }

// Covers the edges of the uid rule: 32 characters pass and 33 fail, and a hyphen may stand inside
// but not at either end. The "rarid/" prefix is optional and removed once, so "rarid/rarid/x"
// leaves "rarid/x", which is refused.
TEST(NoteWindowLabel, MemoNames) {
  const std::string uid32(32, 'a');
  const struct {
    std::string name;
    std::string expected;  // the label, or the failure text
  } cases[] = {
      {"rarid/abc-1", "note-window-abc-1"},           {"Abc9", "note-window-Abc9"},
      {"rarid/" + uid32, "note-window-" + uid32},     {"rarid/", "invalid note uid: "},
      {"rarid/-ab", "invalid note uid: -ab"},         {"rarid/ab-", "invalid note uid: ab-"},
      {"rarid/a_b", "invalid note uid: a_b"},         {"rarid/" + uid32 + "a", "invalid note uid: " + uid32 + "a"},
      {"rarid/rarid/x", "invalid note uid: rarid/x"}, {"rarid/é", "invalid note uid: é"},
  };
  for (const auto& c : cases) {
    auto r = note_window_memo_name(c.name);
    // Label and failure text share one column, so a wrong success and a wrong failure both show up
    // as a mismatch.
    EXPECT_EQ(r ? *r : r.error().text, c.expected) << c.name;
  }
}

TEST(NoteWindowLabel, EditorAndNoteLabels) {
  EXPECT_TRUE(is_editor_window_label("main"));
  EXPECT_TRUE(is_editor_window_label("quick-memo"));
  EXPECT_TRUE(is_editor_window_label("note-window-x"));
  // The prefix alone names no memo and is not a label.
  EXPECT_FALSE(is_editor_window_label("note-window-"));
  EXPECT_FALSE(is_editor_window_label("apple-login-auth"));
  EXPECT_FALSE(is_note_window_label("main"));
  // Two of the five count: main, quick-memo and the bare prefix do not.
  EXPECT_EQ(count_note_windows({"main", "note-window-a", "note-window-", "quick-memo", "note-window-b"}), 2u);
}

TEST(NoteWindowCascade, StepsPerOpenWindowAndStaysInTheWorkArea) {
  const shell::Rect work{0, 0, 2880, 1620};
  // Scale 1.5, two open: 3 steps of (54, 51) physical pixels, then divided by 1.5.
  EXPECT_EQ(note_window_cascade({100, 90}, work, 1.5, 2).x, (100 + 3 * 54) / 1.5);
  EXPECT_EQ(note_window_cascade({100, 90}, work, 1.5, 2).y, (90 + 3 * 51) / 1.5);
  // Piles up against the right and bottom edges: width round(1014 * 1.5) = 1521, height 1083.
  const auto far = note_window_cascade({2800, 1600}, work, 1.5, 0);
  // The candidate 2800 + 54 = 2854 passes the bound 2880 - 1521 = 1359, so x is 1359 / 1.5 = 906.
  EXPECT_EQ(far.x, (2880 - 1521) / 1.5);
  // Likewise 1600 + 51 = 1651 is cut to 1620 - 1083 = 537, giving 358.
  EXPECT_EQ(far.y, (1620 - 1083) / 1.5);
  // Never left of or above the work area, even when the window is larger than it.
  const auto small = note_window_cascade({-500, -500}, shell::Rect{10, 20, 800, 600}, 1, 0);
  // The candidate -500 + 36 = -464 lies left of the work area, whose edge at 10 wins.
  EXPECT_EQ(small.x, 10);
  EXPECT_EQ(small.y, 20);
  // A scale that is no number counts as 1; huge anchors saturate instead of overflowing.
  EXPECT_EQ(note_window_cascade({0, 0}, work, std::nan(""), 0).x, 36);
  // The width 4e9 saturates to INT32_MAX, and so does the anchor plus six steps of 36. The bound
  // is then INT32_MAX less the window width.
  EXPECT_EQ(note_window_cascade({INT32_MAX, 0}, shell::Rect{0, 0, 4e9, 4e9}, 1, 5).x, INT32_MAX - 1014);
}

class NoteWindows : public ::testing::Test {
 protected:
  // The main window is opened before any command runs, because commands sent in its name take
  // their cascade anchor from it.
  void SetUp() override {
    shell::Builder builder;
    builder.invoke_handler(app_invoke_handler);
    ASSERT_TRUE(app.assemble(std::move(builder)));
    app.fake_windows().set_monitors({{"m", {0, 0, 2880, 1620}, {0, 0, 2880, 1580}, 1.5}});
    shell::WindowOptions main;
    main.label = "main";
    // Logical coordinates; at scale 1.5 this is physical (150, 90).
    main.position = shell::Point{100, 60};
    main_window = app.open(main);
    create_note_window_register(app);
  }
  // Sends a command as if the page in the given window had called it, which is what the caller
  // checks look at.
  json call(const std::string& command, json args, const std::string& window) {
    auto a = app.call(command, std::move(args), window);
    return a ? *a : json{{"rejected", a.error().value}};
  }

  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> main_window;
};

TEST_F(NoteWindows, OpenCreatesAHiddenFramelessWindowInTheCascade) {
  EXPECT_EQ(call("open_note_window", {{"name", "rarid/m1"}}, "main"), info("note-window-m1"));
  auto w = app.window("note-window-m1");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->options().url, "index.html#/note-window/m1");
  EXPECT_EQ(w->options().title, "笔记");
  EXPECT_FALSE(w->options().visible);
  EXPECT_FALSE(w->options().decorations);
  EXPECT_EQ(w->options().size.width, 1014);
  EXPECT_EQ(w->options().min_size->height, 380);
  // main at logical (100, 60) on scale 1.5: physical (150, 90), one step of (54, 51).
  EXPECT_EQ(w->options().position->x, (150 + 54) / 1.5);
  EXPECT_EQ(w->options().position->y, (90 + 51) / 1.5);
}

TEST_F(NoteWindows, OpeningTheSameMemoTwiceFocusesTheOpenWindowWithItsTitle) {
  ASSERT_EQ(call("open_note_window", {{"name", "rarid/m1"}}, "main"), info("note-window-m1"));
  // The title has leading spaces and a trailing ideographic space, U+3000; trimming has to remove
  // both kinds.
  ASSERT_EQ(call("update_note_window_title", {{"title", "  Groceries\u3000"}}, "note-window-m1"), nullptr);
  EXPECT_EQ(app.window("note-window-m1")->title().value(), "Groceries");
  // The bare name and another caller still lead to the same label, so the open window is found and
  // its current title comes back.
  EXPECT_EQ(call("open_note_window", {{"name", "m1"}}, "quick-memo"), info("note-window-m1", "Groceries"));
  // The window was created hidden and never revealed, so being visible shows that the second open
  // did it.
  EXPECT_TRUE(app.window("note-window-m1")->is_visible().value());
  EXPECT_TRUE(app.window("note-window-m1")->is_focused().value());
  // Note windows count as editor windows, so one of them may ask for the list.
  EXPECT_EQ(call("list_note_windows", json::object(), "note-window-m1"),
            json::array({info("note-window-m1", "Groceries")}));
}

// Window a leaves by the close command and window b by a direct close; only c may remain in the
// list.
TEST_F(NoteWindows, CloseAndDestroyLeaveTheRegister) {
  call("open_note_window", {{"name", "a"}}, "main");
  call("open_note_window", {{"name", "b"}}, "main");
  call("open_note_window", {{"name", "c"}}, "main");
  EXPECT_EQ(call("close_note_window", json::object(), "note-window-a"), nullptr);
  // The command only posts the close, so the queue has to run before the window is gone.
  app.run_until_idle();
  EXPECT_FALSE(app.window("note-window-a"));
  // No command is involved here; the entry goes through the Destroyed handler or, at the latest,
  // the pruning in the list command.
  ASSERT_TRUE(app.window("note-window-b")->close());  // the page's own close button
  app.run_until_idle();
  EXPECT_EQ(call("list_note_windows", json::object(), "main"), json::array({info("note-window-c")}));
}

TEST_F(NoteWindows, RevealShowsAndFocuses) {
  call("open_note_window", {{"name", "a"}}, "main");
  EXPECT_EQ(call("reveal_note_window", json::object(), "note-window-a"), nullptr);
  EXPECT_TRUE(app.window("note-window-a")->is_visible().value());
  EXPECT_TRUE(app.window("note-window-a")->is_focused().value());
}

// Each row is a refusal: a wrong caller for each command, then a blank title and a bad uid from
// permitted callers.
TEST_F(NoteWindows, WhoMayAsk) {
  // The blank-title row needs a real note window as its caller.
  call("open_note_window", {{"name", "a"}}, "main");
  const struct {
    const char* command;
    json args;
    const char* window;
    json expected;
  } cases[] = {
      {"open_note_window", {{"name", "x"}}, "apple-login-auth", rejected("not a first-party window: apple-login-auth")},
      {"list_note_windows", json::object(), "note-window-", rejected("not a first-party window: note-window-")},
      {"close_note_window", json::object(), "main", rejected("not a note window: main")},
      {"reveal_note_window", json::object(), "quick-memo", rejected("not a note window: quick-memo")},
      {"update_note_window_title", {{"title", "t"}}, "main", rejected("not a note window: main")},
      {"update_note_window_title", {{"title", " \t "}}, "note-window-a", rejected("note window title is empty")},
      {"open_note_window", {{"name", "rarid/a_b"}}, "main", rejected("invalid note uid: a_b")},
  };
  for (const auto& c : cases) EXPECT_EQ(call(c.command, c.args, c.window), c.expected) << c.command << " " << c.window;
  // None of the refused title updates reached the window.
  EXPECT_EQ(app.window("note-window-a")->title().value(), "笔记");
}

TEST_F(NoteWindows, WithoutACallerMonitorTheWindowGetsNoPosition) {
  // Far outside the single monitor, so the caller's monitor cannot be determined.
  main_window->set_position({-10000, -10000}).value();
  call("open_note_window", {{"name", "a"}}, "main");
  // The window exists, which shows that opening does not depend on having a position.
  EXPECT_FALSE(app.window("note-window-a")->options().position);
}

}  // namespace
}  // namespace quilvane
