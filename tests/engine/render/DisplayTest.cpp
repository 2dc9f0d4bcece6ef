#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "samples/DemoScene.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using namespace Engine;

std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("display-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(Display, ScreenshotNamesOneFileOrOnePerFrame) {
  EXPECT_EQ(Display::ScreenshotPath("out/shot.png", 30, false), std::filesystem::path("out/shot.png"));
  EXPECT_EQ(Display::ScreenshotPath("out/shot.png", 30, true), std::filesystem::path("out/shot-30.png"));
  EXPECT_EQ(Display::ScreenshotPath("shot", 7, true), std::filesystem::path("shot-7"));
}

TEST(Display, HeadlessRendersTheDemoSceneIntoAPngOfTheChosenSize) {
  Display::Options options;
  options.mode = Display::Mode::Headless;
  options.width = 180;
  options.height = 320;
  options.contentRoot = std::filesystem::path(OST_SOURCE_DIR) / "content";
  std::string error;
  auto display = Display::Create(options, &error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_TRUE(display->headless());
  Runtime runtime;
  display->PumpEvents(runtime);
  EXPECT_EQ(Screen::Of(runtime).width(), 180);
  EXPECT_EQ(Screen::Of(runtime).height(), 320);
  runtime.LoadSceneNow([](Runtime& rt) { Samples::BuildDemoScene(rt); });
  runtime.Tick(1.0f / 60.0f);
  display->Render(runtime);
  EXPECT_GT(display->stats().drawCalls, 5);
  EXPECT_GT(display->stats().uiVertices, 0);

  const auto file = TempDir() / "demo.png";
  ASSERT_TRUE(display->SaveScreenshot(file, &error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 320);
  // The file's first row is the top of the picture: sky there, not the lane.
  const Image& image = display->ReadPixels();
  const Image::Pixel top = image.At(5, 319);
  EXPECT_EQ(pixels[4 * 5 + 0], top.r);
  EXPECT_EQ(pixels[4 * 5 + 2], top.b);
  EXPECT_GT(top.b, top.r);
  stbi_image_free(pixels);
  std::filesystem::remove_all(file.parent_path());
}

TEST(Display, ScreenshotToAnUnwritablePlaceFailsNamingTheFile) {
  Display::Options options;
  options.mode = Display::Mode::Headless;
  options.width = 16;
  options.height = 16;
  auto display = Display::Create(options);
  ASSERT_NE(display, nullptr);
  Runtime runtime;
  display->Render(runtime);
  std::string error;
  EXPECT_FALSE(display->SaveScreenshot("/proc/no-such-dir/shot.png", &error));
  EXPECT_NE(error.find("/proc/no-such-dir/shot.png"), std::string::npos) << error;
}

TEST(Display, WindowedUnderTheOffscreenDriverDrawsAndReadsBack) {
  // CI has no display server; SDL's offscreen driver still gives a real window and context.
#if defined(__SANITIZE_ADDRESS__)
  // That driver's EGL window surface leaves a few blocks inside Mesa's driver, which is unloaded before the leak check
  // can name it, so the check cannot be told to ignore just those. The plain build runs this test.
  GTEST_SKIP() << "SDL's offscreen window leaks inside Mesa under the leak checker";
#endif
  Display::Options options;
  options.mode = Display::Mode::Windowed;
  options.width = 120;
  options.height = 200;
  std::string error;
  auto display = Display::Create(options, &error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_FALSE(display->headless());
  Runtime runtime;
  runtime.LoadSceneNow([](Runtime& rt) { Samples::BuildDemoScene(rt, {0, false}); });
  runtime.Tick(1.0f / 60.0f);
  // An event through SDL's own queue arrives as a finger, in pixels from the bottom left.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  Input& input = Input::Of(runtime);
  input.BeginFrame();
  display->PumpEvents(runtime);
  ASSERT_EQ(input.fingers().size(), 1u);
  const float perPoint = static_cast<float>(display->height()) / 200.0f;
  EXPECT_NEAR(input.fingers()[0].screenPosition.y, static_cast<float>(display->height()) - 20 * perPoint, 1e-3f);
  display->Render(runtime);
  const Image& image = display->ReadPixels();
  EXPECT_EQ(image.width(), display->width());
  EXPECT_GT(image.At(2, image.height() - 3).b, 150);
  display->Present(runtime.clock());
}

}  // namespace
