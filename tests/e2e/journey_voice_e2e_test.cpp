// The voice recorder's journey on a microphone that hears speech: started from "+ New", marked,
// stopped, the saved voice note open in the side pane, its menu's Summary held back for so short a note, and
// the toast of a tidied note kept off the pane's buttons.
#include <string>

#include "journey.hpp"
#include "speaking_test.hpp"

namespace e2e {
namespace {

class JourneyVoice : public SpeakingTest<JourneyTest> {
 protected:
  static std::string button(const std::string& label) {
    return "document.querySelector(':is(.voice-capture-overlay, .voice-capture-pane) button[aria-label=" +
           nlohmann::json(label).dump() + "]:not([disabled])')";
  }
};

TEST_F(JourneyVoice, RecordsMarksAndStopsIntoAVoiceNote) {
  ASSERT_TRUE(click("[...document.querySelectorAll('button')].find((e) => e.textContent === '+ New')"));
  ASSERT_TRUE(click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Voice note')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.voice-capture-pane, .voice-capture-overlay')"}, "voice-open"));
  // It records from the moment it opens.
  ASSERT_TRUE(arrive({"/", "document.querySelector('.voice-capture-state[data-phase=recording]')"}, "voice-recording"));
  ASSERT_TRUE(click(button("Mark")));
  // Three seconds of speech recorded, by the recorder's own clock.
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('[data-testid=voice-capture-elapsed]')].find((e) => "
                      "/0:0[3-9]/.test(e.textContent))"}));
  ASSERT_TRUE(click(button("Stop recording")));
  // Stopped, the voice note is saved with its mark and opens in the side pane.
  ASSERT_TRUE(arrive({"/", "[...document.querySelectorAll('.memo-view')].find((e) => e.textContent.includes('⚑'))"},
                     "voice-saved"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.object-pane[data-memo] .object-pane-title')"}, "voice-note"));

  // Its few spoken words are too short to summarise: the pane's menu offers Summary disabled, saying why.
  const auto header_button = [](const std::string& label) {
    return "[...document.querySelectorAll('.object-pane-header button')].find((b) => (b.getAttribute('aria-label') "
           "|| b.textContent) === " +
           nlohmann::json(label).dump() + ")";
  };
  const auto menu_item = [](const std::string& start) {
    return "[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent.startsWith(" +
           nlohmann::json(start).dump() + "))";
  };
  ASSERT_TRUE(click(header_button("More")));
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('[role=menuitem]:disabled')].find((e) => e.textContent === "
                      "'SummarySummaries require more than 200 characters')"},
                     "voice-summary-disabled"));

  // "Create note" after "Tidy up" toasts beside the pane, never over its header's buttons.
  ASSERT_TRUE(click(menu_item("Tidy up")));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent === 'Create "
            "note' && !b.disabled)"));
  const std::string toast =
      "[...document.querySelectorAll('.kit-toast')].find((e) => e.textContent.includes('Note created'))";
  ASSERT_TRUE(arrive({"/", toast + " && document.querySelector('.object-pane[data-memo] .object-pane-header')"},
                     "voice-note-created-toast"));
  EXPECT_EQ(run("const t = (" + toast + R"().getBoundingClientRect();
    const covered = [...document.querySelectorAll('.object-pane-header button')].filter((b) => {
      const r = b.getBoundingClientRect();
      return !(r.right <= t.left || t.right <= r.left || r.bottom <= t.top || t.bottom <= r.top);
    });
    done(covered.map((b) => b.getAttribute('aria-label') || b.textContent));)"),
            nlohmann::json::array());
}

}  // namespace
}  // namespace e2e
