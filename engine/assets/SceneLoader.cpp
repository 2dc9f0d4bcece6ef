/*
 * Reads a scene file into a staging ObjectTemplate and later copies the finished objects into a
 * Runtime. PrepareFile builds the tree, resolves the references, commits the asset transaction and
 * only then returns a PreparedScene; Builder wraps that scene in a callback that runs BuildInto.
 * An exception on the way leaves the transaction uncommitted and discards the staging tree.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HierarchyCopier.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ReferenceTable.h"
#include "engine/core/ObjectTemplate.h"

namespace Engine {

// `assets` is kept by reference and BuildInto reads its types, so it must outlive the prepared
// scene.
PreparedScene::PreparedScene(std::string file, std::unique_ptr<ObjectTemplate> staging, AssetDatabase& assets)
    : _file(std::move(file)), _staging(std::move(staging)), _assets(assets) {}

// Defined here because the unique_ptr member needs the complete ObjectTemplate, which the header
// only declares.
PreparedScene::~PreparedScene() = default;

const SceneObject& PreparedScene::root() const {
  return _staging->root();
}

void PreparedScene::BuildInto(Runtime& runtime) const {
  HierarchyCopier(_assets.types()).CopyChildrenInto(runtime, _staging->root());
}

std::shared_ptr<const PreparedScene> SceneLoader::Prepare(std::string_view contentPath) {
  const std::string path = _assets.Normalise(contentPath, nullptr);
  return PrepareFile(_assets.FileOf(path), path);
}

std::shared_ptr<const PreparedScene> SceneLoader::PrepareFile(const std::filesystem::path& file,
                                                              const std::string& displayName) {
  AssetDatabase::Transaction transaction(_assets);
  const Json json = ReadJsonFile(file, displayName);
  auto staging = std::make_unique<ObjectTemplate>(displayName);
  // With false, "." names nothing: the staging root is only a holder for the top-level objects.
  ReferenceTable references(staging->root(), false);
  ReadContext context(displayName, _assets.layers(), &_assets, &references);
  if (!json.is_object()) {
    context.Expected("a scene {\"objects\": [...]}", json);
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "objects") {
      auto scope = context.At(key);
      context.Fail("unknown key '" + key + "' of a scene (its keys: objects)");
    }
  }
  // A scene without "objects" is valid and comes out empty.
  if (auto objects = json.find("objects"); objects != json.end()) {
    auto scope = context.At("objects");
    if (!objects->is_array()) {
      context.Expected("a list of objects", *objects);
    }
    ObjectReader reader(_assets, context, *staging);
    for (std::size_t i = 0; i < objects->size(); ++i) {
      auto item = context.At(i);
      const Json& description = (*objects)[i];
      SceneObject& object = staging->CreateChild(ObjectReader::NameOf(_assets, context, description), staging->root());
      reader.Read(description, object);
    }
  }
  // Runs before Commit, so a dangling reference still drops the assets loaded for this scene.
  references.ResolveAll(displayName);
  transaction.Commit();
  return std::make_shared<PreparedScene>(displayName, std::move(staging), _assets);
}

Runtime::SceneBuilder SceneLoader::Builder(std::shared_ptr<const PreparedScene> scene) {
  return [scene = std::move(scene)](Runtime& runtime) { scene->BuildInto(runtime); };
}

}  // namespace Engine
