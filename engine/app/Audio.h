#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Runtime;

// A runtime's sound: a few voices mixing short sounds made before play (Synth), into an SDL audio device once one is
// opened. Without a device (headless runs, tests) everything but the output works, so what was asked is still
// counted. Playing, stopping and muting allocate nothing.
class Audio {
 public:
  using SoundId = int;
  static constexpr SoundId NoSound = -1;
  static constexpr int SampleRate = 44100;
  static constexpr int VoiceCount = 8;

  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& Of(const Component& component);
  static Audio& Of(Runtime& runtime);

  // Opens the default output device (false with the reason in `error`); a muted or headless run never calls it.
  bool OpenDevice(std::string* error);
  bool deviceOpen() const { return _device != 0; }

  // The sound kept under `name`, or NoSound. Sounds outlive scenes: a level made again finds its sounds made.
  SoundId Find(std::string_view name) const;
  // Keeps `samples` (mono, SampleRate, -1..1) under `name` and returns its id; only before play.
  SoundId Add(std::string name, std::vector<float> samples);

  // Starts `sound` on a free voice (or the oldest one) and returns the voice, or -1 when muted or unknown.
  int Play(SoundId sound, float volume = 1.0f);
  // Stops the voice if it still plays `sound`.
  void Stop(int voice, SoundId sound);

  void SetMuted(bool muted);
  bool muted() const { return _muted; }
  // How many times `sound` was started (muted requests do not count).
  std::uint64_t playCount(SoundId sound) const;

  // Mixes `frames` mono samples into `out` and advances the voices; the device's callback calls it.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    SoundId sound = NoSound;
    std::size_t position = 0;
    float volume = 1.0f;
    std::uint64_t started = 0;
  };
  struct Sound {
    std::string name;
    std::vector<float> samples;
    std::uint64_t plays = 0;
  };

  static void Callback(void* self, unsigned char* stream, int bytes);
  void Lock();
  void Unlock();

  std::vector<Sound> _sounds;
  std::array<Voice, VoiceCount> _voices{};
  std::uint64_t _starts = 0;
  bool _muted = false;
  std::uint32_t _device = 0;  // an SDL_AudioDeviceID
};

}  // namespace Engine
