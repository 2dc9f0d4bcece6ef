/*
 * Fills a runtime with a fixed level picture made of primitive meshes, materials built in code and
 * one animation controller. BuildDemoScene lays out the world first, then adds debris when the
 * requested count is positive, and the interface when it is asked for. World and debris create
 * their meshes through Shape, which takes a material from Solid or Glass and can hang the object
 * under a parent node. Positions are constants or come from a fixed seed, so two builds with equal
 * options give the same layout.
 */
#include "samples/DemoScene.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace Samples {

using namespace Engine;

namespace {

using Hex = std::uint32_t;

// Each call makes a new material, so two shapes share one only when the caller passes the same
// pointer twice, as AddDebris does.
std::shared_ptr<Material> Solid(Hex rgba, bool lit = true) {
  auto m = std::make_shared<Material>(ColorRGBA::FromHex(rgba), lit);
  return m;
}

// The flag is set besides the colour's own alpha: the glass colours used here end in 66 and 80,
// where the solid ones end in ff.
std::shared_ptr<Material> Glass(Hex rgba) {
  auto m = Solid(rgba);
  m->transparent = true;
  return m;
}

// Position and scale are local, so with a parent they are measured from it: a block at z 0 under
// the wall stands at the wall's z of 12. The object is returned so that callers can still turn it
// or reach its renderer.
SceneObject& Shape(Runtime& rt, const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                   Vec3 position, Vec3 scale, SceneNode* parent = nullptr) {
  SceneObject& o = rt.CreateObject(name, parent);
  o.node().SetLocalPosition(position);
  o.node().SetLocalScale(scale);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.materials.push_back(std::move(material));
  return o;
}

// The tracks name their target "Body", which is the name BuildWorld gives to the sphere under the
// ball; rename both together. No transitions are added, and nothing here changes the parameters
// after their defaults.
std::shared_ptr<AnimatorController> BallController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->SetName("CharacterIdle");
  idle->length = 1.6f;
  Curve breathe;
  breathe.AddKey(0.0f, 1.0f);
  breathe.AddKey(0.8f, 1.05f);
  breathe.AddKey(1.6f, 1.0f);
  idle->AddTrack("Body", AnimationClip::Property::ScaleY, breathe);
  // Both clips drive the same two properties. Without this flat track, idle would have nothing to
  // bring the body back down to 0 after a hop.
  idle->AddTrack("Body", AnimationClip::Property::PositionY, Curve::Constant(0.0f));

  auto run = std::make_shared<AnimationClip>();
  run->SetName("CharacterRun");
  run->length = 0.4f;
  Curve hop;
  // A key holds time, height and the slopes on its two sides. The slopes make each half a
  // parabola, like a thrown ball: rising 0.25 in 0.2 s and coming to rest at the top needs a
  // starting slope of 2 * 0.25 / 0.2 = 2.5.
  hop.AddKey({0.0f, 0.0f, 2.5f, 2.5f});
  hop.AddKey({0.2f, 0.25f, 0.0f, 0.0f});
  hop.AddKey({0.4f, 0.0f, -2.5f, -2.5f});
  Curve squash;
  // The body is flattest at 0 and 0.4, the moments when the hop touches the ground, and equal end
  // values let a repeat join without a jump.
  squash.AddKey(0.0f, 0.86f);
  squash.AddKey(0.1f, 1.06f);
  squash.AddKey(0.3f, 1.0f);
  squash.AddKey(0.4f, 0.86f);
  run->AddTrack("Body", AnimationClip::Property::PositionY, hop);
  run->AddTrack("Body", AnimationClip::Property::ScaleY, squash);

  auto c = std::make_shared<AnimatorController>();
  c->SetName("Ball");
  c->AddParameter("verSpeed", AnimatorController::ParameterType::Bool);
  c->AddParameter("horSpeed", AnimatorController::ParameterType::Bool);
  c->AddParameter("animSpeed", AnimatorController::ParameterType::Float);
  // This reaches the parameter added last, so "animSpeed" must stay the final AddParameter call.
  // The run state takes its speed from it, and 1 plays the clip at its own rate.
  c->parameters.back().defaultFloat = 1.0f;
  c->AddState("CharacterIdle", idle);
  c->AddState("CharacterRun", run).speedParameter = "animSpeed";
  return c;
}

void BuildWorld(Runtime& rt) {
  auto& env = rt.CreateObject("Environment").AddComponent<Environment>();
  env.settings.fogStart = 35.0f;
  env.settings.fogEnd = 110.0f;

  SceneObject& camera = rt.CreateObject("Main Camera");
  camera.node().SetPosition({0.0f, 7.5f, -8.5f});
  // Aiming depends on where the node stands, so the position is set first.
  camera.node().LookAt({0.0f, 0.0f, 7.5f});
  camera.AddComponent<Camera>().fieldOfView = 62.0f;
  SceneObject& effects = rt.CreateObject("Screen Effects");
  // The volume is present but switched off, so the picture has no screen effects until a caller
  // enables it.
  effects.AddComponent<PostProcessVolume>().SetEnabled(false);

  SceneObject& sun = rt.CreateObject("Sun");
  sun.node().SetEulerAngles({42.0f, -32.0f, 0.0f});
  sun.AddComponent<Light>().intensity = 1.05f;

  // The lane: tiles of two close tones for a sense of speed, with coloured kerbs.
  SceneObject& lane = rt.CreateObject("Lane");
  for (int i = 0; i < 14; ++i) {
    // Tile i spans z to z + 8, hence the centre at z + 4: the first covers -8 to 0 and the last 96
    // to 104, with no gaps. Centred at -0.5 and 1 high, the tiles have their top at y = 0.
    const float z = -8.0f + 8.0f * static_cast<float>(i);
    Shape(rt, "Tile", Mesh::Cube(), Solid(i % 2 == 0 ? 0xf4efe6ff : 0xe9e3d8ff), {0, -0.5f, z + 4.0f}, {6, 1, 8},
          &lane.node());
  }
  // The kerbs run as far as the tiles: 48 - 56 = -8 to 48 + 56 = 104. Their inner faces, at 3.2 -
  // 0.2 = 3.0, meet the lane's edge.
  for (const float x : {-3.2f, 3.2f}) {
    Shape(rt, "Kerb", Mesh::Cube(), Solid(0x8f8cf2ff), {x, -0.35f, 48.0f}, {0.4f, 1.3f, 112.0f}, &lane.node());
  }

  SceneObject& ball = rt.CreateObject("Ball");
  ball.node().SetPosition({0.0f, 0.5f, 0.0f});
  // The sphere is a child, so the clips can move and scale it without touching the position of the
  // ball's own node.
  Shape(rt, "Body", Mesh::Sphere(), Solid(0xff6b4aff), {0, 0, 0}, {1, 1, 1}, &ball.node());
  ball.AddComponent<Animator>().controller = BallController();

  // The wall the next teleport will break.
  SceneObject& wall = rt.CreateObject("Wall");
  wall.node().SetPosition({0.0f, 0.0f, 12.0f});
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) {
      // The sum of row and column alternates between neighbours both ways, which gives a chequered
      // wall. Six columns centred from -2.5 to 2.5 fill the lane from -3 to 3.
      const Hex tone = (row + col) % 2 == 0 ? 0x45c8dbff : 0x2aa6c2ff;
      Shape(rt, "Block", Mesh::Cube(), Solid(tone),
            {-2.5f + static_cast<float>(col), 0.5f + static_cast<float>(row), 0}, {1.0f, 1.0f, 1.0f}, &wall.node());
    }
  }
  for (const Vec3 at : {Vec3{-1.6f, 0.75f, 22.0f}, Vec3{1.8f, 0.75f, 26.0f}, Vec3{-0.4f, 0.75f, 30.0f}}) {
    Shape(rt, "Pillar", Mesh::Cube(), Solid(0xffb347ff), at, {1.2f, 1.5f, 1.2f});
  }

  SceneObject& coins = rt.CreateObject("Coins");
  for (int i = 0; i < 3; ++i) {
    SceneObject& coin = Shape(rt, "Coin", Mesh::Cylinder(), Solid(0xffc93cff),
                              {1.6f, 0.75f, 4.0f + 2.2f * static_cast<float>(i)}, {0.7f, 0.12f, 0.7f}, &coins.node());
    // The cylinder is scaled thin along its own axis, so a quarter turn about x stands the coin on
    // its edge, its face along the lane.
    coin.node().SetLocalEulerAngles({90.0f, 0.0f, 20.0f});
    coin.GetComponent<MeshRenderer>()->material().emissionColor = ColorRGBA::FromHex(0x40300aff);
  }

  // The end gate, with a glassy curtain.
  SceneObject& gate = rt.CreateObject("End Gate");
  gate.node().SetPosition({0.0f, 0.0f, 40.0f});
  for (const float x : {-2.6f, 2.6f}) {
    // The posts' outer faces lie at 2.6 + 0.3 = 2.9, half the beam's width of 5.8. Their inner
    // faces at 2.3 match half the curtain's 4.6.
    Shape(rt, "Post", Mesh::Cube(), Solid(0x9b6cf0ff), {x, 2.0f, 0}, {0.6f, 4.0f, 0.6f}, &gate.node());
  }
  Shape(rt, "Beam", Mesh::Cube(), Solid(0x9b6cf0ff), {0, 4.2f, 0}, {5.8f, 0.6f, 0.6f}, &gate.node());
  Shape(rt, "Curtain", Mesh::Cube(), Glass(0x9fe0ff66), {0, 2.0f, 0}, {4.6f, 3.9f, 0.08f}, &gate.node())
      .GetComponent<MeshRenderer>()
      ->castShadows = false;

  // What charging shows: the line to the landing point and the ghost standing there.
  SceneObject& preview = rt.CreateObject("Preview Line");
  auto& line = preview.AddComponent<LineRenderer>();
  // The line floats 0.03 above the tiles so that the two surfaces don't flicker through each
  // other. Its far end shares x and z with the ghost below; move both together.
  line.positions = {{0.0f, 0.03f, 0.0f}, {-1.2f, 0.03f, 8.5f}};
  line.alignment = LineRenderer::Alignment::Horizontal;
  line.widthMultiplier = 0.14f;
  line.startColor = ColorRGBA{1, 1, 1, 0.95f};
  line.endColor = ColorRGBA{1, 1, 1, 0.55f};
  Shape(rt, "Ghost", Mesh::Sphere(), Glass(0x7fd8ff80), {-1.2f, 0.5f, 8.5f}, {1, 1, 1})
      .GetComponent<MeshRenderer>()
      ->castShadows = false;

  SceneObject& sparks = rt.CreateObject("Coin Sparks");
  sparks.node().SetPosition({1.6f, 0.9f, 4.0f});
  auto& burst = sparks.AddComponent<ParticleObject>();
  burst.count = 24;
  burst.repeatInterval = 0.6f;
  burst.spreadAngle = 70.0f;
  burst.gravity = 0.6f;
  burst.minSize = 0.2f;
  burst.maxSize = 0.34f;
  burst.startColor = ColorRGBA::FromHex(0xffd23cff);
  burst.endColor = ColorRGBA{1.0f, 0.7f, 0.2f, 0.0f};

  SceneObject& chips = rt.CreateObject("Block Chips");
  // Just in front of the wall, whose near face is at 12 - 0.5 = 11.5, and centred on the block in
  // column 1, row 2.
  chips.node().SetPosition({-1.5f, 2.5f, 11.4f});
  auto& chipBurst = chips.AddComponent<ParticleObject>();
  chipBurst.renderMode = ParticleObject::RenderMode::Cube;
  chipBurst.count = 14;
  chipBurst.repeatInterval = 0.9f;
  chipBurst.spreadAngle = 80.0f;
  chipBurst.minSpeed = 3.0f;
  chipBurst.maxSpeed = 5.0f;
  chipBurst.minSize = 0.18f;
  chipBurst.maxSize = 0.3f;
  chipBurst.startColor = ColorRGBA::FromHex(0x3cc4d6ff);
  chipBurst.endColor = ColorRGBA::FromHex(0x3cc4d6ff);
  // Start and end colours are equal, so the chips don't fade; they keep full size for 60% of their
  // life and then shrink to nothing.
  chipBurst.sizeOverLifetime = Curve::Linear(0.6f, 1.0f, 1.0f, 0.0f);
}

// Each cube draws six numbers: three for position, two for angles and one for alpha. One more or
// one fewer draw would move all the cubes after it.
void AddDebris(Runtime& rt, int count) {
  SceneObject& debris = rt.CreateObject("Debris");
  auto shared = Solid(0x3cc4d6ff);
  shared->transparent = true;
  // A fixed, even scatter: every run draws the same picture.
  std::uint32_t seed = 12345u;
  // Unsigned overflow wraps, which the generator relies on. Dropping 8 bits leaves 24, which a
  // float holds exactly, so the result runs from 0 to 16777215 / 16777216 and never reaches 1.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < count; ++i) {
    // Braced initialisers are evaluated left to right, so the draws go to x, y and z in that
    // order; plain function arguments would not promise it. The lowest height, 0.12, is half a
    // cube's edge.
    const Vec3 p{-2.8f + 5.6f * next(), 0.12f + 3.0f * next(), 13.0f + 14.0f * next()};
    SceneObject& cube = Shape(rt, "Cube", Mesh::Cube(), shared, p, {0.24f, 0.24f, 0.24f}, &debris.node());
    cube.node().SetLocalEulerAngles({360.0f * next(), 360.0f * next(), 0.0f});
    auto* r = cube.GetComponent<MeshRenderer>();
    // The alpha goes to the renderer's own material copy, so cubes that start from one shared
    // material still differ, from 0.35 to just under 1.
    r->material().color.a = 0.35f + 0.65f * next();
  }
}

// Nesting follows the nodes: the icon and count are placed within the counter, the hint and button
// within the start card, so moving a panel takes its contents along.
void BuildUi(Runtime& rt) {
  SceneObject& ui = rt.CreateObject("UI");
  ui.AddComponent<Canvas>();

  SceneObject& counter = rt.CreateObject("Coin Counter", &ui.node());
  auto& pill = counter.AddComponent<Panel>();
  pill.anchor = UiAnchor::TopRight;
  pill.position = {-40, -60};
  pill.size = {250, 96};
  // Half the height of 96, which rounds the ends into a pill; the icon's 32 on a 64 square makes a
  // circle in the same way.
  pill.cornerRadius = 48;
  pill.color = ColorRGBA{1, 1, 1, 0.85f};
  SceneObject& icon = rt.CreateObject("Icon", &counter.node());
  auto& coin = icon.AddComponent<Panel>();
  coin.anchor = UiAnchor::Left;
  coin.position = {18, 0};
  coin.size = {64, 64};
  coin.cornerRadius = 32;
  coin.color = ColorRGBA::FromHex(0xffc93cff);
  SceneObject& count = rt.CreateObject("Count", &counter.node());
  auto& countText = count.AddComponent<Text>();
  countText.anchor = UiAnchor::Stretch;
  countText.size = {0, 0};
  // The text area is shifted right to make room for the coin icon at the left edge.
  countText.position = {30, 0};
  countText.text = "12";
  countText.fontSize = 60;

  SceneObject& level = rt.CreateObject("Level", &ui.node());
  auto& levelText = level.AddComponent<Text>();
  levelText.anchor = UiAnchor::Top;
  levelText.position = {0, -200};
  levelText.size = {800, 120};
  levelText.text = "LEVEL 3";
  levelText.fontSize = 96;
  levelText.color = ColorRGBA::FromHex(0x2b3a55ff);

  SceneObject& start = rt.CreateObject("Before", &ui.node());
  auto& card = start.AddComponent<Panel>();
  card.anchor = UiAnchor::Bottom;
  card.position = {0, 70};
  card.size = {900, 400};
  card.cornerRadius = 56;
  card.color = ColorRGBA{1, 1, 1, 0.9f};
  SceneObject& hint = rt.CreateObject("Hint", &start.node());
  auto& hintText = hint.AddComponent<Text>();
  hintText.anchor = UiAnchor::Top;
  hintText.position = {0, -40};
  hintText.size = {800, 160};
  hintText.text = "Hold to charge, release to teleport through the walls";
  hintText.wrap = true;
  hintText.fontSize = 58;
  hintText.color = ColorRGBA::FromHex(0x39404dff);
  SceneObject& play = rt.CreateObject("Start Button", &start.node());
  auto& button = play.AddComponent<Button>();
  button.anchor = UiAnchor::Bottom;
  button.position = {0, 45};
  button.size = {520, 140};
  button.cornerRadius = 75;
  auto& label = play.AddComponent<Text>();
  label.anchor = UiAnchor::Stretch;
  label.size = {0, 0};
  label.text = "PLAY";
  label.fontSize = 80;
  label.color = ColorRGBA::White();

  SceneObject& vignette = rt.CreateObject("Vignette", &ui.node());
  auto& shade = vignette.AddComponent<Panel>();
  shade.anchor = UiAnchor::Stretch;
  shade.size = {0, 0};
  shade.fill = Panel::Fill::Vignette;
  shade.color = ColorRGBA{0.05f, 0.02f, 0.2f, 0.55f};
  // The shade is built but inactive, so it stays out of the picture until a caller activates it.
  vignette.SetActive(false);
}

}  // namespace

void BuildDemoScene(Runtime& runtime, const DemoSceneOptions& options) {
  BuildWorld(runtime);
  // With a count of zero or less, not even the empty "Debris" parent is created.
  if (options.debrisCubes > 0) {
    AddDebris(runtime, options.debrisCubes);
  }
  if (options.ui) {
    BuildUi(runtime);
  }
}

}  // namespace Samples
