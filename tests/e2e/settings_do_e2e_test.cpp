// Settings that do what they show, in the real program with real keys (XTest): a shortcut being
// recorded takes the page's own shortcuts and the system-wide hotkeys as keys to record; the
// reading typography reaches a memo's paragraphs in the list; the import section and its precheck.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "journey.hpp"

namespace e2e {
namespace {

class SettingsDo : public JourneyTest {
 protected:
  // Opens the panel only if it is not there yet, so a test can also call this to change sections.
  // A failed ASSERT returns from this function alone, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void open_section(const std::string& label) {
    if (run("done(!!document.querySelector('.layout-settings-panel'));") != true) {
      ASSERT_TRUE(account_menu("Settings"));
    }
    // The label is matched whole after trimming, and dump() turns it into a quoted JavaScript
    // string.
    ASSERT_TRUE(click("[...document.querySelectorAll('.setting-panel-tab')].find((b) => b.textContent.trim() === " +
                      nlohmann::json(label).dump() + ")"));
  }
};

TEST_F(SettingsDo, ARecordingShortcutTakesThePagesShortcutsAndTheSystemHotkeys) {
  ASSERT_EQ(wait_for("!!document.getElementById('main-content')"), true);
  wait_for_shell_token();
  ASSERT_NO_FATAL_FAILURE(open_section("Keyboard Shortcuts"));
  ASSERT_EQ(wait_for("!!document.querySelector('button.shortcut-keys[aria-label=\"New Note\"]')"), true);
  run("document.querySelector('button.shortcut-keys[aria-label=\"New Note\"]').click(); done(null);");
  // Recording has begun once the focused element carries the marker. Keys sent before that would
  // still act as ordinary shortcuts.
  ASSERT_EQ(wait_for("document.activeElement?.dataset.recording === 'true'"), true);
  // A script fragment, not a value: it is pasted into later expressions, and its ?. makes it
  // undefined while no hint is shown.
  const std::string hint(R"(document.querySelector(".shortcut-hint")?.textContent)");
  // Each combination is already taken, and the hint must name its holder. The four names differ,
  // so a hint left from one round cannot satisfy the next.
  for (const auto& [combo, holder] :
       {std::pair{"ctrl+k", "Focus search"}, std::pair{"ctrl+comma", "Open Settings"},
        std::pair{"ctrl+shift+n", "Quick Memo"}, std::pair{"ctrl+shift+l", "App Lock (global)"}}) {
    ASSERT_NO_FATAL_FAILURE(keys(combo));
    EXPECT_EQ(wait_for(hint + "?.includes('" + holder + "') && 'named'"), "named")
        << combo << ": " << run("done(" + hint + " ?? document.activeElement?.outerHTML);");
  }
  screenshot("shortcut-recording-conflict");
  // The last combination belongs to the app lock; a PIN field here would mean that the hotkey
  // fired instead of being recorded.
  EXPECT_EQ(run("done(!!document.getElementById('app-lock-pin-input'));"), false);
  ASSERT_NO_FATAL_FAILURE(keys("Escape"));
  // The next key press must come after recording has ended, or it would be taken as one more key
  // to record.
  ASSERT_EQ(wait_for("!document.querySelector('[data-recording]')"), true);
  // After the recording the system-wide quick-memo hotkey works again.
  ASSERT_NO_FATAL_FAILURE(keys("ctrl+shift+n"));
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  // A view can be found by its address while its window is hidden, so reaching it does not prove
  // that the hotkey showed it.
  EXPECT_EQ(wait_for("document.visibilityState === 'visible'"), true);
  EXPECT_TRUE(healthy());
}

TEST_F(SettingsDo, TheReadingTypographyReachesTheMemoParagraphs) {
  // Shared opening of several scripts: it leaves p and s null when the memo is not in the list, so
  // each user tests p before reading s.
  const std::string paragraph = R"(
    const p = document.querySelector('.memo-view[data-memo="rarid/alice-first"] .memo-content p');
    const s = p && getComputedStyle(p);)";
  ASSERT_EQ(wait_for("(() => {" + paragraph + " return !!p; })()"), true);
  // Reads the computed style, so it reports pixels as laid out, whatever units the style sheet
  // uses.
  const std::function<nlohmann::json()> measure = [&] {
    return run(paragraph + " done(p ? [s.fontSize, s.lineHeight, s.textIndent] : null);");
  };
  EXPECT_EQ(measure(), nlohmann::json({"16px", "28px", "0px"})) << "the defaults";

  ASSERT_NO_FATAL_FAILURE(open_section("Preferences"));
  ASSERT_EQ(wait_for("[...document.querySelectorAll('.layout-settings-panel button')].some((b) => "
                     "b.textContent.startsWith('Font size'))"),
            true);
  run(R"([...document.querySelectorAll('.layout-settings-panel button')].find((b) => b.textContent.startsWith('Font size')).click();
    done(null);)");
  // The size choices appear only after the click above, so the 22px one is awaited before it is
  // picked.
  ASSERT_EQ(wait_for("!!document.querySelector('.setting-choice [style*=\"22px\"]')"), true);
  run(R"(document.querySelector('.setting-choice [style*="22px"]').closest('button').click(); done(null);)");
  // Finds the element whose whole text is the label, then climbs to the nearest ancestor that
  // contains a switch, so the test does not depend on how deeply the row is nested.
  run(R"(const label = [...document.querySelectorAll('.layout-settings-panel *')].find((e) => e.children.length === 0 && e.textContent === 'Indent first line');
    let row = label; while (row && !row.querySelector('[role=switch], input[type=checkbox]')) row = row.parentElement;
    row.querySelector('[role=switch], input[type=checkbox]').click();
    done(null);)");
  // The indent is two characters wide, 2 x 22 = 44px, so waiting for it covers both settings: the
  // old 16px size would give 32px. The line height keeps its ratio, 28 / 16 = 1.75 and 22 x 1.75 =
  // 38.5px.
  EXPECT_EQ(wait_for("(() => {" + paragraph +
                     " return s.textIndent === '44px' && [s.fontSize, s.lineHeight, s.textIndent]; })()"),
            nlohmann::json({"22px", "38.5px", "44px"}))
      << measure();
  run("document.querySelector('.layout-settings-panel .kit-dialog-header button').click(); done(null);");
  ASSERT_EQ(wait_for("!document.querySelector('.layout-settings-panel')"), true);
  screenshot("typography-in-the-list");
  EXPECT_TRUE(healthy());
}

TEST_F(SettingsDo, TheImportSectionShowsItsSourcesAndThePrecheckOfAnArchive) {
  ASSERT_NO_FATAL_FAILURE(open_section("Import & Export"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.setting-import-source img')"}));
  // A broken image also counts as complete, so its natural width is checked too. The expression
  // ends in the number of sources because every() is true for an empty list; a count of 0 is falsy
  // and keeps the wait going.
  EXPECT_EQ(wait_for("[...document.querySelectorAll('.setting-import-source img')].every((i) => i.complete && "
                     "i.naturalWidth > 0) && document.querySelectorAll('.setting-import-source').length"),
            7)
      << "a source's mark did not load";
  screenshot("import-section");
  ASSERT_TRUE(click(
      "[...document.querySelectorAll('.setting-import-source')].find((b) => b.textContent.includes('Evernote'))"));
  const std::filesystem::path archive = home_ / "MY.ENEX";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // it is chosen below. Its content is a JSON summary, not a real Evernote export.
  std::ofstream(archive) << R"({"notes": 2, "cards": 5, "tags": 1, "images": 3, "unsupported": ["a.pdf"]})";
  ASSERT_TRUE(choose_files("document.querySelector('.setting-import input[type=file]')", archive.string()));
  ASSERT_EQ(wait_for("!!document.querySelector('.setting-import[data-step=precheck] .setting-import-counts')"), true);
  screenshot("import-precheck");
  EXPECT_TRUE(healthy());
}

}  // namespace
}  // namespace e2e
