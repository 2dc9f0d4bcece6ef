#pragma once
#include <vector>

namespace Engine::Synth {

// Short sounds made from scratch at Audio::SampleRate, mono, -1..1, each ending in silence (no click).

// A tone gliding from `fromHz` to `toHz` over `seconds`, its loudness rising in `attack` seconds and falling over the
// last `release` seconds. `square` mixes in a square wave (0: pure sine, 1: all square) for a brighter sound.
std::vector<float> Glide(float fromHz, float toHz, float seconds, float attack, float release, float square = 0.0f);
// Noise that dies away over `seconds`, low-passed by `smoothing` (0: white, towards 1: duller).
std::vector<float> NoiseBurst(float seconds, float smoothing, unsigned seed);
// The tones one after another, each `seconds` long.
std::vector<float> Arpeggio(const std::vector<float>& hz, float seconds, float square = 0.0f);
// `a` and `b` mixed from the start, scaled so that the mix stays within -1..1.
std::vector<float> Mixed(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace Engine::Synth
