// Settings that do what they show, in the real program with real keys (XTest): a shortcut being
// recorded takes the page's own shortcuts and the system-wide hotkeys as keys to record.
#include <cstdlib>
#include <sstream>
#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class SettingsDo : public SignedInTest {
 protected:
  SettingsDo() : SignedInTest(QUILVANE_PATH) {}

  static std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, pipe)) out += buf;
      pclose(pipe);
    }
    return out;
  }

  // Keys through XTest into main (the visible window titled "quilvane" of a real size).
  void keys(const std::string& keys) {
    if (main_.empty()) {
      std::istringstream ids(output_of("xdotool search --onlyvisible --name '^quilvane$' 2>/dev/null"));
      for (std::string id; std::getline(ids, id);) {
        const auto geometry = output_of("xdotool getwindowgeometry --shell " + id);
        const auto at = geometry.find("WIDTH=");
        if (at != std::string::npos && std::stoi(geometry.substr(at + 6)) >= 400) main_ = id;
      }
    }
    ASSERT_FALSE(main_.empty());
    ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key --delay 30 " + keys).c_str()), 0);
  }

  void open_section(const std::string& label) {
    if (run("done(!!document.querySelector('.layout-settings-panel'));") != true) {
      ASSERT_NO_FATAL_FAILURE(keys("ctrl+comma"));
      ASSERT_EQ(wait_for("!!document.querySelector('.setting-panel-tab')"), true);
    }
    run("const label = " + nlohmann::json(label).dump() + R"(;
      [...document.querySelectorAll('.setting-panel-tab')].find((b) => b.textContent.trim() === label).click();
      done(null);)");
  }

  std::string main_;
};

TEST_F(SettingsDo, ARecordingShortcutTakesThePagesShortcutsAndTheSystemHotkeys) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_EQ(wait_for("!!document.getElementById('main-content')"), true);
  wait_for_shell_token();
  ASSERT_NO_FATAL_FAILURE(open_section("Keyboard Shortcuts"));
  ASSERT_EQ(wait_for("!!document.querySelector('button.shortcut-keys[aria-label=\"New Note\"]')"), true);
  run("document.querySelector('button.shortcut-keys[aria-label=\"New Note\"]').click(); done(null);");
  ASSERT_EQ(wait_for("document.activeElement?.dataset.recording === 'true'"), true);
  const std::string hint(R"(document.querySelector(".shortcut-hint")?.textContent)");
  for (const auto& [combo, holder] :
       {std::pair{"ctrl+k", "Focus search"}, std::pair{"ctrl+comma", "Open Settings"},
        std::pair{"ctrl+shift+n", "Quick Memo"}, std::pair{"ctrl+shift+l", "App Lock (global)"}}) {
    ASSERT_NO_FATAL_FAILURE(keys(combo));
    EXPECT_EQ(wait_for(hint + "?.includes('" + holder + "') && 'named'"), "named")
        << combo << ": " << run("done(" + hint + " ?? document.activeElement?.outerHTML);");
  }
  screenshot("shortcut-recording-conflict");
  EXPECT_EQ(run("done(!!document.getElementById('app-lock-pin-input'));"), false);
  ASSERT_NO_FATAL_FAILURE(keys("Escape"));
  ASSERT_EQ(wait_for("!document.querySelector('[data-recording]')"), true);
  // After the recording the system-wide quick-memo hotkey works again.
  ASSERT_NO_FATAL_FAILURE(keys("ctrl+shift+n"));
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  EXPECT_EQ(wait_for("document.visibilityState === 'visible'"), true);
}

}  // namespace
}  // namespace e2e
