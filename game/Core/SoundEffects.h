#pragma once
#include <cstdint>

#include "engine/app/Audio.h"
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// The game's sounds, played as the game goes: a rising tone while a charge is held, the teleport, the shatter of the
// blocks it went through, a coin, losing and winning. M mutes and unmutes. The sounds are made once for the run, the
// first time a level sets this up.
class SoundEffects : public Engine::Behaviour {
 public:
  // 0..1, for every sound. Authored.
  float volume = 0.6f;

  // The sound kept under each name (see the .cpp for how each is made).
  static constexpr const char* Charge = "charge";
  static constexpr const char* Teleport = "teleport";
  static constexpr const char* Shatter = "shatter";
  static constexpr const char* Coin = "coin";
  static constexpr const char* Lose = "lose";
  static constexpr const char* Win = "win";

  void ChargeStarted();
  void Released();
  void Teleported();
  void Penetrated(Engine::SceneObject& obstacle);
  void ResourceChanged();
  void Lost();

  static void Describe(Engine::Fields<SoundEffects>& f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Play(Engine::Audio::SoundId sound);

  Engine::Audio::SoundId _charge = Engine::Audio::NoSound;
  Engine::Audio::SoundId _teleport = Engine::Audio::NoSound;
  Engine::Audio::SoundId _shatter = Engine::Audio::NoSound;
  Engine::Audio::SoundId _coin = Engine::Audio::NoSound;
  Engine::Audio::SoundId _lose = Engine::Audio::NoSound;
  Engine::Audio::SoundId _win = Engine::Audio::NoSound;
  int _chargeVoice = -1;
  int _coins = 0;
  // One shatter per teleport, however many blocks it breaks.
  bool _shatteredThisFrame = false;
  bool _winShown = false;
};

}  // namespace Ostwick::Core
