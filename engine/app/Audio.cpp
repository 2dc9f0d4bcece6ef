/*
 * Mixes short mono sounds through a fixed set of voices. Play puts a sound's index in a voice, and
 * Mix, called from SDL's audio thread through Callback, adds that voice's samples to the output
 * and frees it at the end. The sound list and the voices are shared with that thread, so changes
 * to them are made between Lock and Unlock.
 */
#include "engine/app/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Engine {

Audio::~Audio() {
  // Closing the device ends the callbacks before the sounds and voices they read are destroyed.
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Audio& Audio::Of(const Component& component) {
  return component.RequireRuntime().Service<Audio>();
}

Audio& Audio::Of(Runtime& runtime) {
  return runtime.Service<Audio>();
}

bool Audio::OpenDevice(std::string* error) {
  if (_device != 0) {
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: a teleport is heard on its frame
  want.callback = &Audio::Callback;
  want.userdata = this;
  // With no obtained spec asked for, SDL converts to the device's own format, so Callback can
  // count on mono floats.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (_device == 0) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; without this call the callback would not run.
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

// The first match wins: a second sound added under the same name can be reached only by its id.
Audio::SoundId Audio::Find(std::string_view name) const {
  for (std::size_t i = 0; i < _sounds.size(); ++i) {
    if (_sounds[i].name == name) {
      return static_cast<SoundId>(i);
    }
  }
  return NoSound;
}

Audio::SoundId Audio::Add(std::string name, std::vector<float> samples) {
  Lock();  // the callback reads the list
  _sounds.push_back(Sound{std::move(name), std::move(samples), 0});
  Unlock();
  return static_cast<SoundId>(_sounds.size() - 1);
}

int Audio::Play(SoundId sound, float volume) {
  if (_muted || sound < 0 || sound >= static_cast<SoundId>(_sounds.size())) {
    return -1;
  }
  ++_sounds[static_cast<std::size_t>(sound)].plays;
  Lock();
  // The first free voice ends the search. If all are busy, the lowest start number loses its
  // place: with starts 9 to 16 playing, the voice holding 9 is taken over.
  int chosen = 0;
  for (int i = 0; i < VoiceCount; ++i) {
    const Voice& v = _voices[static_cast<std::size_t>(i)];
    if (v.sound == NoSound) {
      chosen = i;
      break;
    }
    if (v.started < _voices[static_cast<std::size_t>(chosen)].started) {
      chosen = i;
    }
  }
  _voices[static_cast<std::size_t>(chosen)] = Voice{sound, 0, volume, ++_starts};
  Unlock();
  return chosen;
}

void Audio::Stop(int voice, SoundId sound) {
  if (voice < 0 || voice >= VoiceCount) {
    return;
  }
  Lock();
  Voice& v = _voices[static_cast<std::size_t>(voice)];
  // The voice may have been given to another sound since Play returned it; an old number must not
  // silence the newcomer.
  if (v.sound == sound) {
    v.sound = NoSound;
  }
  Unlock();
}

void Audio::SetMuted(bool muted) {
  Lock();
  _muted = muted;
  if (muted) {
    for (Voice& v : _voices) {
      v.sound = NoSound;
    }
  }
  Unlock();
}

std::uint64_t Audio::playCount(SoundId sound) const {
  return sound >= 0 && sound < static_cast<SoundId>(_sounds.size()) ? _sounds[static_cast<std::size_t>(sound)].plays
                                                                    : 0;
}

void Audio::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : _voices) {
    if (v.sound == NoSound) {
      continue;
    }
    const std::vector<float>& samples = _sounds[static_cast<std::size_t>(v.sound)].samples;
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 samples, position 900
    // and 512 frames, n is 100; the rest of the buffer gets nothing from this voice.
    const std::size_t n =
        std::min(samples.size() - std::min(v.position, samples.size()), static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < n; ++i) {
      out[i] += samples[v.position + i] * v.volume;
    }
    v.position += n;
    if (v.position >= samples.size()) {
      v.sound = NoSound;
    }
  }
  for (int i = 0; i < frames; ++i) {
    out[i] = std::clamp(out[i], -1.0f, 1.0f);  // a few loud voices at once clip rather than wrap
  }
}

void Audio::Callback(void* self, unsigned char* stream, int bytes) {
  static_cast<Audio*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void Audio::Lock() {
  // Without a device there is no callback thread to keep out.
  if (_device != 0) {
    SDL_LockAudioDevice(_device);
  }
}

void Audio::Unlock() {
  if (_device != 0) {
    SDL_UnlockAudioDevice(_device);
  }
}

}  // namespace Engine
