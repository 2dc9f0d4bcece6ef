#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/SceneLoader.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/assets/TestTypes.h"

namespace AssetTests {

// A content folder of its own with the test types registered and layers "Default" (0), "Player" (8) and
// "Obstacle" (9).
class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture() { RegisterTestTypes(); }

  static Engine::LayerNames Layers() {
    Engine::LayerNames layers;
    layers.Set(8, "Player");
    layers.Set(9, "Obstacle");
    return layers;
  }

  Engine::AssetDatabase& assets() {
    if (!_assets) {
      _assets = std::make_unique<Engine::AssetDatabase>(content.path(), Layers());
      _loader = std::make_unique<Engine::SceneLoader>(*_assets);
    }
    return *_assets;
  }
  Engine::SceneLoader& loader() {
    assets();
    return *_loader;
  }

  // The error loading `scene` gives; fails the test when it loads.
  Engine::LoadError SceneError(const std::string& scene) {
    try {
      loader().Prepare(scene);
    } catch (const Engine::LoadError& e) {
      return e;
    }
    ADD_FAILURE() << scene << " loaded without an error";
    return Engine::LoadError("", "", "");
  }

  TestSupport::TempFolder content;

 private:
  std::unique_ptr<Engine::AssetDatabase> _assets;
  std::unique_ptr<Engine::SceneLoader> _loader;
};

}  // namespace AssetTests
