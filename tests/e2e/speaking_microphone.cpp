/*
 * Makes a virtual microphone from a PulseAudio server and a looping player. start() launches the
 * server, waits until its source can be made the default, then writes the speech and plays it; the
 * destructor stops whichever processes were started.
 */
#include "speaking_microphone.hpp"

#include <cstdlib>
#include <map>

#include "child_process.hpp"

namespace e2e {

Outcome<void> write_speech(const std::filesystem::path& path) {
  if (system(("espeak-ng -w '" + path.string() +
              "' 'Hello from the test speaker. The quick brown fox jumps over the lazy dog.'")
                 .c_str()) != 0)
    return std::unexpected("espeak-ng wrote no speech");
  return {};
}

SpeakingMicrophone::~SpeakingMicrophone() {
  // An id stays -1 until its spawn, so after a start() that failed halfway only the server is
  // stopped.
  if (speaker_ > 0) stop(speaker_);
  if (pulse_ > 0) stop(pulse_);
}

Outcome<void> SpeakingMicrophone::start(const std::filesystem::path& home) {
  const auto runtime = home / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const std::map<std::string, std::string> env = {{"HOME", home.string()}, {"XDG_RUNTIME_DIR", runtime.string()}};
  pulse_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "-L",
                  "module-native-protocol-unix", "-L", "module-null-sink sink_name=voice", "-L",
                  "module-remap-source master=voice.monitor source_name=voicemic", "-L", "module-always-sink"},
                 env, (home / "pulse.log").string());
  const std::string pactl = "HOME='" + home.string() + "' XDG_RUNTIME_DIR='" + runtime.string() + "' ";
  // The server runs in the foreground beside the test, so this polls: the command succeeds only
  // once the server answers and knows voicemic.
  if (!wait_until([&] { return system((pactl + "pactl set-default-source voicemic >/dev/null 2>&1").c_str()) == 0; },
                  std::chrono::seconds(20)))
    return std::unexpected("the sound server never offered its source: " + read_file(home / "pulse.log"));
  const auto speech = home / "speech.wav";
  if (auto written = write_speech(speech); !written) return written;
  // paplay ends after one pass, so the shell repeats it until paplay fails.
  speaker_ = spawn({"sh", "-c", "while paplay --device=voice '" + speech.string() + "'; do :; done"}, env,
                   (home / "speaker.log").string());
  return {};
}

}  // namespace e2e
