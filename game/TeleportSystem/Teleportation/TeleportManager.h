#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/Core/InputManager.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "game/TeleportSystem/Teleportation/ICanCharge.h"
#include "game/TeleportSystem/Teleportation/ICanTeleport.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"
#include "game/TeleportSystem/Teleportation/ITeleportFail.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// The charge cycle: touch-down starts a charge, every held frame advances it in real time (up to the full charge,
// then into the overload) and shows where it would land, lifting teleports or fails, then the charge is cleared.
// Everything beyond the charge times is asked of the rule and provider components on the manager's own object.
class TeleportManager : public Core::Utilities::Singleton<TeleportManager> {
 public:
  using ChargeHandler = Engine::Delegate<void()>;
  using ChargeHandlerWithEnergy = Engine::Delegate<void(float)>;

  // Seconds of real time.
  float thresholdEnergyTime = 0.2f;
  float maxEnergyTime = 1.0f;
  float maxOverloadedEnergyTime = 1.0f;
  float currentEnergyTime = 0.0f;
  float currentOverloadedEnergyTime = 0.0f;

  Engine::Event<ChargeHandlerWithEnergy, TeleportManager> OnChargeStartWithEnergy{this, "OnChargeStartWithEnergy"};
  Engine::Event<ChargeHandlerWithEnergy, TeleportManager> OnChargeWithEnergy{this, "OnChargeWithEnergy"};
  Engine::Event<ChargeHandlerWithEnergy, TeleportManager> OnReleaseWithEnergy{this, "OnReleaseWithEnergy"};
  Engine::Event<ChargeHandler, TeleportManager> OnChargeStart{this, "OnChargeStart"};
  Engine::Event<ChargeHandler, TeleportManager> OnCharge{this, "OnCharge"};
  Engine::Event<ChargeHandler, TeleportManager> OnRelease{this, "OnRelease"};

  void ResetEnergy();
  // Ends a charge in progress without a teleport: the charge feedback ends as on a release. Once cancelled, the
  // rest of that touch is ignored.
  void CancelCharge();
  bool isCharging() const { return _isCharging; }

  static void Describe(Engine::Fields<TeleportManager>& f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // A charge cannot go on while the input is off (a loss, the level's end, a pause): it is cancelled.
  void OnFrame() override;

 private:
  struct TeleportValues {
    float energy = 0.0f;
    Engine::Vec3 teleportPosition;
    bool canTeleport = true;
  };

  void ChargeStart();
  void Charge();
  void Release();
  bool CanCharge() const;
  void AdvanceCharge(float realDelta);
  float ReadEnergy() const;
  TeleportValues ComputeTeleportValues() const;
  void ReportMissingCollaborators() const;

  Engine::Ref<Core::InputManager> _inputManager;
  Engine::Ref<Previews::PreviewManager> _previewManager;
  std::vector<Engine::Ref<ICanCharge>> _canCharge;
  std::vector<Engine::Ref<ICanTeleport>> _canTeleport;
  Engine::Ref<ITeleport> _teleport;
  Engine::Ref<ITeleportFail> _teleportFail;
  Engine::Ref<IGetEnergy> _getEnergy;
  bool _isCharging = false;
  bool _isCancelled = false;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
