/*
 * Keeps a two-point line between the player and the landing point, driven by the three events of
 * PreviewManager. OnStart subscribes the handlers only after it has found the renderer, the player
 * and the manager, so the handlers use their references without testing them. The charge start
 * shows the line, each charge event moves both ends, and the release hides it.
 */
#include "game/TeleportSystem/Previews/PreviewLine.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/Player/PlayerController.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"

namespace Ostwick::TeleportSystem::Previews {

void PreviewLine::Describe(Engine::Fields<PreviewLine>& f) {
  f.Add("widthMultiplier", &PreviewLine::widthMultiplier).Add("yPosition", &PreviewLine::yPosition);
}

void PreviewLine::OnStart() {
  const Player::PlayerController* controller = Player::PlayerController::I.Get();
  if (controller != nullptr && controller->player) {
    _playerTransform = &controller->player->node();
  }
  _lineRenderer = sceneObject().GetComponent<Engine::LineRenderer>();
  if (!_lineRenderer) {
    Core::ConfigurationError::Report(*this, "no LineRenderer on the object; no line shows the teleport");
    return;
  }
  if (!_playerTransform) {
    Core::ConfigurationError::Report(*this, "no PlayerController in the scene; no line shows the teleport");
    return;
  }
  _lineRenderer->widthMultiplier = widthMultiplier;
  // AdjustLine writes the points 0 and 1, so the renderer needs exactly two.
  if (_lineRenderer->positionCount() != 2) {
    _lineRenderer->SetPositionCount(2);
  }
  // Hidden until the first charge, whatever the renderer was authored with.
  _lineRenderer->SetEnabled(false);
  PreviewManager* previews = PreviewManager::I.Get();
  if (previews == nullptr) {
    Core::ConfigurationError::Report(*this, "no PreviewManager in the scene; no line shows the teleport");
    return;
  }
  previews->OnPreviewChargeStart.Subscribe<&PreviewLine::ActivateLineRenderer>(this);
  previews->OnPreviewCharge.Subscribe<&PreviewLine::AdjustLine>(this);
  previews->OnPreviewRelease.Subscribe<&PreviewLine::DeactivateLineRenderer>(this);
  _subscribed = true;
}

void PreviewLine::OnDestroy() {
  PreviewManager* previews = PreviewManager::I.Get();
  // OnStart can return before it subscribes, and the manager can be gone before this component.
  if (!_subscribed || previews == nullptr) {
    return;
  }
  previews->OnPreviewChargeStart.Unsubscribe<&PreviewLine::ActivateLineRenderer>(this);
  previews->OnPreviewCharge.Unsubscribe<&PreviewLine::AdjustLine>(this);
  previews->OnPreviewRelease.Unsubscribe<&PreviewLine::DeactivateLineRenderer>(this);
}

// Until the first charge frame the line is a single point at the player.
void PreviewLine::ActivateLineRenderer() {
  _lineRenderer->SetEnabled(true);
  // Passing the player's own position puts both ends on one spot, which also replaces the ends
  // left from the previous charge.
  AdjustLine(_playerTransform->position());
}

void PreviewLine::AdjustLine(Engine::Vec3 teleportPosition) {
  // Read anew on each call, so the line follows a moving player. With yPosition 0.1, a player at
  // (1, 2, 3) and a landing at (4, 0, 7) give the ends (1, 0.1, 3) and (4, 0.1, 7).
  const Engine::Vec3 p = _playerTransform->position();
  _lineRenderer->SetPosition(0, {p.x, yPosition, p.z});
  _lineRenderer->SetPosition(1, {teleportPosition.x, yPosition, teleportPosition.z});
}

void PreviewLine::DeactivateLineRenderer() {
  _lineRenderer->SetEnabled(false);
}

}  // namespace Ostwick::TeleportSystem::Previews
