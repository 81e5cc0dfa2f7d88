// The real program recording from a PulseAudio microphone: a null sink whose monitor is remapped
// into a source (a bare monitor is not offered as a microphone), fed with espeak-ng speech. The
// composer's dictation streams to the double's live socket, and the saved memo holds the WAV
// recording with its transcript.
#include <fstream>

#include "child_process.hpp"
#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class VoiceQuilvane : public SignedInTest {
 protected:
  VoiceQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // The sound server lives in the program's runtime folder, where the program's audio looks for it.
  void before_launch() override {
    std::filesystem::create_directories(home_ / "runtime");
    std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);
    const std::map<std::string, std::string> env = {{"HOME", home_.string()},
                                                    {"XDG_RUNTIME_DIR", (home_ / "runtime").string()}};
    pulse_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "-L",
                    "module-native-protocol-unix", "-L", "module-null-sink sink_name=voice", "-L",
                    "module-remap-source master=voice.monitor source_name=voicemic", "-L", "module-always-sink"},
                   env, (home_ / "pulse.log").string());
    const std::string pactl = "HOME='" + home_.string() + "' XDG_RUNTIME_DIR='" + (home_ / "runtime").string() + "' ";
    ASSERT_TRUE(
        wait_until([&] { return system((pactl + "pactl set-default-source voicemic >/dev/null 2>&1").c_str()) == 0; },
                   std::chrono::seconds(20)))
        << read_file(home_ / "pulse.log");
    // Speech on the sink for as long as the test runs.
    ASSERT_EQ(system(("espeak-ng -w '" + (home_ / "speech.wav").string() +
                      "' 'Hello from the test speaker. The quick brown fox jumps over the lazy dog.'")
                         .c_str()),
              0);
    speaker_ = spawn({"sh", "-c", "while paplay --device=voice '" + (home_ / "speech.wav").string() + "'; do :; done"},
                     env, (home_ / "speaker.log").string());
  }

  void TearDown() override {
    SignedInTest::TearDown();
    if (speaker_ > 0) stop(speaker_);
    if (pulse_ > 0) stop(pulse_);
  }

  // Dictates for `seconds` of recorded time in the home composer, then stops; answers the pending file's name.
  nlohmann::json dictate(int seconds) {
    return run(R"js(
      const until = Date.now() + 90000;
      const when = (find) => new Promise((resolve, reject) => {
        const look = () => { const v = find(); if (v) resolve(v); else if (Date.now() > until) reject(new Error("timed out: " + document.body.innerText.slice(0, 300))); else setTimeout(look, 20); };
        look();
      });
      (async () => {
        const button = await when(() => document.querySelector(".voice-dictation-button"));
        button.click();
        const heard = [];
        await when(() => {
          const live = document.querySelector("[data-testid=dictation-live]");
          if (live && !heard.includes(live.textContent)) heard.push(live.textContent);
          return button.textContent.includes("0:0)js" +
               std::to_string(seconds) + R"js(");
        });
        button.click();
        const pending = await when(() => [...document.querySelectorAll(".memo-composer *")].find((e) => /^voice-.*\.wav$/.test(e.textContent ?? "")));
        return {heard, file: pending.textContent};
      })().then(done, (e) => done({error: String(e)}));)js");
  }

  // Saves the composer and answers the created memo's content and its first attachment's record.
  nlohmann::json save_and_read() {
    return run(R"js(
      (async () => {
        document.querySelector(".memo-composer-save").click();
        const token = localStorage.getItem("lumbrel_access_token");
        const base = globalThis.__QUILVANE_BUILD_SETTINGS__.apiBaseUrl;
        const call = async (method, body) => (await fetch(`${base}/lumbrel.api.v1.${method}`, {
          method: "POST", headers: {"content-type": "application/json", authorization: `Bearer ${token}`}, body: JSON.stringify(body)})).json();
        const until = Date.now() + 20000;
        for (;;) {
          const {attachments = []} = await call("AttachmentService/ListAttachments", {});
          const audio = attachments.find((a) => a.type === "audio/wav" && a.voiceTranscript);
          if (audio) {
            const bytes = new Uint8Array(await (await fetch(`${base}/file/${audio.name}`, {headers: {authorization: `Bearer ${token}`}})).arrayBuffer());
            const {rarid = []} = await call("MemoService/ListRarid", {});
            return {audio, memo: rarid.find((m) => (m.content ?? "").includes("<!--audio:")) ?? null,
              header: String.fromCharCode(...bytes.slice(0, 4), ...bytes.slice(8, 12)), size: bytes.length};
          }
          if (Date.now() > until) return {error: "no attachment with a transcript", attachments, text: document.body.innerText.slice(0, 400)};
          await new Promise((r) => setTimeout(r, 100));
        }
      })().then(done, (e) => done({error: String(e)}));)js");
  }

  pid_t pulse_ = -1;
  pid_t speaker_ = -1;
};

TEST_F(VoiceQuilvane, DictationStreamsLivePartialsAndSavesTheWavWithItsTranscript) {
  ASSERT_TRUE(
      service_->control("speech", {{"text", "Hello from the double. Second sentence here."}, {"framesPerWord", 4}}));
  sign_in_page("alice", "alice-test-password");
  const auto dictated = dictate(5);
  ASSERT_FALSE(dictated.contains("error")) << dictated.dump();
  EXPECT_NE(dictated["heard"].dump().find("Hello from"), std::string::npos) << dictated.dump();
  const auto saved = save_and_read();
  ASSERT_FALSE(saved.contains("error")) << saved.dump();
  EXPECT_EQ(saved["header"], "RIFFWAVE");
  EXPECT_GT(saved["size"].get<int>(), 44 + 4 * 32000);  // about 5 s of 16 kHz PCM16
  EXPECT_NE(saved["audio"]["voiceTranscript"].get<std::string>().find("Hello from the double."), std::string::npos);
  ASSERT_TRUE(saved["memo"].is_object()) << saved.dump();
  EXPECT_NE(saved["memo"]["content"].get<std::string>().find("<!--audio:" + saved["audio"]["name"].get<std::string>() +
                                                             "-->"),
            std::string::npos);
  const auto log = service_->control("speech-log");
  ASSERT_TRUE(log);
  EXPECT_GT((*log)["sessions"][0]["frames"].get<int>(), 30);
  screenshot("voice-dictation-saved");
}

}  // namespace
}  // namespace e2e
