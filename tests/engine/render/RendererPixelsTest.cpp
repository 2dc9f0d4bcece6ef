/*
 * Renders small scenes and checks the resulting pixels and the renderer's draw statistics. A test
 * builds its scene through the kit, draws it, then samples the picture at projected world points
 * or counts the pixels that differ between two pictures. Unlit materials are used where an exact
 * colour is expected, lit ones where only brightness is compared. Tests that compare pictures keep
 * copies of them, because the kit reuses one image for its draws.
 */
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace {

using namespace Engine;
using RenderTests::RenderKit;

// Colours are written as red, green, blue, alpha, so this is 32, 64, 96 at full opacity.
constexpr ColorRGBA Clear = ColorRGBA::FromHex(0x204060ff);
constexpr ColorRGBA Red = ColorRGBA::FromHex(0xe03020ff);

TEST(RendererPixels, ClearColourFillsCornersAndNoCameraIsBlack) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  // Drawn before a camera exists, so the expected picture is plain black and not the clear colour.
  kit.Draw();
  EXPECT_EQ(kit.renderer->stats().drawCalls, 0);
  EXPECT_TRUE(kit.image.Near(0, 0, ColorRGBA::Black(), 0));

  kit.AddCamera({0, 0, -5}, {0, 0, 0}, Clear);
  const Image& image = kit.Draw();
  // All four corners are sampled so that a viewport smaller than the picture, or shifted in it,
  // would show.
  for (const auto& [x, y] : {std::pair{0, 0},
                             {RenderKit::Width - 1, 0},
                             {0, RenderKit::Height - 1},
                             {RenderKit::Width - 1, RenderKit::Height - 1}}) {
    EXPECT_TRUE(image.Near(x, y, Clear, 2)) << x << "," << y;
    EXPECT_EQ(image.At(x, y).a, 255);
  }
}

TEST(RendererPixels, UnlitCubeShowsItsColourAtItsProjectedCentre) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({1, 2, -6}, {0.5f, 0.2f, 0}, Clear);
  kit.AddShape(Mesh::Cube(), {0.5f, 0.2f, 0}, {1, 1, 1}, RenderKit::Unlit(Red));
  kit.Draw();
  // The camera is aimed at the cube's centre, so this point is covered by its front. Being unlit,
  // the colour arrives unchanged but for rounding.
  EXPECT_TRUE(kit.NearAt({0.5f, 0.2f, 0}, Red, 2));
  // Well outside the cube: the clear colour.
  EXPECT_TRUE(kit.NearAt({3.0f, 0.2f, 0}, Clear, 2));
}

TEST(RendererPixels, LitCubeFacingTheLightIsBrighterThanItsShadedSide) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  // The camera sees the cube's -z face and its +x face; the light shines along +z, onto the -z face only.
  kit.AddCamera({3, 0.5f, -4}, {0, 0, 0}, Clear);
  // Without shadows, the side can be darker only because of its angle to the light.
  kit.AddLight({0, 0, 0}).shadows = false;
  kit.AddShape(Mesh::Cube(), {0, 0, 0}, {1, 1, 1}, std::make_shared<Material>(Red));
  kit.Draw();
  // The unit cube reaches from -0.5 to 0.5, so these two points lie on its -z and +x faces, a
  // little off their middles.
  const Image::Pixel front = kit.PixelAt({-0.1f, 0, -0.5f});
  const Image::Pixel side = kit.PixelAt({0.5f, 0, 0.1f});
  EXPECT_GT(front.r, side.r + 40);
  // Still red: lighting changes brightness, not the hue.
  EXPECT_GT(front.r, front.g * 2);
  EXPECT_GT(side.r, side.b);
}

TEST(RendererPixels, ShadowFallsOnTheGroundBesideABlock) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 8, -6}, {0, 0, 0}, Clear);
  // Down at 45 degrees toward +x: the block's shadow lies on the ground to its right, where the camera sees it.
  kit.AddLight({45, 90, 0}).shadowStrength = 1.0f;
  kit.AddShape(Mesh::Plane(), {0, 0, 0}, {20, 1, 20}, std::make_shared<Material>(ColorRGBA::White()));
  kit.AddShape(Mesh::Cube(), {0, 1, 0}, {1.5f, 0.2f, 1.5f}, std::make_shared<Material>(Red));
  kit.Draw();
  // The light moves one unit along x for each unit it falls. The block spans x from -0.75 to 0.75
  // and y from 0.9 to 1.1, so its shadow covers the ground from x = 0.15 to 1.85. The other
  // sample, at -2.5, is clear of it.
  const Image::Pixel shadowed = kit.PixelAt({1.4f, 0, 0});
  const Image::Pixel lit = kit.PixelAt({-2.5f, 0, 0});
  EXPECT_GT(lit.r, shadowed.r + 60);
  EXPECT_GT(lit.g, shadowed.g + 40);
}

// Three cubes take one mesh draw with instancing and three without it, while the picture must be
// the same.
struct InstancingCase {
  bool instancing;
  int expectedMeshDraws;
};

class RendererInstancing : public ::testing::TestWithParam<InstancingCase> {};

TEST_P(RendererInstancing, InstancedAndSeparateCubesDrawTheSamePicture) {
  const InstancingCase c = GetParam();
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 0, -8}, {0, 0, 0}, Clear);
  const ColorRGBA colors[3] = {Red, ColorRGBA::FromHex(0x30c040ff), ColorRGBA::FromHex(0x3050e0ff)};
  for (int i = 0; i < 3; ++i) {
    auto material = RenderKit::Unlit(colors[i]);
    material->enableInstancing = c.instancing;
    // Puts the cubes at x = -2, 0 and 2, so that they do not overlap and the check below can
    // sample each at its own centre.
    kit.AddShape(Mesh::Cube(), {-2.0f + 2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}, material);
  }
  kit.Draw();
  EXPECT_EQ(kit.renderer->stats().meshBatches, c.expectedMeshDraws);
  EXPECT_EQ(kit.renderer->stats().meshInstances, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(kit.NearAt({-2.0f + 2.0f * static_cast<float>(i), 0, 0}, colors[i], 2)) << i;
  }
}

// The lambda supplies the test name suffixes, which have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Both, RendererInstancing, ::testing::Values(InstancingCase{true, 1}, InstancingCase{false, 3}),
                         [](const auto& p) { return p.param.instancing ? "Instanced" : "Separate"; });

TEST(RendererPixels, ThousandsOfCubesCostAHandfulOfDraws) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 0, -60}, {0, 0, 0}, Clear);
  for (int i = 0; i < 2000; ++i) {
    const int row = i / 50;
    // A grid of 50 columns and 40 rows, with x from -12.5 to 12 and y from -10 to 9.5. It has to
    // stay in view, since a culled cube would lower the instance count below 2000.
    const Vec3 at{0.5f * static_cast<float>(i % 50) - 12.5f, 0.5f * static_cast<float>(row) - 10.0f, 0};
    auto& r = kit.AddShape(Mesh::Cube(), at, {0.3f, 0.3f, 0.3f}, std::make_shared<Material>(Red));
    // Every cube with its own material copy, as fading debris has.
    r.material().color.g = static_cast<float>(i % 7) / 7.0f;
  }
  kit.Draw();
  EXPECT_EQ(kit.renderer->stats().meshBatches, 1);
  EXPECT_EQ(kit.renderer->stats().meshInstances, 2000);
}

TEST(RendererPixels, TransparentSurfaceBlendsOverWhatIsBehind) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 0, -5}, {0, 0, 0}, ColorRGBA::Black());
  // Half of white over black gives 0.5 in each colour channel, which is the grey expected below.
  auto glass = RenderKit::Unlit({1, 1, 1, 0.5f});
  glass->transparent = true;
  kit.AddShape(Mesh::Quad(), {0, 0, 0}, {2, 2, 1}, glass);
  kit.Draw();
  EXPECT_TRUE(kit.NearAt({0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST(RendererPixels, LineDrawsWhileEnabledOnly) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 0, -5}, {0, 0, 0}, Clear);
  SceneObject& o = kit.runtime.CreateObject("Line");
  auto& line = o.AddComponent<LineRenderer>();
  // Runs along the x axis through the middle of the picture, so the origin is on the line and the
  // point one unit above is off it.
  line.positions = {{-2, 0, 0}, {2, 0, 0}};
  line.widthMultiplier = 0.3f;
  line.startColor = line.endColor = ColorRGBA::Yellow();
  kit.Draw();
  EXPECT_TRUE(kit.NearAt({0, 0, 0}, ColorRGBA::Yellow(), 2));
  EXPECT_TRUE(kit.NearAt({0, 1, 0}, Clear, 2));
  line.SetEnabled(false);
  kit.Draw();
  EXPECT_TRUE(kit.NearAt({0, 0, 0}, Clear, 2));
}

TEST(RendererPixels, ChromaticAberrationShiftsColoursAtTheEdgesOnlyWhileTheVolumeIsEnabled) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  kit.AddCamera({0, 0, -5}, {0, 0, 0}, ColorRGBA::Black());
  // A white square toward the picture's corner: its edges get coloured fringes.
  kit.AddShape(Mesh::Quad(), {1.2f, 1.6f, 0}, {0.8f, 0.8f, 1}, RenderKit::Unlit(ColorRGBA::White()));
  SceneObject& fx = kit.runtime.CreateObject("Effects");
  auto& volume = fx.AddComponent<PostProcessVolume>();
  // Set to full strength while the volume is disabled, so the plain picture also shows that a
  // disabled volume's settings have no effect.
  volume.profile.chromaticAberration.intensity = 1.0f;
  volume.SetEnabled(false);
  // Copied on purpose: a reference would point at the kit's image and show the fringed picture
  // after the next draw.
  const Image plain = kit.Draw();
  volume.SetEnabled(true);
  const Image fringed = kit.Draw();
  EXPECT_GT(plain.CountDifferent(fringed, 40), 10);
  // The centre of the picture does not move.
  EXPECT_EQ(plain.At(RenderKit::Width / 2, RenderKit::Height / 2),
            fringed.At(RenderKit::Width / 2, RenderKit::Height / 2));
  volume.SetEnabled(false);
  // Tolerance 0 asks for the same picture to the last bit, so the effect must leave nothing behind
  // once it is off.
  EXPECT_EQ(kit.Draw().CountDifferent(plain, 0), 0);
}

TEST(RendererPixels, MotionBlurSmearsAMovingCameraOnlyWhileTheVolumeIsEnabled) {
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  Camera& camera = kit.AddCamera({0, 0, -5}, {0, 0, 0}, ColorRGBA::Black());
  for (int i = 0; i < 5; ++i) {
    // Five tall narrow bars at x = -2 to 2 give many vertical edges, which a sideways camera
    // movement smears visibly.
    kit.AddShape(Mesh::Cube(), {-2.0f + static_cast<float>(i), 0, 0}, {0.5f, 2, 0.5f},
                 RenderKit::Unlit(ColorRGBA::White()));
  }
  auto& volume = kit.runtime.CreateObject("Effects").AddComponent<PostProcessVolume>();
  volume.profile.motionBlur.shutterAngle = 360;
  // Draws once at x = 0 and again at x = 0.6, because the blur depends on movement between two
  // frames. Both runs make the same move, so their pictures differ by the blur alone. The deduced
  // return type is a value, so the caller gets a copy of the image.
  const auto frames = [&](bool blur) {
    volume.SetEnabled(blur);
    camera.node().SetPosition({0, 0, -5});
    kit.Draw();
    camera.node().SetPosition({0.6f, 0, -5});
    return kit.Draw();
  };
  const Image sharp = frames(false);
  const Image smeared = frames(true);
  EXPECT_GT(sharp.CountDifferent(smeared, 40), 100);
  // Without movement there is nothing to smear.
  volume.SetEnabled(true);
  // The camera has stayed at x = 0.6, where the sharp picture was taken. Drawing twice puts a
  // still frame before the one compared, which must then match it.
  kit.Draw();
  EXPECT_EQ(kit.Draw().CountDifferent(sharp, 2), 0);
}

}  // namespace
