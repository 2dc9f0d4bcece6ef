/*
 * Runs the charge cycle from the touch events of the input manager. OnCreate gathers the rule and
 * provider components from the manager's own object, and OnStart subscribes to the touches, which
 * then drive ChargeStart, Charge and Release. Charge and Release share ComputeTeleportValues, so
 * the preview and the release are judged by the same laws. A charge ends in Release or
 * CancelCharge; both raise the release events first and clear the charge times afterwards.
 */
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::TeleportSystem::Teleportation {

namespace {

// The list is empty when the object has no such component. std::all_of is true for an empty list,
// so without rules charging and teleporting are both allowed.
template <class T>
std::vector<Engine::Ref<T>> AllOn(const Engine::SceneObject& object) {
  std::vector<Engine::Ref<T>> refs;
  for (T* found : object.GetComponents<T>()) {
    refs.emplace_back(found);
  }
  return refs;
}

}  // namespace

void TeleportManager::Describe(Engine::Fields<TeleportManager>& f) {
  f.Add("thresholdEnergyTime", &TeleportManager::thresholdEnergyTime)
      .Add("maxEnergyTime", &TeleportManager::maxEnergyTime)
      .Add("maxOverloadedEnergyTime", &TeleportManager::maxOverloadedEnergyTime)
      .State("currentEnergyTime", &TeleportManager::currentEnergyTime)
      .State("currentOverloadedEnergyTime", &TeleportManager::currentOverloadedEnergyTime)
      .State("isCharging", &TeleportManager::_isCharging);
}

void TeleportManager::OnCreate() {
  Singleton<TeleportManager>::OnCreate();
  const Engine::SceneObject& own = sceneObject();
  _teleport = own.GetComponent<ITeleport>();
  _canCharge = AllOn<ICanCharge>(own);
  _canTeleport = AllOn<ICanTeleport>(own);
  _teleportFail = own.GetComponent<ITeleportFail>();
  _getEnergy = own.GetComponent<IGetEnergy>();
}

void TeleportManager::OnStart() {
  ReportMissingCollaborators();
  _previewManager = Previews::PreviewManager::I;
  _inputManager = Core::InputManager::I;
  _inputManager->OnTouchDown.Subscribe<&TeleportManager::ChargeStart>(this);
  _inputManager->OnTouchSet.Subscribe<&TeleportManager::Charge>(this);
  _inputManager->OnTouchUp.Subscribe<&TeleportManager::Release>(this);
  _inputManager->OnTouchCancel.Subscribe<&TeleportManager::CancelCharge>(this);
}

void TeleportManager::OnDestroy() {
  // Taken from the singleton again; with no input manager left there is nothing to unsubscribe
  // from.
  _inputManager = Core::InputManager::I;
  if (!_inputManager) {
    return;
  }
  _inputManager->OnTouchDown.Unsubscribe<&TeleportManager::ChargeStart>(this);
  _inputManager->OnTouchSet.Unsubscribe<&TeleportManager::Charge>(this);
  _inputManager->OnTouchUp.Unsubscribe<&TeleportManager::Release>(this);
  _inputManager->OnTouchCancel.Unsubscribe<&TeleportManager::CancelCharge>(this);
}

void TeleportManager::OnFrame() {
  // CancelCharge clears _isCharging, so a charge is cancelled once, however long the input stays
  // off.
  if (_isCharging && _inputManager && !_inputManager->canGetInput) {
    CancelCharge();
  }
}

void TeleportManager::ReportMissingCollaborators() const {
  if (!_getEnergy) {
    Core::ConfigurationError::Report(*this, "no IGetEnergy on the object; the energy reads as 0");
  }
  if (!_teleport) {
    Core::ConfigurationError::Report(*this, "no ITeleport on the object; releases do not teleport");
  }
  if (!_teleportFail) {
    Core::ConfigurationError::Report(*this, "no ITeleportFail on the object; refused releases do nothing");
  }
}

// ChargeStart does not clear the times itself; it relies on this having run at the end of the
// charge before.
void TeleportManager::ResetEnergy() {
  currentEnergyTime = 0.0f;
  currentOverloadedEnergyTime = 0.0f;
}

void TeleportManager::ChargeStart() {
  _isCharging = true;
  // A new touch lifts the block that a cancel put on the rest of an earlier one.
  _isCancelled = false;
  const float energy = ReadEnergy();
  // Here the events come before the preview; Charge, Release and CancelCharge update the preview
  // first.
  OnChargeStartWithEnergy.Raise(energy);
  OnChargeStart.Raise();
  if (_previewManager) {
    _previewManager->PreviewOnChargeStart();
  }
}

void TeleportManager::Charge() {
  if (_isCancelled) {
    return;
  }
  // A refusing rule only stops the charge from growing; the preview and the charge events go on.
  if (CanCharge()) {
    // Unscaled time keeps slow motion from stretching the charge: at a time scale of 0.1, 0.2 real
    // seconds still add 0.2.
    AdvanceCharge(clock().unscaledDeltaTime());
  }
  const TeleportValues values = ComputeTeleportValues();
  if (_previewManager) {
    _previewManager->PreviewOnCharge(values.teleportPosition, values.canTeleport);
  }
  OnChargeWithEnergy.Raise(values.energy);
  OnCharge.Raise();
}

void TeleportManager::Release() {
  if (_isCancelled) {
    return;
  }
  // Cleared before the teleport and the events, so a handler that calls CancelCharge gets an
  // immediate return and not a second round of release events.
  _isCharging = false;
  // Computed once, so the teleport, the preview and the events all receive the same energy.
  const TeleportValues values = ComputeTeleportValues();
  if (values.canTeleport) {
    if (ITeleport* teleport = _teleport.Get()) {
      teleport->Teleport(values.energy);
    }
  } else if (ITeleportFail* fail = _teleportFail.Get()) {
    fail->TeleportFail();
  }
  if (_previewManager) {
    _previewManager->PreviewOnRelease(values.energy);
  }
  OnReleaseWithEnergy.Raise(values.energy);
  OnRelease.Raise();
  // Cleared last: MinimumEnergyLaw reads currentEnergyTime during the computation above, and the
  // release handlers can still see how long the charge was.
  ResetEnergy();
}

void TeleportManager::CancelCharge() {
  // After a finished release there is nothing to cancel, so no further release events are raised.
  if (!_isCharging) {
    return;
  }
  _isCharging = false;
  _isCancelled = true;
  const float energy = ReadEnergy();
  if (_previewManager) {
    _previewManager->PreviewOnRelease(energy);
  }
  OnReleaseWithEnergy.Raise(energy);
  OnRelease.Raise();
  ResetEnergy();
}

bool TeleportManager::CanCharge() const {
  return std::all_of(_canCharge.begin(), _canCharge.end(),
                     [](const Engine::Ref<ICanCharge>& rule) { return rule->CanCharge(); });
}

// The frame that fills the charge stops at the maximum; the overload starts growing only in the next one.
void TeleportManager::AdvanceCharge(float realDelta) {
  // At 0.9 s of a maximum of 1.0, a frame of 0.2 s gives 1.0 and the surplus 0.1 is dropped; the
  // next such frame puts 0.2 into the overload. With both at their maximum nothing changes.
  if (currentEnergyTime < maxEnergyTime) {
    currentEnergyTime = std::min(currentEnergyTime + realDelta, maxEnergyTime);
  } else if (currentOverloadedEnergyTime < maxOverloadedEnergyTime) {
    currentOverloadedEnergyTime = std::min(currentOverloadedEnergyTime + realDelta, maxOverloadedEnergyTime);
  }
}

float TeleportManager::ReadEnergy() const {
  IGetEnergy* provider = _getEnergy.Get();
  return provider != nullptr ? provider->GetCurrentEnergy() : 0.0f;
}

TeleportManager::TeleportValues TeleportManager::ComputeTeleportValues() const {
  TeleportValues values;
  values.energy = ReadEnergy();
  // Without a teleport the position keeps its default, and the laws below are asked about that
  // one.
  if (ITeleport* teleport = _teleport.Get()) {
    values.teleportPosition = teleport->GetTeleportPosition(values.energy);
  }
  // The laws come last because they judge the position and energy found above; one refusal is
  // enough.
  values.canTeleport =
      std::all_of(_canTeleport.begin(), _canTeleport.end(), [&values](const Engine::Ref<ICanTeleport>& law) {
        return law->CanTeleport(values.teleportPosition, values.energy);
      });
  return values;
}

}  // namespace Ostwick::TeleportSystem::Teleportation
