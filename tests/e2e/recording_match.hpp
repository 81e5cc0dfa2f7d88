#pragma once
// How closely a recording holds a spoken source: 16-bit PCM WAV files read into samples, and the
// peak normalised cross-correlation of the recording's one-second stretches against the source.
// Also the damaged copies a broken recorder would make, to show that only an intact copy matches.
#include <cstdint>
#include <string>
#include <vector>

#include "webdriver.hpp"

namespace e2e {

struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// The samples of a 16-bit PCM WAV file.
Outcome<Pcm> parse_wav(const std::string& bytes);

// The first channel as floats, resampled (linearly) to `rate`.
std::vector<float> mono_at(const Pcm& pcm, int rate);

// The highest normalised cross-correlation of any one-second stretch of `recording` (with sound in
// it) against `source` at any lag; both at `rate`. 1 is an exact copy.
double match_peak(const std::vector<float>& recording, const std::vector<float>& source, int rate);

// A copy of `source` (at `rate`) as a faulty recorder would hand it over at `rate`.
enum class Damage { None, WrongRate, ByteSwapped, DroppedFrames, StereoAsMono };
std::vector<float> damaged(const std::vector<float>& source, int rate, Damage damage);

}  // namespace e2e
