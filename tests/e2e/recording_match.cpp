/*
 * Measures how much of a spoken source survives in a recording. WAV bytes become samples in
 * parse_wav, mono_at reduces them to one channel at a chosen rate, and match_peak correlates
 * windows of the result with the source through the FFT. The altered copies from damaged can go
 * through the same scoring for comparison. No state lasts between calls, but both inputs of
 * match_peak must already share one rate.
 */
#include "recording_match.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstring>

namespace e2e {
namespace {

// Little-endian read without a bounds check: the caller ensures that at + bytes fits. The unsigned
// cast keeps bytes from 0x80 up from sign-extending; 0x44 0xAC gives 44100.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

// An in-place iterative radix-2 FFT; `inverse` leaves the result unscaled.
void fft(std::vector<std::complex<double>>& a, bool inverse) {
  // The size must be a power of two, since each pass joins halves of equal length; match_peak pads
  // to one.
  const std::size_t n = a.size();
  // Bit-reversal order: j is i with its bits mirrored, so for n = 8 index 3 (011) trades with 6
  // (110). The i < j test swaps a pair once instead of undoing it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

std::vector<float> resample(const std::vector<float>& in, double from, double to) {
  if (in.empty()) return {};
  std::vector<float> out(static_cast<std::size_t>(double(in.size()) * to / from));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = double(i) * from / to;
    const auto j = std::min(static_cast<std::size_t>(at), in.size() - 1);
    // Past the last sample there is nothing to interpolate towards, so it repeats: {0, 1} at
    // double rate gives 0, 0.5, 1, 1.
    const auto next = std::min(j + 1, in.size() - 1);
    out[i] = float(in[j] + (in[next] - in[j]) * (at - double(j)));
  }
  return out;
}

}  // namespace

Outcome<Pcm> parse_wav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return std::unexpected("wav: not a RIFF WAVE file");
  Pcm pcm;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const auto id = b.substr(at, 4);
    // A declared size beyond the end of the file is cut to the bytes present, which keeps the
    // reads below in range.
    const auto size = std::min<std::size_t>(le(b, at + 4, 4), b.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      if (le(b, at + 8, 2) != 1 || le(b, at + 22, 2) != 16) return std::unexpected("wav: not 16-bit PCM");
      pcm.channels = int(le(b, at + 10, 2));
      pcm.rate = int(le(b, at + 12, 4));
    } else if (id == "data") {
      pcm.samples.resize(size / 2);
      std::memcpy(pcm.samples.data(), b.data() + at + 8, pcm.samples.size() * 2);
    }
    // Chunks are padded to even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (pcm.rate <= 0 || pcm.channels <= 0) return std::unexpected("wav: no format chunk");
  return pcm;
}

std::vector<float> mono_at(const Pcm& pcm, int rate) {
  std::vector<float> first;
  for (std::size_t i = 0; i < pcm.samples.size(); i += std::size_t(pcm.channels))
    first.push_back(float(pcm.samples[i]) / 32768.0f);
  return resample(first, pcm.rate, rate);
}

double match_peak(const std::vector<float>& recording, const std::vector<float>& source, int rate) {
  const auto window = static_cast<std::size_t>(rate);
  if (recording.size() < window || source.size() < window) return 0;
  // Room for source plus window keeps the circular correlation from wrapping its end onto its
  // start: 80000 + 16000 samples need 131072.
  std::size_t n = 1;
  while (n < source.size() + window) n <<= 1;
  std::vector<std::complex<double>> spectrum(n);
  std::copy(source.begin(), source.end(), spectrum.begin());
  fft(spectrum, false);
  // The source's energy over each one-second stretch, by running sums.
  std::vector<double> energy(source.size() + 1, 0);
  for (std::size_t i = 0; i < source.size(); ++i) energy[i + 1] = energy[i] + double(source[i]) * source[i];
  double loudest = 0;
  for (std::size_t i = 0; i < recording.size(); ++i) loudest = std::max(loudest, std::fabs(double(recording[i])));
  double peak = 0;
  // Windows start a quarter of a second apart, so neighbours overlap by three quarters.
  for (std::size_t start = 0; start + window <= recording.size(); start += window / 4) {
    std::vector<std::complex<double>> part(n);
    double own = 0;
    for (std::size_t i = 0; i < window; ++i) {
      part[i] = recording[start + i];
      own += double(recording[start + i]) * recording[start + i];
    }
    // Skips windows whose RMS is under 1% of the recording's loudest sample (0.01 squared is
    // 1e-4).
    if (own < 1e-4 * loudest * loudest * double(window)) continue;  // silence matches nothing
    fft(part, false);
    // Multiplying by the conjugate correlates instead of convolving: after the inverse, part[lag]
    // sums source[lag + i] times the window's sample i.
    for (std::size_t i = 0; i < n; ++i) part[i] = spectrum[i] * std::conj(part[i]);
    fft(part, true);
    for (std::size_t lag = 0; lag + window <= source.size(); ++lag) {
      const double there = energy[lag + window] - energy[lag];
      if (there < 1e-3 * own) continue;
      // Dividing by n makes up for the unscaled inverse, and dividing by both energies removes
      // volume, so a half-loud copy still scores 1. An all-zero recording gives NaN here, which
      // std::max drops because peak is its first argument.
      peak = std::max(peak, part[lag].real() / double(n) / std::sqrt(own * there));
    }
  }
  return peak;
}

std::vector<float> damaged(const std::vector<float>& source, int rate, Damage damage) {
  switch (damage) {
    case Damage::None:
      return source;
    case Damage::WrongRate:  // recorded at a tenth more than the rate it is labelled with
      // 16000 samples become 17600, which last 1.1 s when read at the labelled rate.
      return resample(source, rate, rate * 1.1);
    case Damage::ByteSwapped: {
      std::vector<float> out;
      for (const float v : source) {
        // Full scale 1.0 would become 32768, one more than int16 holds, so it is clamped first.
        const auto s = static_cast<std::int16_t>(std::clamp(v * 32768.0f, -32768.0f, 32767.0f));
        out.push_back(float(std::byteswap(s)) / 32768.0f);
      }
      return out;
    }
    case Damage::DroppedFrames: {  // ten milliseconds lost in every hundred
      std::vector<float> out;
      // At 16000 Hz a frame is 160 samples, and samples 1440 to 1599 are the first to go. The rate
      // must be at least 100, or the division below is by zero.
      const auto frame = static_cast<std::size_t>(rate / 100);
      for (std::size_t i = 0; i < source.size(); ++i)
        if ((i / frame) % 10 != 9) out.push_back(source[i]);
      return out;
    }
    case Damage::StereoAsMono: {  // two equal channels read as one
      std::vector<float> out;
      for (const float v : source) out.insert(out.end(), {v, v});
      return out;
    }
  }
  return {};
}

}  // namespace e2e
