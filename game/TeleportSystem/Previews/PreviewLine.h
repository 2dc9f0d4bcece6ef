#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/render/LineRenderer.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Previews {

// A flat line on the ground from the player to the landing point, shown from the charge start to the release, drawn
// by the line renderer on its own object.
class PreviewLine : public Engine::Behaviour {
 public:
  float widthMultiplier = 1.0f;
  // The height of both ends, whatever the heights of the player and of the landing point.
  float yPosition = 0.0f;

  void ActivateLineRenderer();
  void AdjustLine(Engine::Vec3 teleportPosition);
  void DeactivateLineRenderer();

  static void Describe(Engine::Fields<PreviewLine>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::SceneNode> _playerTransform;
  Engine::Ref<Engine::LineRenderer> _lineRenderer;
  bool _subscribed = false;
};

}  // namespace Ostwick::TeleportSystem::Previews
