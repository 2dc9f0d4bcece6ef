#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/TempFolder.h"

namespace RenderTests {

// A content folder of its own for scene files that hold one component of a registered type: reads it, writes the
// component back, and copies the scene into a runtime the way a scene load does.
class SceneFileKit {
 public:
  SceneFileKit() : assets(folder.path(), Engine::LayerNames()), loader(assets) {}

  // A scene of "Holder" (with one component of `type` and the given fields) and an empty "Other".
  std::shared_ptr<const Engine::PreparedScene> Prepare(const std::string& type, const Engine::Json& fields) {
    Engine::Json component = {{"type", type}};
    component.update(fields);
    const Engine::Json scene = {
        {"objects", Engine::Json::array({{{"name", "Holder"}, {"components", Engine::Json::array({component})}},
                                         {{"name", "Other"}}})}};
    folder.Write("scenes/Case.json", scene.dump(2));
    return loader.Prepare("scenes/Case.json");
  }

  // The load error of such a scene; fails the test when it loads.
  Engine::LoadError ErrorOf(const std::string& type, const Engine::Json& fields) {
    try {
      Prepare(type, fields);
    } catch (const Engine::LoadError& e) {
      return e;
    }
    ADD_FAILURE() << type << " " << fields.dump() << " loaded without an error";
    return Engine::LoadError("", "", "");
  }

  static const Engine::Component& HolderComponent(const Engine::SceneObject& holder) { return *holder.components()[1]; }
  static const Engine::SceneObject& StagedHolder(const Engine::PreparedScene& scene) {
    return scene.root().node().GetChild(0)->sceneObject();
  }

  Engine::Json Write(const Engine::Component& component, const Engine::SceneObject* scope = nullptr) const {
    return Engine::ObjectWriter(Engine::TypeRegistry::Shared())
        .WriteComponent(component, Engine::WriteContext(assets.layers(), &assets, scope));
  }

  TestSupport::TempFolder folder;
  Engine::AssetDatabase assets;
  Engine::SceneLoader loader;
};

// Every key `expected` gives is in `actual` with that value; objects compare by their keys, lists element by element,
// so that a file giving a few fields of a record checks just those.
inline void ExpectSubset(const Engine::Json& expected, const Engine::Json& actual, const std::string& path = "") {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key)) {
        ADD_FAILURE() << path << "/" << key << " is missing from " << actual.dump();
        continue;
      }
      ExpectSubset(value, actual.at(key), path + "/" + key);
    }
  } else if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ExpectSubset(expected[i], actual[i], path + "/" + std::to_string(i));
    }
  } else {
    EXPECT_EQ(expected, actual) << "at " << path;
  }
}

// Reads `fields` of `type` from a file, writes them back, copies the scene into a runtime and writes the copy, then
// reads the written form again: every step must give the same fields.
inline void ExpectRoundTrip(SceneFileKit& kit, const std::string& type, const Engine::Json& fields) {
  const auto scene = kit.Prepare(type, fields);
  const Engine::SceneObject& staged = SceneFileKit::StagedHolder(*scene);
  const Engine::Json written = kit.Write(SceneFileKit::HolderComponent(staged), &scene->root());
  EXPECT_EQ(written.at("type"), type);
  ExpectSubset(fields, written);

  Engine::Runtime runtime;
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(scene));
  const Engine::SceneObject* live = runtime.FindObject("Holder");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(kit.Write(SceneFileKit::HolderComponent(*live)), written) << "the copy in the runtime";

  Engine::Json writtenFields = written;
  writtenFields.erase("type");
  const auto again = kit.Prepare(type, writtenFields);
  EXPECT_EQ(kit.Write(SceneFileKit::HolderComponent(SceneFileKit::StagedHolder(*again)), &again->root()), written)
      << "read back from its own written form";
}

}  // namespace RenderTests
