#pragma once
// A microphone that hears speech, for the programs of the real-shell tests and benchmarks: a
// PulseAudio server in HOME/runtime (the runtime folder the driver gives the program), with a null
// sink whose monitor is remapped into the default source (a bare monitor is not offered as a
// microphone), and espeak-ng speech played on the sink in a loop for as long as the object lives.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "webdriver.hpp"

namespace e2e {

// Writes the speaker's speech, espeak-ng's WAV of a fixed sentence, to `path`.
Outcome<void> write_speech(const std::filesystem::path& path);

class SpeakingMicrophone {
 public:
  SpeakingMicrophone() = default;
  SpeakingMicrophone(const SpeakingMicrophone&) = delete;
  SpeakingMicrophone& operator=(const SpeakingMicrophone&) = delete;
  ~SpeakingMicrophone();  // stops the speaker and the sound server

  // Starts the sound server below `home` and the speaker; the failure's text names the logs' content.
  Outcome<void> start(const std::filesystem::path& home);

 private:
  pid_t pulse_ = -1;
  pid_t speaker_ = -1;
};

}  // namespace e2e
