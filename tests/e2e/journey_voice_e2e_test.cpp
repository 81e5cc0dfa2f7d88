// The voice recorder's journey on a microphone that hears speech: started from "+ New", marked,
// stopped, and the saved voice note open in the side pane.
#include <optional>
#include <string>

#include "journey.hpp"
#include "speaking_microphone.hpp"

namespace e2e {
namespace {

class JourneyVoice : public JourneyTest {
 protected:
  // The sound server lives in the program's runtime folder, where the program's audio looks for it.
  void before_launch() override {
    const auto started = microphone_->start(home_);
    ASSERT_TRUE(started) << started.error();
  }
  // The program ends before the microphone, whose sound server keeps its state in the home.
  void TearDown() override {
    driver_.reset();
    microphone_.reset();
    JourneyTest::TearDown();
  }
  static std::string button(const std::string& label) {
    return "document.querySelector(':is(.voice-capture-overlay, .voice-capture-pane) button[aria-label=" +
           nlohmann::json(label).dump() + "]:not([disabled])')";
  }
  std::optional<SpeakingMicrophone> microphone_{std::in_place};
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
}

}  // namespace
}  // namespace e2e
