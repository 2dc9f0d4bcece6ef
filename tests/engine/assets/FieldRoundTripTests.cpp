/*
 * Feeds JSON values through the scene and asset loaders and compares what the writer gives back.
 * The table-driven test reads a value into an `Everything` component and writes it from the
 * prepared scene, then builds a runtime from that scene and writes it again from the copy. The
 * later tests cover what a JSON comparison alone would miss: which objects the copied references
 * point to, rotations, the order of inherited fields, state fields and data assets. They share the
 * fixture's lazily created database and loader, so content files have to be written before the
 * load that reads them.
 */
#include <gtest/gtest.h>

#include "engine/assets/ObjectWriter.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/ContentFixture.h"

namespace AssetTests {
namespace {

using Engine::Json;

struct RoundTrip {
  const char* field;
  const char* in;
  const char* out;  // nullptr: the same as `in`
};

// Every field kind read from a scene, written back, and written again after the scene was copied into a runtime
// (which exercises the field copy and the reference remap of template instancing).
const RoundTrip Cases[] = {
    {"flag", "true", nullptr},
    {"count", "-7", nullptr},
    {"count", "2147483647", nullptr},
    {"speed", "0.1", nullptr},
    {"speed", "3", nullptr},
    {"label", "\"h\\u00e9llo\"", nullptr},
    {"lane", "\"Right\"", nullptr},
    {"v2", "[1.5, -2]", nullptr},
    {"v3", "[1, 2, 3]", nullptr},
    {"v2i", "[1, -2]", nullptr},
    {"v3i", "[4, 5, 6]", nullptr},
    {"color", "[0.25, 0.5, 1]", "[0.25, 0.5, 1, 1]"},
    {"curve", R"([{"time": 1, "value": 2}, {"time": 0, "value": 1, "inTangent": 0.5, "outTangent": -1}])",
     R"([{"time": 0, "value": 1, "inTangent": 0.5, "outTangent": -1},
         {"time": 1, "value": 2, "inTangent": 0, "outTangent": 0}])"},
    {"mask", R"(["Player", "Obstacle"])", nullptr},
    {"mask", "256", R"(["Player"])"},
    {"mask", "3", "3"},
    {"mask", "-1", "4294967295"},
    {"numbers", "[1, 2, 3]", nullptr},
    {"flags", "[true, false]", nullptr},
    {"jagged", "[[1], [2, 3], []]", nullptr},
    {"grid", "[[1, 2], [3, 4], [5, 6]]", nullptr},
    {"interval", R"({"from": 1, "to": 3})", nullptr},
    {"interval", R"({"to": 3})", R"({"from": 0, "to": 3})"},
    {"intervals", R"([{"from": 0, "to": 1}, {"from": 2, "to": 5}])", nullptr},
    {"target", "\"Other\"", nullptr},
    {"target", "null", nullptr},
    {"node", "\"Holder/Child\"", nullptr},
    {"spinner", "\"Other\"", nullptr},
    {"ping", "\"Other\"", nullptr},
    {"targets", R"(["Other", "Holder/Child", null])", nullptr},
    {"prefab", "\"templates/Crate.json\"", nullptr},
    {"segment", "\"assets/Module.json\"", nullptr},
};

// Holder carries the component under test; Other and Holder/Child exist so that the reference
// cases have something to resolve to. The constructor writes the two files that the `prefab` and
// `segment` cases name, before a test body can load a scene.
class FieldRoundTripTest : public ContentFixture {
 protected:
  FieldRoundTripTest() {
    content.Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Spinner"}]})");
    content.Write("assets/Module.json", R"({"type": "Module", "length": 4})");
  }

  // Pastes `value` in as raw JSON, so a string value has to bring its own quotes: `"Other"` with
  // its quotes for `target`, but plain `-7` for `count`.
  std::string Scene(const std::string& field, const std::string& value) {
    return R"({"objects": [
      {"name": "Holder", "components": [{"type": "Everything", ")" +
           field + "\": " + value + R"(}], "children": [{"name": "Child"}]},
      {"name": "Other", "components": [{"type": "Spinner"}]}]})";
  }

  static Json Field(const Json& component, const std::string& field) { return component.at(field); }
};

TEST_F(FieldRoundTripTest, EveryFieldKindReadsBackAsWritten) {
  const Engine::ObjectWriter writer(Engine::TypeRegistry::Shared());
  for (const RoundTrip& c : Cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.in);
    // Every pass rewrites the same path while the database and loader live on, so the table works
    // because Prepare reads the scene file again on each call.
    content.Write("scenes/Case.json", Scene(c.field, c.in));
    const auto scene = loader().Prepare("scenes/Case.json");
    // `out` is set where the written form differs from the input. Mask 256 is 1 << 8, layer 8, and
    // comes back as "Player"; mask 3 includes bit 1, a layer without a name here, so it stays a
    // number; -1 comes back as all 32 bits, 4294967295.
    const Json expected = Json::parse(c.out != nullptr ? c.out : c.in);

    // The prepared scene's root is a holder for the file's top-level objects, so child 0 is
    // Holder. The file lists one component for it, yet `Everything` sits at index 1, because slot
    // 0 is taken by a component the file doesn't name.
    const Engine::SceneObject& holder = scene->root().node().GetChild(0)->sceneObject();
    // The staged objects hang under the prepared root, which is passed so that references can be
    // written as paths from it, such as Holder/Child. The context for the runtime copy below is
    // built without a root and has to give the same paths.
    const Engine::WriteContext staged(assets().layers(), &assets(), &scene->root());
    EXPECT_EQ(Field(writer.WriteComponent(*holder.components()[1], staged), c.field), expected);

    Engine::Runtime runtime;
    runtime.LoadSceneNow(Engine::SceneLoader::Builder(scene));
    const Engine::SceneObject* copy = runtime.FindObject("Holder");
    // ASSERT leaves the whole test, not just this case, since the next lines dereference `copy`.
    // The EXPECTs let the loop go on, with the trace naming the field and value.
    ASSERT_NE(copy, nullptr);
    const Engine::WriteContext live(assets().layers(), &assets());
    EXPECT_EQ(Field(writer.WriteComponent(*copy->components()[1], live), c.field), expected);
  }
}

// Written paths would look the same if the copy still pointed at the staged objects, so this test
// compares addresses with what the runtime finds, and checks the runtime the target belongs to.
TEST_F(FieldRoundTripTest, ReferencesOfTheCopyNameTheCopiedObjects) {
  content.Write("scenes/Refs.json", Scene("targets", R"(["Other", "Holder/Child"])"));
  const auto scene = loader().Prepare("scenes/Refs.json");
  Engine::Runtime runtime;
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(scene));
  auto* everything = runtime.FindObject("Holder")->GetComponent<Everything>();
  ASSERT_EQ(everything->targets.size(), 2u);
  EXPECT_EQ(everything->targets[0].Get(), runtime.FindObject("Other"));
  EXPECT_EQ(everything->targets[1].Get(), runtime.FindObject("Child"));
  EXPECT_EQ(everything->targets[0]->runtime(), &runtime);
}

// Kept out of the table because several Euler triples can describe one rotation. The value is
// compared as a quaternion after reading, and again after a write and a second read.
TEST_F(FieldRoundTripTest, RotationsReadAsEulerDegrees) {
  content.Write("scenes/Turn.json", Scene("turn", "[10, 90, 30]"));
  const auto scene = loader().Prepare("scenes/Turn.json");
  const auto* everything = scene->root().node().GetChild(0)->sceneObject().GetComponent<Everything>();
  EXPECT_EQ(everything->turn, Engine::Quat::Euler(10, 90, 30));

  // Layers are enough for this context: a rotation holds no reference, so neither a database nor a
  // root is needed to write it.
  const Engine::WriteContext context(assets().layers());
  const Json written = Engine::FieldCodec<Engine::Quat>::Write(everything->turn, context);
  Engine::Quat back;
  Engine::ReadContext reading("test", assets().layers());
  Engine::FieldCodec<Engine::Quat>::Read(written, back, reading);
  EXPECT_EQ(back, everything->turn);
}

TEST_F(FieldRoundTripTest, InheritedFieldsComeFirstAndReachTheBase) {
  content.Write("scenes/Fast.json",
                R"({"objects": [{"name": "S", "components": [{"type": "FastSpinner", "speed": 5, "boost": 7}]}]})");
  const auto scene = loader().Prepare("scenes/Fast.json");
  const auto* fast = scene->root().node().GetChild(0)->sceneObject().GetComponent<FastSpinner>();
  EXPECT_EQ(fast->speed, 5.0f);
  EXPECT_EQ(fast->boost, 7);
  const Json written = Engine::ObjectWriter(Engine::TypeRegistry::Shared())
                           .WriteComponent(*fast, Engine::WriteContext(assets().layers()));
  // Comparing the text pins the key order: the type, then `speed`, then `boost`. It also shows
  // that the 5 in the file is written as 5.0 from a float field, while the integer `boost` stays
  // 7.
  EXPECT_EQ(written.dump(), R"({"type":"FastSpinner","speed":5.0,"boost":7})");
}

TEST_F(FieldRoundTripTest, StateFieldsAppearOnlyWhenAskedFor) {
  Everything e;
  e.frames = 12;
  const Engine::FieldList& fields = Engine::TypeRegistry::Shared().Find("Everything")->fields();
  Json file = Json::object();
  Json dump = Json::object();
  // The object is written twice from the same field list, and the context's fourth argument and
  // the last argument of WriteObject are switched on together for the dump. `frames` must be
  // missing from the first result and hold 12 in the second.
  fields.WriteObject(&e, file, Engine::WriteContext(assets().layers()), false);
  fields.WriteObject(&e, dump, Engine::WriteContext(assets().layers(), nullptr, nullptr, true), true);
  EXPECT_FALSE(file.contains("frames"));
  EXPECT_EQ(dump.at("frames"), 12);
}

TEST_F(FieldRoundTripTest, DataAssetsWithMatricesOfBaseTypedReferences) {
  content.Write("assets/Pattern.json", R"({"type": "Pattern", "weights": [0.5, 2]})");
  const char* text = R"({"type": "Container", "name": "Levels",
    "cells": [["assets/Module.json", null], ["assets/Pattern.json", "assets/Module.json"]],
    "intervals": [{"from": 2, "to": 4}]})";
  content.Write("assets/Levels.json", text);
  // Load hands out a reference to the database's own object, so the change to `intervals` further
  // down is made on the asset that Save then writes.
  auto& container = assets().Load<Container>("assets/Levels.json");
  ASSERT_EQ(container.cells.rows(), 2);
  ASSERT_EQ(container.cells.columns(), 2);
  // Kind tells the concrete types apart behind the base-typed reference: 1 for the Module file and
  // 2 for the Pattern file, chosen by the "type" in the file that the cell names.
  EXPECT_EQ(container.cells(0, 0)->Kind(), 1);
  EXPECT_TRUE(container.cells(0, 1).IsNone());
  EXPECT_EQ(container.cells(1, 0)->Kind(), 2);
  EXPECT_EQ(container.cells(1, 1).Get(), container.cells(0, 0).Get()) << "one asset per file";

  const Json written =
      Engine::ObjectWriter(Engine::TypeRegistry::Shared()).WriteDataAsset(container, assets().layers(), &assets());
  EXPECT_EQ(written, Json::parse(text));

  container.intervals.push_back({7, 9});
  assets().Save(container);
  // The first database already holds this container in memory. A second one on the same folder has
  // to read the saved file, which proves that the added interval {7, 9} reached the disk.
  Engine::AssetDatabase fresh(content.path(), Layers());
  auto& reloaded = fresh.Load<Container>("assets/Levels.json");
  EXPECT_EQ(reloaded.intervals, (std::vector<Interval>{{2, 4}, {7, 9}}));
  EXPECT_EQ(reloaded.cells(1, 0)->Kind(), 2);
}

}  // namespace
}  // namespace AssetTests
