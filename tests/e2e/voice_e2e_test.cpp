// The real program recording from a PulseAudio microphone fed with espeak-ng speech. The
// composer's dictation streams to the double's live socket, and the saved memo holds the WAV
// recording with its transcript; a WAV and an m4a attachment come back from the double and play; a recording
// whose save was refused survives a restart. A foreign page in a second view gets no microphone.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "child_process.hpp"
#include "recording_match.hpp"
#include "shell/core/testing/loopback_http.hpp"
#include "signed_in_test_base.hpp"
#include "speaking_microphone.hpp"
#include "speaking_test.hpp"

namespace e2e {
namespace {

using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;

// A page that asks for the microphone and reports the outcome by going to the WeChat callback, which
// the QR view answers as the code: "granted", the error's name, or "no media devices".
const char* const kMicrophonePage = R"html(<!DOCTYPE html><html><body><script>
  const report = (what) => { location.href = "/auth/wechat-login?code=" + encodeURIComponent(what) + "&state=mic"; };
  if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) report("no media devices");
  else navigator.mediaDevices.getUserMedia({audio: true}).then(
    (stream) => { stream.getTracks().forEach((t) => t.stop()); report("granted"); }, (e) => report(e.name));
</script></body></html>)html";

// The peak correlation an intact recording of the speech reaches and no damaged copy does: the
// program's saved recordings came to 0.96-0.98, the damaged copies below to 0.37 at most.
constexpr double kIntactMatch = 0.9;
constexpr int kRecordingRate = 16000;

const std::vector<std::pair<Damage, const char*>> kDamages = {{Damage::None, "intact"},
                                                              {Damage::WrongRate, "wrong rate"},
                                                              {Damage::ByteSwapped, "byte-swapped"},
                                                              {Damage::DroppedFrames, "dropped frames"},
                                                              {Damage::StereoAsMono, "stereo read as mono"}};

// The copies a faulty recorder would make of the speaker's speech: only the intact one matches.
TEST(RecordingMatch, OnlyAnIntactCopyOfTheSpeechReachesTheMatchThreshold) {
  const auto dir = std::filesystem::temp_directory_path() / ("recording-match-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto written = write_speech(dir / "speech.wav");
  ASSERT_TRUE(written) << written.error();
  const auto source = parse_wav(read_file(dir / "speech.wav"));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(source) << source.error();
  const auto spoken = mono_at(*source, kRecordingRate);
  for (const auto& [damage, name] : kDamages) {
    const double peak = match_peak(damaged(spoken, kRecordingRate, damage), spoken, kRecordingRate);
    std::printf("match of the %s copy: %.3f\n", name, peak);
    if (damage == Damage::None) EXPECT_GE(peak, kIntactMatch) << name;
    else EXPECT_LT(peak, kIntactMatch) << name;
  }
}

class VoiceQuilvane : public SpeakingTest<SignedInTest> {
 protected:
  VoiceQuilvane() : SpeakingTest(QUILVANE_PATH) {}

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
          // The recording is uploaded first, the memo created after it.
          const {rarid = []} = audio ? await call("MemoService/ListRarid", {}) : {};
          const memo = rarid.find((m) => (m.content ?? "").includes("<!--audio:"));
          if (audio && memo) {
            const bytes = new Uint8Array(await (await fetch(`${base}/file/${audio.name}`, {headers: {authorization: `Bearer ${token}`}})).arrayBuffer());
            return {audio, memo, header: String.fromCharCode(...bytes.slice(0, 4), ...bytes.slice(8, 12)), size: bytes.length, bytes: Array.from(bytes)};
          }
          if (Date.now() > until) return {error: "no attachment with a transcript and its memo", attachments, rarid, text: document.body.innerText.slice(0, 400)};
          await new Promise((r) => setTimeout(r, 100));
        }
      })().then(done, (e) => done({error: String(e)}));)js");
  }

  // The saved recording (`saved["bytes"]`, from the double) holds the speaker's speech intact: 16 kHz
  // mono, as long as the recorder says (in whole seconds), and matching the spoken source.
  void expect_spoken_source(const nlohmann::json& saved) {
    const auto bytes = saved["bytes"].get<std::vector<unsigned char>>();
    const auto recording = parse_wav(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(recording) << recording.error();
    EXPECT_EQ(recording->rate, kRecordingRate);
    EXPECT_EQ(recording->channels, 1);
    const double seconds = double(recording->samples.size()) / kRecordingRate;
    const double said = saved["audio"].value("voiceDurationSeconds", 0.0);
    std::printf("saved recording: %.2f s, the recorder's length %.2f s\n", seconds, said);
    // The recorder reports whole seconds, cut down: the recording lasts from that to a second more.
    EXPECT_GE(seconds, 0.95 * said) << saved["audio"].dump();
    EXPECT_LT(seconds, 1.05 * (said + 1)) << saved["audio"].dump();
    const auto source = parse_wav(read_file(home_ / "speech.wav"));
    ASSERT_TRUE(source) << source.error();
    const double peak =
        match_peak(mono_at(*recording, kRecordingRate), mono_at(*source, kRecordingRate), kRecordingRate);
    std::printf("match of the saved recording: %.3f\n", peak);
    EXPECT_GE(peak, kIntactMatch);
  }
};

TEST_F(VoiceQuilvane, ASocketClosedMidRecordingFallsBackToBatchAndKeepsTheTranscript) {
  ASSERT_TRUE(service_->control(
      "speech",
      {{"text", "Hello from the double. Second sentence here."}, {"framesPerWord", 4}, {"closeAfterFrames", 10}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  const auto dictated = dictate(5);
  ASSERT_FALSE(dictated.contains("error")) << dictated.dump();
  const auto saved = save_and_read();
  ASSERT_FALSE(saved.contains("error")) << saved.dump();
  EXPECT_EQ(saved["header"], "RIFFWAVE");
  EXPECT_NE(saved["audio"]["voiceTranscript"].get<std::string>().find("Hello from the double."), std::string::npos);
  const auto log = service_->control("speech-log");
  ASSERT_TRUE(log);
  EXPECT_TRUE((*log)["sessions"][0]["closedEarly"].get<bool>()) << log->dump();
  bool final_run = false;
  for (const auto& t : (*log)["transcriptions"])
    if (t.value("mode", "") == "final" && t.value("header", "").starts_with("RIFF")) final_run = true;
  EXPECT_TRUE(final_run) << log->dump();
}

TEST_F(VoiceQuilvane, AForeignPageInASecondViewGetsNoMicrophone) {
  LoopbackServer pages([](const ServerRequest&, ServerConnection& c) {
    c.respond(200, {{"Content-Type", "text/html; charset=utf-8"}}, kMicrophonePage);
  });
  // Our own page is given the same microphone.
  EXPECT_EQ(run("navigator.mediaDevices.getUserMedia({audio: true}).then("
                "(s) => { s.getTracks().forEach((t) => t.stop()); done('granted'); }, (e) => done(e.name));"),
            "granted");
  const auto answer = invoke("wechat_login_desktop_embed", {{"authUrl", pages.url("/ask")},
                                                            {"x", 40},
                                                            {"y", 40},
                                                            {"width", 240},
                                                            {"height", 240},
                                                            {"backgroundColor", "#ffffff"}});
  ASSERT_TRUE(answer.contains("ok")) << answer.dump();
  EXPECT_NE(answer["ok"]["code"], "granted") << answer.dump();
  EXPECT_EQ(answer["ok"]["state"], "mic") << answer.dump();
}

TEST_F(VoiceQuilvane, DictationStreamsLivePartialsAndSavesTheWavWithItsTranscript) {
  ASSERT_TRUE(
      service_->control("speech", {{"text", "Hello from the double. Second sentence here."}, {"framesPerWord", 4}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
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
  expect_spoken_source(saved);
  const auto log = service_->control("speech-log");
  ASSERT_TRUE(log);
  // The frames went out while recording; how many depends on how many flushes a busy machine ran.
  EXPECT_GT((*log)["sessions"][0]["frames"].get<int>(), 0) << log->dump();
  screenshot("voice-dictation-saved");
}

// A 16 kHz mono WAV of one second of a 440 Hz tone.
std::string tone_wav() {
  constexpr std::uint32_t rate = 16000, samples = rate;
  std::string wav;
  const auto text = [&](const char* s) { wav.append(s, 4); };
  const auto le = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  text("RIFF"), le(36 + samples * 2, 4), text("WAVE"), text("fmt "), le(16, 4), le(1, 2), le(1, 2), le(rate, 4);
  le(rate * 2, 4), le(2, 2), le(16, 2), text("data"), le(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i)
    le(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
  return wav;
}

// An AAC recording in an MP4 file (.m4a), as phones make them, encoded by GStreamer into the home.
std::optional<std::string> tone_m4a(const std::filesystem::path& home) {
  const auto path = home / "tone.m4a";
  const std::string command =
      "gst-launch-1.0 -q audiotestsrc num-buffers=60 ! audioconvert ! avenc_aac ! mp4mux ! "
      "filesink location='" +
      path.string() + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return read_file(path);
}

// Uploads `bytes` to the double as an attachment, reads it back through the page and plays it muted:
// {played, type} or {error}.
nlohmann::json play_attachment(WebDriver& driver, const std::string& bytes, const std::string& name,
                               const std::string& type) {
  const auto played = driver.execute_async(R"js(
    const [bytes, name, type] = arguments;
    const done = arguments[arguments.length - 1];
    (async () => {
      const token = localStorage.getItem("lumbrel_access_token");
      const base = globalThis.__QUILVANE_BUILD_SETTINGS__.apiBaseUrl;
      const form = new FormData();
      form.set("file", new File([new Uint8Array(bytes)], name, {type}));
      const auth = {authorization: `Bearer ${token}`};
      const made = await (await fetch(`${base}/upload/attachment`, {method: "POST", headers: auth, body: form})).json();
      const back = await (await fetch(`${base}/file/${made.name}`, {headers: auth})).blob();
      const audio = new Audio(URL.createObjectURL(back));
      audio.muted = true;
      return await new Promise((resolve) => {
        audio.onerror = () => resolve({error: `media error ${audio.error?.code}`, type: back.type, size: back.size});
        audio.ontimeupdate = () => audio.currentTime > 0.3 && resolve({played: audio.currentTime, type: back.type});
        audio.play().catch((e) => resolve({error: String(e)}));
      });
    })().then(done, (e) => done({error: String(e)}));)js",
                                           {std::vector<unsigned char>(bytes.begin(), bytes.end()), name, type});
  if (!played) return {{"error", played.error()}};
  return *played;
}

// A WAV recording and an m4a one made on another device go up to the double as attachments, come back
// and play in the program's web view.
TEST_F(VoiceQuilvane, WavAndM4aAttachmentsComeBackAndPlay) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  const auto m4a = tone_m4a(home_);
  ASSERT_TRUE(m4a) << "gst-launch-1.0 could not encode the m4a recording";
  for (const auto& [bytes, name, type] :
       {std::tuple{tone_wav(), "tone.wav", "audio/wav"}, std::tuple{*m4a, "tone.m4a", "audio/mp4"}}) {
    const auto played = play_attachment(*driver_, bytes, name, type);
    ASSERT_FALSE(played.contains("error")) << name << ": " << played.dump();
    EXPECT_EQ(played["type"], type) << name;
    EXPECT_GT(played.value("played", 0.0), 0.3) << name << ": " << played.dump();
  }
}

// A capture whose save the service refuses keeps its recording in the page's store: after a restart of
// the program it comes back as a draft with its audio, and once the service takes rarid again it is
// saved with the recording.
TEST_F(VoiceQuilvane, ARecordingTheServiceRefusedSurvivesARestartAndIsSavedLater) {
  const std::string create_memo = "/lumbrel.api.v1.MemoService/CreateMemo";
  ASSERT_TRUE(service_->control("fail", {{"path", create_memo}, {"code", "unavailable"}, {"times", 1'000'000}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_EQ(wait_for("!!document.querySelector('[data-desktop-pane-host] .quick-create')"), true);
  // The road of the deep link and the tray.
  run("window.dispatchEvent(new Event('open-voice-overlay')); done(null);");
  const auto longer =
      wait_for(R"js(document.querySelector("[data-testid=voice-capture-elapsed]")?.textContent >= "00:03")js");
  ASSERT_EQ(longer, true) << run("done(document.body.innerText.slice(0, 600));").dump();
  run(R"js(document.querySelector('[aria-label="Stop recording"]').click(); done(null);)js");
  const auto refused =
      wait_for(R"js(document.querySelector("[data-testid=voice-receipt]")?.textContent.includes("Couldn't save"))js");
  ASSERT_EQ(refused, true) << run("done(document.body.innerText.slice(0, 600));").dump();
  screenshot("voice-capture-save-refused");

  driver_.reset();
  launch();
  const auto card =
      wait_for(R"js(document.querySelector("[data-testid=voice-live-card]")?.textContent.includes("Draft"))js");
  ASSERT_EQ(card, true) << run("done(document.body.innerText.slice(0, 600));").dump();
  run(R"js(document.querySelector("[data-testid=voice-live-card]").click(); done(null);)js");
  const auto restored = wait_for(R"js(document.querySelector("[data-testid=voice-receipt]")?.textContent)js");
  ASSERT_TRUE(restored.is_string()) << run("done(document.body.innerText.slice(0, 600));").dump();
  EXPECT_NE(restored.get<std::string>().find("An unsaved voice note from last time"), std::string::npos);
  screenshot("voice-capture-restored");

  ASSERT_TRUE(service_->control("fail", {{"path", create_memo}, {"times", 0}}));
  run(R"js(document.querySelector(".voice-capture-dock .is-primary").click(); done(null);)js");
  const auto audio =
      wait_for(R"js(document.querySelector(".object-pane .audio-player")?.getAttribute("data-attachment"))js");
  ASSERT_TRUE(audio.is_string()) << run("done(document.body.innerText.slice(0, 600));").dump();
}

}  // namespace
}  // namespace e2e
