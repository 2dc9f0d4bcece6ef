/*
 * Checks which mesh renderers a render queue draws, how it groups them into batches and in what
 * order their instances come. The fixture adds renderers to a runtime, builds the queue for a
 * fixed eye point and reads back the batches and instance data, where a translation sits in the
 * last column of the matrix rows. Later tests turn to the materials themselves: private copies,
 * sharing between instantiated objects and unknown colour properties. Since several tests build
 * more than once, they also rely on a build replacing the results of the one before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

namespace {

using namespace Engine;

class RenderQueueFixture : public ::testing::Test {
 protected:
  MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, Vec3 at, std::shared_ptr<Material> m) {
    SceneObject& o = runtime.CreateObject("Shape");
    o.node().SetPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials.push_back(std::move(m));
    return r;
  }
  // The view matrix is the inverse of the eye's own transform, without rotation, so the view runs
  // along +z. The frustum is square, 60 degrees wide, and reaches from 0.3 to 100 units in front
  // of the eye.
  void Build(RenderQueue::Pass pass = RenderQueue::Pass::Camera) {
    const Mat4 view = Mat4::TRS(eye, Quat::Identity(), Vec3::One()).Inverse();
    queue.Build(&runtime, Mat4::Perspective(60, 1, 0.3f, 100) * view, eye, pass);
  }

  Runtime runtime;
  RenderQueue queue;
  // Ten units back, so shapes placed around z = 0 are in view while one at z = -20 is behind the
  // eye.
  Vec3 eye{0, 0, -10};
};

// The 50 cubes are lit and the 50 spheres are not, and no two share a material, yet 100 instances
// must fit in two batches. The farthest sphere, at z = 49, is 59 units from the eye and so still
// within the far plane.
TEST_F(RenderQueueFixture, OneDrawPerMeshWhateverTheMaterials) {
  for (int i = 0; i < 50; ++i) {
    const int row = i / 5;
    Add(Mesh::Cube(), {static_cast<float>(i % 5) - 2, 0, static_cast<float>(row)}, std::make_shared<Material>());
    Add(Mesh::Sphere(), {0, 1, static_cast<float>(i)}, std::make_shared<Material>(ColorRGBA::Red(), false));
  }
  Build();
  ASSERT_EQ(queue.batches().size(), 2u);
  EXPECT_EQ(queue.batches()[0].count + queue.batches()[1].count, 100u);
  EXPECT_EQ(queue.instances().size(), 100u);
}

// Pooled debris comes and goes by the thousand: disabled renderers leave the drawn set at once, and the ones left
// (and those enabled again, last) keep the order they were enabled in, which the draws follow.
TEST_F(RenderQueueFixture, RenderersComingAndGoingKeepTheirEnablingOrder) {
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 8; ++i) {
    cubes.push_back(&Add(Mesh::Cube(), {0, 0, static_cast<float>(i)}, std::make_shared<Material>()));
  }
  // The cubes differ only in z, so the z translation in row2[3] tells which cube was drawn and in
  // what position.
  const auto drawnDepths = [&] {
    Build();
    std::vector<float> z;
    for (const InstanceData& d : queue.instances()) {
      z.push_back(d.row2[3]);
    }
    return z;
  };
  for (const int i : {1, 2, 4, 5, 6}) {
    cubes[static_cast<std::size_t>(i)]->SetEnabled(false);
  }
  EXPECT_EQ(drawnDepths(), (std::vector<float>{0, 3, 7}));
  // Re-enabled cubes go to the end: 0, 3, 7 becomes 0, 3, 7, 5, 1, and switching off the object of
  // cube 7 leaves 0, 3, 5, 1.
  cubes[5]->SetEnabled(true);
  cubes[1]->sceneObject().SetActive(true);  // already active: no change
  cubes[1]->SetEnabled(true);
  cubes[7]->sceneObject().SetActive(false);
  EXPECT_EQ(drawnDepths(), (std::vector<float>{0, 3, 5, 1}));
  // The tick comes before the next build, so the check holds whether the object goes at once or at
  // the end of a frame.
  runtime.Destroy(cubes[0]->sceneObject());
  runtime.Tick(0.02f);
  EXPECT_EQ(drawnDepths(), (std::vector<float>{3, 5, 1}));
}

TEST_F(RenderQueueFixture, InstancesCarryColourAndFlags) {
  auto m = std::make_shared<Material>(ColorRGBA{0.1f, 0.2f, 0.3f, 0.4f}, false);
  m->emissionColor = {0.5f, 0.6f, 0.7f, 1};
  Add(Mesh::Cube(), {1, 2, 3}, m).receiveShadows = false;
  Add(Mesh::Cube(), {0, 0, 0}, std::make_shared<Material>());
  Build();
  ASSERT_EQ(queue.instances().size(), 2u);
  // Both cubes are opaque and share a mesh, so they stay in the order they were added and index 0
  // is the cube with the custom material.
  const InstanceData& a = queue.instances()[0];
  EXPECT_FLOAT_EQ(a.color[2], 0.3f);
  EXPECT_FLOAT_EQ(a.extra[1], 0.6f);
  EXPECT_FLOAT_EQ(a.extra[3], 0.0f);  // unlit, no shadows
  EXPECT_FLOAT_EQ(a.row1[3], 2.0f);   // the model matrix' translation
  // The last extra value packs the lit and receive-shadows flags: 0 with both off, 3 with both on
  // as here by default.
  EXPECT_FLOAT_EQ(queue.instances()[1].extra[3], 3.0f);
}

TEST_F(RenderQueueFixture, TransparentInstancesComeAfterOpaqueOnesFarthestFirst) {
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  // Seen from z = -10 these are 12, 19 and 15 units away, so the expected order is 9, 5, 2, which
  // is neither the order of adding nor its reverse.
  for (const float z : {2.0f, 9.0f, 5.0f}) {
    Add(Mesh::Cube(), {0, 0, z}, glass);
  }
  // Added last and farther away than the glass, so neither adding order nor distance could put it
  // first; being opaque must.
  Add(Mesh::Cube(), {0, 0, 20}, std::make_shared<Material>());
  Build();
  ASSERT_EQ(queue.batches().size(), 2u);
  EXPECT_FALSE(queue.batches()[0].transparent);
  EXPECT_TRUE(queue.batches()[1].transparent);
  const auto& inst = queue.instances();
  EXPECT_FLOAT_EQ(inst[1].row2[3], 9.0f);
  EXPECT_FLOAT_EQ(inst[2].row2[3], 5.0f);
  EXPECT_FLOAT_EQ(inst[3].row2[3], 2.0f);
}

// The order a full sort gives, whichever way the queue gets there: a handful of groups (grouped in place), or more
// than it groups in place (renderers with instancing off are groups of their own).
TEST_F(RenderQueueFixture, DrawOrderHoldsForFewAndManyGroups) {
  for (const int ownDraws : {0, 100}) {
    SCOPED_TRACE(ownDraws);
    // Loading an empty scene clears the renderers of the previous round, which would otherwise be
    // counted again.
    runtime.LoadSceneNow([](Runtime&) {});
    // Placed by i % 3, i % 2 and i % 7, so that the same spot comes back every 42 renderers; the red channel tells
    // the order they were made in.
    constexpr int Glass = 300;
    for (int i = 0; i < Glass; ++i) {
      // Red rises with i, from 0 to 299/300, so comparing two reds tells which renderer was made
      // first.
      auto glass = std::make_shared<Material>(ColorRGBA{static_cast<float>(i) / Glass, 1, 1, 0.8f});
      glass->transparent = true;
      Add(Mesh::Cube(), {static_cast<float>(i % 3) - 1.0f, static_cast<float>(i % 2), static_cast<float>(i % 7)},
          glass);
    }
    Add(Mesh::Cube(), {0, 0, 3}, std::make_shared<Material>());
    auto single = std::make_shared<Material>();
    single->enableInstancing = false;
    for (int i = 0; i < ownDraws; ++i) {
      Add(Mesh::Sphere(), {0, -1, static_cast<float>(i % 10)}, single);
    }
    Build();
    const auto& batches = queue.batches();
    // One batch for the opaque cube, one for the glass cubes and one for each sphere, so 2 in the
    // first round and 102 in the second.
    ASSERT_EQ(batches.size(), static_cast<std::size_t>(ownDraws) + 2);
    const DrawBatch& transparent = batches.back();
    ASSERT_TRUE(transparent.transparent);
    ASSERT_EQ(transparent.count, static_cast<std::uint32_t>(Glass));
    const auto& inst = queue.instances();
    // Squared distance sorts the same as distance. The coordinates are small whole numbers, so
    // equal distances compare exactly equal, also for the mirrored spots at x = -1 and x = 1.
    const auto depth = [&](const InstanceData& d) { return (Vec3{d.row0[3], d.row1[3], d.row2[3]} - eye).SqrLength(); };
    for (std::uint32_t i = transparent.first + 1; i < transparent.first + transparent.count; ++i) {
      // Farthest first; equal depths in the order they came.
      ASSERT_GE(depth(inst[i - 1]), depth(inst[i])) << i;
      if (depth(inst[i - 1]) == depth(inst[i])) {
        EXPECT_LT(inst[i - 1].color[0], inst[i].color[0]) << i;
      }
    }
    // Unblended, the shadow pass draws the transparent and the opaque cubes together.
    Build(RenderQueue::Pass::Shadow);
    // With 100 spheres that makes 101 batches and 401 instances, the 301 cubes sharing one batch.
    EXPECT_EQ(queue.batches().size(), static_cast<std::size_t>(ownDraws) + 1);
    EXPECT_EQ(queue.instances().size(), static_cast<std::size_t>(Glass + 1 + ownDraws));
  }
}

TEST_F(RenderQueueFixture, CullsWhatTheCameraCannotSeeAndWhatIsNotDrawn) {
  Add(Mesh::Cube(), {0, 0, 0}, std::make_shared<Material>());
  Add(Mesh::Cube(), {0, 0, -20}, std::make_shared<Material>());  // behind the camera
  // Ten units in front of the eye the view reaches about 5.8 units to each side, so x = 60 is far
  // outside.
  Add(Mesh::Cube(), {60, 0, 0}, std::make_shared<Material>());   // far to the side
  Add(Mesh::Cube(), {0, 0, 1}, std::make_shared<Material>()).SetEnabled(false);
  Add(Mesh::Cube(), {0, 0, 2}, std::make_shared<Material>()).sceneObject().SetActive(false);
  Add(Mesh::Cube(), {0, 0, 3}, nullptr);
  Build();
  EXPECT_EQ(queue.instances().size(), 1u);
  // Just the two cubes outside the view count as culled. The disabled one, the inactive one and
  // the one with a null material are left out without being counted.
  EXPECT_EQ(queue.culledCount(), 2);
}

TEST_F(RenderQueueFixture, ShadowPassKeepsCastersOnly) {
  Add(Mesh::Cube(), {0, 0, 0}, std::make_shared<Material>());
  Add(Mesh::Cube(), {1, 0, 0}, std::make_shared<Material>()).castShadows = false;
  // At alpha 0.3 this cube must cast no shadow, although transparent cubes at alpha 0.8 do in the
  // draw order test above.
  auto faded = std::make_shared<Material>(ColorRGBA{1, 1, 1, 0.3f});
  faded->transparent = true;
  Add(Mesh::Cube(), {2, 0, 0}, faded);
  Build(RenderQueue::Pass::Shadow);
  EXPECT_EQ(queue.instances().size(), 1u);
}

TEST_F(RenderQueueFixture, OwnMaterialCopyChangesOneRendererOnly) {
  auto shared = std::make_shared<Material>(ColorRGBA::White());
  MeshRenderer& a = Add(Mesh::Cube(), {0, 0, 0}, shared);
  MeshRenderer& b = Add(Mesh::Cube(), {1, 0, 0}, shared);
  // Asking for material() gives this renderer a private copy, so the red reaches neither the
  // shared material nor the other renderer.
  a.material().SetColor("_Color", ColorRGBA::Red());
  EXPECT_EQ(a.material().GetColor("_Color"), ColorRGBA::Red());
  EXPECT_EQ(shared->color, ColorRGBA::White());
  EXPECT_EQ(b.sharedMaterial(), shared.get());
  // Asking again gives the same copy; a newly assigned shared material gets a new copy.
  Material* first = &a.material();
  EXPECT_EQ(&a.material(), first);
  // Assigning the same shared material again still discards the private copy, so the next one
  // starts out white instead of red.
  a.SetSharedMaterial(shared);
  EXPECT_NE(&a.material(), first);
  EXPECT_EQ(a.material().color, ColorRGBA::White());
}

TEST_F(RenderQueueFixture, CopiesOfATemplateShareMaterialsUntilOneAsksForItsOwn) {
  auto shared = std::make_shared<Material>(ColorRGBA::White());
  MeshRenderer& original = Add(Mesh::Cube(), {0, 0, 0}, shared);
  // This first gives the original a private blue material, and that one, not the white one, is
  // what the instantiated object then shares.
  original.material().color = ColorRGBA::Blue();
  SceneObject& copy = runtime.Instantiate(original.sceneObject(), {3, 0, 0}, Quat::Identity());
  auto* r = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh, Mesh::Cube());
  EXPECT_EQ(r->sharedMaterial(), original.sharedMaterial());
  r->material().color = ColorRGBA::Green();
  EXPECT_EQ(original.material().color, ColorRGBA::Blue());
}

TEST(Material, UnknownColourPropertyIsLoggedWithTheMaterialName) {
  // Must exist before SetColor runs so that it can catch the message.
  LogRecorder log;
  Material m;
  m.SetName("Debris");
  m.SetColor("_Tint", ColorRGBA::Red());
  EXPECT_EQ(m.color, ColorRGBA::White());
  EXPECT_TRUE(log.Contains("'Debris'"));
  EXPECT_TRUE(log.Contains("'_Tint'"));
}

}  // namespace
