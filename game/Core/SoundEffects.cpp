/*
 * Plays the game's sound effects in answer to events from the teleport, penetration, resource and
 * result parts. Creation prepares the sounds, the start subscribes the handlers, and destruction
 * removes them again. Most handlers play one sound, while the charge tone is a held voice that
 * must be stopped. The frame step covers what has no event here: the mute key and the win panel.
 */
#include "game/Core/SoundEffects.h"

#include "engine/app/Synth.h"
#include "engine/assets/Fields.h"
#include "engine/input/Input.h"
#include "game/Core/ResourceManager.h"
#include "game/Core/UIManager.h"
#include "game/ResultControl/ResultController.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"
#include "game/TeleportSystem/Teleportation/TeleportType.h"

namespace Ostwick::Core {

using Engine::Audio;
using TeleportSystem::Penetration::StandardPenetration;
using TeleportSystem::Teleportation::TeleportManager;
using TeleportSystem::Teleportation::TeleportType;

namespace {

// Looks the sound up by name first and synthesizes it only when the audio does not hold it yet, so
// a second SoundEffects reuses it. `make` is a plain function pointer, so the lambdas passed in
// cannot capture.
Audio::SoundId Made(Audio& audio, const char* name, std::vector<float> (*make)()) {
  const Audio::SoundId found = audio.Find(name);
  return found != Audio::NoSound ? found : audio.Add(name, make());
}

// The TeleportType sits on the manager's own object. A missing manager and a missing component
// both give null, so callers need one check.
TeleportType* TeleportOf(TeleportManager* manager) {
  return manager != nullptr ? manager->sceneObject().GetComponent<TeleportType>() : nullptr;
}

}  // namespace

void SoundEffects::Describe(Engine::Fields<SoundEffects>& f) {
  f.Add("volume", &SoundEffects::volume);
}

void SoundEffects::OnCreate() {
  namespace S = Engine::Synth;
  Audio& audio = Audio::Of(*this);
  // As long as the longest charge with its overload: the tone keeps rising while the finger stays down.
  _charge = Made(audio, Charge, [] { return S::Glide(180.0f, 720.0f, 2.0f, 0.05f, 0.05f, 0.15f); });
  _teleport = Made(audio, Teleport, [] {
    return S::Mixed(S::Glide(1400.0f, 300.0f, 0.18f, 0.003f, 0.1f, 0.3f), S::NoiseBurst(0.12f, 0.3f, 7));
  });
  _shatter = Made(audio, Shatter, [] {
    return S::Mixed(S::NoiseBurst(0.45f, 0.55f, 11), S::Glide(160.0f, 60.0f, 0.25f, 0.002f, 0.2f, 0.5f));
  });
  _coin = Made(audio, Coin, [] { return S::Arpeggio({988.0f, 1319.0f}, 0.07f, 0.4f); });
  _lose = Made(audio, Lose, [] { return S::Glide(440.0f, 110.0f, 0.7f, 0.01f, 0.3f, 0.4f); });
  _win = Made(audio, Win, [] { return S::Arpeggio({523.0f, 659.0f, 784.0f, 1047.0f}, 0.12f, 0.3f); });
}

// Each source is optional: a scene without one simply lacks its sounds.
void SoundEffects::OnStart() {
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Subscribe<&SoundEffects::ChargeStarted>(this);
    manager->OnRelease.Subscribe<&SoundEffects::Released>(this);
  }
  if (TeleportType* teleport = TeleportOf(TeleportManager::I.Get())) {
    teleport->OnAfterTeleported.Subscribe<&SoundEffects::Teleported>(this);
  }
  if (StandardPenetration* penetration = StandardPenetration::I.Get()) {
    penetration->OnPenetratingObstacle.Subscribe<&SoundEffects::Penetrated>(this);
  }
  if (ResourceManager* resources = ResourceManager::I.Get()) {
    // The count is taken before subscribing, so coins already held do not sound as newly
    // collected.
    _coins = resources->Resource();
    resources->OnResourceChange.Subscribe<&SoundEffects::ResourceChanged>(this);
  }
  if (ResultControl::ResultController* result = ResultControl::ResultController::I.Get()) {
    result->OnLosingGame.Subscribe<&SoundEffects::Lost>(this);
  }
}

// Mirrors OnStart: every subscription made there is removed here, and a new one needs its pair.
// The sources are looked up again, since any of them may be gone by now.
void SoundEffects::OnDestroy() {
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Unsubscribe<&SoundEffects::ChargeStarted>(this);
    manager->OnRelease.Unsubscribe<&SoundEffects::Released>(this);
  }
  if (TeleportType* teleport = TeleportOf(TeleportManager::I.Get())) {
    teleport->OnAfterTeleported.Unsubscribe<&SoundEffects::Teleported>(this);
  }
  if (StandardPenetration* penetration = StandardPenetration::I.Get()) {
    penetration->OnPenetratingObstacle.Unsubscribe<&SoundEffects::Penetrated>(this);
  }
  if (ResourceManager* resources = ResourceManager::I.Get()) {
    resources->OnResourceChange.Unsubscribe<&SoundEffects::ResourceChanged>(this);
  }
  if (ResultControl::ResultController* result = ResultControl::ResultController::I.Get()) {
    result->OnLosingGame.Unsubscribe<&SoundEffects::Lost>(this);
  }
  // Stops a charge tone still held, which no handler of this object could end afterwards.
  Released();
}

void SoundEffects::OnFrame() {
  Audio& audio = Audio::Of(*this);
  if (Engine::Input::Of(*this).GetKeyDown(Engine::Key::M)) {
    audio.SetMuted(!audio.muted());
  }
  // Opens the next frame's allowance of one shatter sound.
  _shatteredThisFrame = false;
  // The win has no event of its own: its panel showing is the win.
  const UIManager* ui = UIManager::I.Get();
  const Engine::SceneObject* panel = ui != nullptr ? ui->Win.Get() : nullptr;
  // Looks at the parents too, so a panel that is active under a hidden parent does not count as
  // shown.
  const bool shown = panel != nullptr && panel->activeInHierarchy();
  // Plays only on the change from hidden to shown; without _winShown the sound would start again
  // each frame the panel stays up.
  if (shown && !_winShown) {
    Play(_win);
  }
  _winShown = shown;
}

void SoundEffects::Play(Audio::SoundId sound) {
  Audio::Of(*this).Play(sound, volume);
}

void SoundEffects::ChargeStarted() {
  // Ends an earlier tone first, because _chargeVoice can hold only one voice and the old one would
  // be lost.
  Released();
  // Quieter than the other effects: a volume of 0.5 gives 0.35. The voice is kept so that Released
  // can stop it.
  _chargeVoice = Audio::Of(*this).Play(_charge, volume * 0.7f);
}

// Also called by ChargeStarted, Lost and OnDestroy, so it may run with no charge in progress; -1
// then stands for no voice.
void SoundEffects::Released() {
  Audio::Of(*this).Stop(_chargeVoice, _charge);
  _chargeVoice = -1;
}

void SoundEffects::Teleported() {
  Play(_teleport);
}

void SoundEffects::Penetrated(Engine::SceneObject&) {
  // Passing three obstacles between two frame steps gives one shatter sound rather than three
  // stacked on each other.
  if (!_shatteredThisFrame) {
    _shatteredThisFrame = true;
    Play(_shatter);
  }
}

void SoundEffects::ResourceChanged() {
  const int coins = ResourceManager::I->Resource();
  // The event also comes for equal or lower values: going from 3 to 4 plays, while 4 to 4 or 4 to
  // 0 stays silent.
  if (coins > _coins) {
    Play(_coin);
  }
  // Updated after a drop too, so that going from 0 to 1 after a reset sounds again.
  _coins = coins;
}

void SoundEffects::Lost() {
  // A loss can come in the middle of a charge, so the tone is ended before the losing sound.
  Released();
  Play(_lose);
}

}  // namespace Ostwick::Core
