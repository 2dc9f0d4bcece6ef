#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/RenderKit.h"

namespace {

using namespace Engine;
using RenderTests::RenderKit;

// The shipped demo scene, read through the scene loader and drawn headless with its UI: the sky, the lit ball and
// the PLAY button must show where they belong.
TEST(DemoSceneFile, LoadsAndDrawsTheSkyTheBallAndThePlayButton) {
  RegisterRenderTypes(TypeRegistry::Shared());
  RegisterUiTypes(TypeRegistry::Shared());
  const auto content = std::filesystem::path(OST_SOURCE_DIR) / "content";
  Font::SetContentRoot(content);
  RenderKit kit;
  ASSERT_TRUE(kit.ready());
  AssetDatabase assets(content, LayerNames());
  SceneLoader loader(assets);
  kit.runtime.LoadSceneNow(SceneLoader::Builder(loader.Prepare("scenes/Demo.json")));
  for (int frame = 0; frame < 3; ++frame) {
    kit.runtime.Tick(1.0f / 60.0f);
  }
  kit.camera = kit.runtime.FindObject("Main Camera")->GetComponent<Camera>();
  ASSERT_NE(kit.camera, nullptr);
  UiDrawList ui;
  UiSystem::Of(kit.runtime).Draw(kit.runtime, Screen::Of(kit.runtime), ui);
  const Image& image = kit.Draw(&ui);

  // Above the horizon the sky blends from its horizon colour (0xdcefff) toward its top colour (0x5aa7e8).
  EXPECT_TRUE(image.Near(1, RenderKit::Height - 2, ColorRGBA::FromHex(0xbadcf9ff), 12));
  // The light and its highlight brighten the ball's colour (0xff6b4a) at its centre; the lane and the ghost around it
  // are far off.
  EXPECT_TRUE(kit.NearAt({0, 0.5f, 0}, ColorRGBA::FromHex(0xff6b4aff), 64));
  const Image::Pixel ball = kit.PixelAt({0, 0.5f, 0});
  EXPECT_GT(ball.r - ball.g, 60);
  // The button's own colour beside its label.
  const Rect& play = kit.runtime.FindObject("Start Button")->GetComponent<Button>()->screenRect();
  ASSERT_GT(play.width, 10.0f);
  EXPECT_TRUE(image.Near(static_cast<int>(play.x + 0.15f * play.width), static_cast<int>(play.y + 0.5f * play.height),
                         ColorRGBA::FromHex(0xff7a45ff), 4));
}

}  // namespace
