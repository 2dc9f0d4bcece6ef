/*
 * Computes short sounds as vectors of samples. Length turns seconds into a sample count and
 * Envelope shapes loudness, both shared by Glide and NoiseBurst; Arpeggio chains calls to Glide,
 * and Mixed adds two finished sounds.
 */
#include "engine/app/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/Audio.h"

namespace Engine::Synth {
namespace {

constexpr float TwoPi = 6.28318530718f;

// Takes the lower of the two ramps. When they overlap, full loudness is not reached: 0.1 s with
// attack and release of 0.1 s peaks at 0.5. A zero attack or release skips its ramp and the
// division by zero.
float Envelope(std::size_t i, std::size_t n, float attack, float release) {
  const float t = static_cast<float>(i) / Audio::SampleRate;
  const float left = static_cast<float>(n - i) / Audio::SampleRate;
  float e = 1.0f;
  if (attack > 0.0f) {
    e = std::min(e, t / attack);
  }
  if (release > 0.0f) {
    e = std::min(e, left / release);
  }
  return e;
}

// Negative lengths become 0 first, since casting a negative float to an unsigned type is
// undefined.
std::size_t Length(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * Audio::SampleRate);
}

}  // namespace

std::vector<float> Glide(float fromHz, float toHz, float seconds, float attack, float release, float square) {
  const std::size_t n = Length(seconds);
  std::vector<float> out(n);
  float phase = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const float k = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // A glide heard as even steps: the frequency moves geometrically.
    const float hz = fromHz * std::pow(toHz / fromHz, k);
    // Summing the phase keeps the wave continuous while the frequency changes; wrapping it
    // preserves float precision.
    phase = std::fmod(phase + TwoPi * hz / Audio::SampleRate, TwoPi);
    const float sine = std::sin(phase);
    const float wave = (1.0f - square) * sine + square * (sine >= 0.0f ? 1.0f : -1.0f);
    // Halved, so two glides can be mixed without exceeding 1.
    out[i] = 0.5f * wave * Envelope(i, n, attack, release);
  }
  return out;
}

std::vector<float> NoiseBurst(float seconds, float smoothing, unsigned seed) {
  const std::size_t n = Length(seconds);
  std::vector<float> out(n);
  std::uint32_t state = seed * 2654435761u + 1u;
  float filtered = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    filtered = smoothing * filtered + (1.0f - smoothing) * white;
    const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    out[i] = filtered * decay * decay * Envelope(i, n, 0.002f, 0.0f);
  }
  return out;
}

std::vector<float> Arpeggio(const std::vector<float>& hz, float seconds, float square) {
  std::vector<float> out;
  for (float note : hz) {
    const std::vector<float> tone = Glide(note, note, seconds, 0.005f, seconds * 0.5f, square);
    out.insert(out.end(), tone.begin(), tone.end());
  }
  return out;
}

std::vector<float> Mixed(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> out(std::max(a.size(), b.size()), 0.0f);
  for (std::size_t i = 0; i < a.size(); ++i) {
    out[i] += a[i];
  }
  for (std::size_t i = 0; i < b.size(); ++i) {
    out[i] += b[i];
  }
  float peak = 0.0f;
  for (float s : out) {
    peak = std::max(peak, std::abs(s));
  }
  // Only loud mixes are scaled: with a peak of 1.6, a sample of 0.8 becomes 0.5. Silence is never
  // divided by its zero peak.
  if (peak > 1.0f) {
    for (float& s : out) {
      s /= peak;
    }
  }
  return out;
}

}  // namespace Engine::Synth
