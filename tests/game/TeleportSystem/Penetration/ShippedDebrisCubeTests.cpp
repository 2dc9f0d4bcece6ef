#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LayerNames.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/ProjectSettings.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// The shatter lane's debris cube stands for the shipped one in the tests and in the whole-frame benchmark: if the two
// carried different parts, the benchmark would time another cube than the one players see.
class ShippedDebrisCube : public ::testing::Test {
 protected:
  ShippedDebrisCube()
      : content(std::filesystem::path(OST_SOURCE_DIR) / "content"),
        project(ProjectSettings::Load(content / "project.json", "project.json")),
        assets(content, project.layers) {
    const PhysicsSettings laneSettings = Settings();
    for (int i = 0; i < LayerNames::Count; ++i) {
      if (!laneSettings.layerNames[static_cast<std::size_t>(i)].empty()) {
        laneLayers.Set(i, laneSettings.layerNames[static_cast<std::size_t>(i)]);
      }
    }
  }

  // The template as its file would hold it, without its name and the fields listed.
  static Json Written(const Json& written, std::initializer_list<const char*> skipped) {
    Json out = written;
    out.erase("name");
    for (Json& component : out["components"]) {
      for (const char* field : skipped) {
        component.erase(field);
      }
    }
    return out;
  }

  std::filesystem::path content;
  ProjectSettings project;
  AssetDatabase assets;
  LayerNames laneLayers;
  ShatterScene lane;
  ObjectWriter writer{TypeRegistry::Shared()};
};

TEST_F(ShippedDebrisCube, TheLaneBuildsTheCubeAndTheDustTheGameShips) {
  // The drift and the sinking are tuned per lane (the benchmark shares its timings with the plain-Bullet run); the
  // dust is compared on its own.
  const std::initializer_list<const char*> tuning = {
      "levitationCurve", "levitationDuration", "minLevitationDistance", "maxLevitationDistance",
      "sinkingSpeed",    "killTime",           "particleTemplate"};
  const Json shipped =
      Written(writer.WriteTemplate(assets.LoadTemplate("templates/DebrisCube.json"), project.layers, &assets), tuning);
  const Json built = Written(writer.WriteTemplate(lane.cubeTemplate, laneLayers), tuning);
  EXPECT_EQ(built.dump(2), shipped.dump(2));

  const Json shippedDust =
      Written(writer.WriteTemplate(assets.LoadTemplate("templates/DebrisDust.json"), project.layers, &assets), {});
  const Json builtDust = Written(writer.WriteTemplate(lane.dustTemplate, laneLayers), {});
  EXPECT_EQ(builtDust.dump(2), shippedDust.dump(2));
}

}  // namespace
}  // namespace ShatterTest
