// The real program recording from a PulseAudio microphone fed with espeak-ng speech. The
// composer's dictation streams to the double's live socket, and the saved memo holds the WAV
// recording with its transcript. A foreign page in a second view gets no microphone.
#include <optional>

#include "shell/core/testing/loopback_http.hpp"
#include "signed_in_test_base.hpp"
#include "speaking_microphone.hpp"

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

class VoiceQuilvane : public SignedInTest {
 protected:
  VoiceQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // The sound server lives in the program's runtime folder, where the program's audio looks for it.
  void before_launch() override {
    const auto started = microphone_->start(home_);
    ASSERT_TRUE(started) << started.error();
  }

  void TearDown() override {
    SignedInTest::TearDown();
    microphone_.reset();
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
          // The recording is uploaded first, the memo created after it.
          const {rarid = []} = audio ? await call("MemoService/ListRarid", {}) : {};
          const memo = rarid.find((m) => (m.content ?? "").includes("<!--audio:"));
          if (audio && memo) {
            const bytes = new Uint8Array(await (await fetch(`${base}/file/${audio.name}`, {headers: {authorization: `Bearer ${token}`}})).arrayBuffer());
            return {audio, memo, header: String.fromCharCode(...bytes.slice(0, 4), ...bytes.slice(8, 12)), size: bytes.length};
          }
          if (Date.now() > until) return {error: "no attachment with a transcript and its memo", attachments, rarid, text: document.body.innerText.slice(0, 400)};
          await new Promise((r) => setTimeout(r, 100));
        }
      })().then(done, (e) => done({error: String(e)}));)js");
  }

  std::optional<SpeakingMicrophone> microphone_{std::in_place};
};

TEST_F(VoiceQuilvane, ASocketClosedMidRecordingFallsBackToBatchAndKeepsTheTranscript) {
  ASSERT_TRUE(service_->control(
      "speech",
      {{"text", "Hello from the double. Second sentence here."}, {"framesPerWord", 4}, {"closeAfterFrames", 10}}));
  sign_in_page("alice", "alice-test-password");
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
