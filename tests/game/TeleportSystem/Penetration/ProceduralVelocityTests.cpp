/*
 * Throws loose pieces with ProceduralVelocity and follows them frame by frame. The first test pins
 * the speed by giving equal bounds, then watches the alpha fall to zero and the object disappear.
 * The second draws many pieces and checks that their speeds stay within the bounds. Frames last a
 * fixed 0.02 s, which turns life times into frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/TeleportSystem/Penetration/ProceduralVelocity.h"

namespace {

using namespace Engine;

// Loose pieces need a body and a renderer, nothing of the lane.
struct PieceScene {
  PieceScene() : world(runtime) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Tick(0.02f);
    }
  }
  // Declared before the world, which is built from it; members are initialized in this order and
  // destroyed in reverse.
  Runtime runtime;
  PhysicsWorld world;
};

// Holds Refs rather than plain pointers, so a test can ask whether the object still exists after
// its destruction.
struct Piece {
  Ref<SceneObject> object;
  Ref<RigidBody> rb;
  Ref<MeshRenderer> renderer;
};

Piece MakePiece(PieceScene& s, Vec3 minSpeed, Vec3 maxSpeed, float lifeTime,
                std::shared_ptr<Material> material = std::make_shared<Material>(ColorRGBA{0.2f, 0.4f, 0.6f, 1.0f})) {
  SceneObject& o = s.runtime.CreateObject("Piece");
  o.node().SetPosition({0, 30, 0});
  auto& rb = o.AddComponent<RigidBody>();
  // Without gravity the velocity read after a frame is still the one that was drawn.
  rb.SetUseGravity(false);
  auto& renderer = o.AddComponent<MeshRenderer>();
  renderer.SetSharedMaterial(std::move(material));
  auto& piece = o.AddComponent<Ostwick::TeleportSystem::Penetration::ProceduralVelocity>();
  piece.minSpeed = minSpeed;
  piece.maxSpeed = maxSpeed;
  piece.lifeTime = lifeTime;
  return {&o, &rb, &renderer};
}

TEST(ProceduralVelocity, ThrowsFadesLinearlyAndIsDestroyedTheFrameAfterItsAlphaReachesZero) {
  PieceScene s;
  auto shared = std::make_shared<Material>(ColorRGBA{0.2f, 0.4f, 0.6f, 1.0f});
  Piece piece = MakePiece(s, {1, 2, 3}, {1, 2, 3}, 1.0f, shared);
  s.Frames(1);
  EXPECT_EQ(piece.rb->velocity(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(piece.renderer->material().color.a, 0.98f, 1e-5f) << "the first step is in the start frame";
  // Together with the start frame this makes 25 steps of 0.02 s, half of the 1 s life time.
  s.Frames(24);
  const ColorRGBA halfway = piece.renderer->material().color;
  EXPECT_NEAR(halfway.a, 0.5f, 1e-4f);
  // Alpha is set to 1 on both sides so that only the colour channels are compared, and exactly:
  // the fade must not touch them.
  EXPECT_EQ((ColorRGBA{halfway.r, halfway.g, halfway.b, 1}), (ColorRGBA{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f) << "the material it shares is left alone";
  // The clock's steps add up to the life time give or take a rounding, so the frame count may be 50 or 51.
  int frames = 25;
  // The limit of 60 ends the loop if the alpha never reaches zero; the frame check below then
  // fails instead of the test hanging.
  while (piece.renderer->material().color.a > 0.0f && frames < 60) {
    s.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 50, 1);
  EXPECT_TRUE(piece.object) << "destroyed in the frame after its alpha reached 0";
  s.Frames(1);
  EXPECT_FALSE(piece.object);
}

TEST(ProceduralVelocity, DrawsEachAxisWithinItsBounds) {
  PieceScene s;
  std::vector<Piece> pieces;
  for (int i = 0; i < 20; ++i) {
    // Each axis has another kind of range: across zero, positive only, and a single value, which
    // must come out as exactly 0.
    pieces.push_back(MakePiece(s, {-1, 2, 0}, {1, 4, 0}, 5.0f));
  }
  s.Frames(1);
  for (const Piece& p : pieces) {
    const Vec3 v = p.rb->velocity();
    EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= 2 && v.y <= 4 && v.z == 0) << v.x << " " << v.y << " " << v.z;
  }
}

}  // namespace
