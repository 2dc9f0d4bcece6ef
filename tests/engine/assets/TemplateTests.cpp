/*
 * Checks how object templates become instances, first inside prepared scenes and then in a running
 * Runtime. The fixture writes one crate template whose innermost child refers back to the crate,
 * and the tests place it directly, through a variant and nested in another template. They compare
 * object addresses to show that references land in the right instance, and read the template again
 * to show that it did not change. The last tests look at what a Probe recorded on creation, which
 * depends on fields and hierarchy being complete by then.
 */
#include <gtest/gtest.h>

#include "engine/assets/HierarchyCopier.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/ContentFixture.h"

namespace AssetTests {
namespace {

using Engine::SceneObject;

class TemplateTest : public ContentFixture {
 protected:
  // Hinge sits two levels down, yet its paths count from the template's root: "." is the crate
  // itself and "Lid" the crate's child. That makes it the probe for reference remapping in the
  // tests below.
  TemplateTest() {
    content.Write("templates/Crate.json", R"({
      "name": "Crate", "layer": "Obstacle",
      "components": [{"type": "Spinner", "speed": 1}],
      "children": [{"name": "Lid", "position": [0, 1, 0],
                    "components": [{"type": "Marker", "label": "lid"}],
                    "children": [{"name": "Hinge", "components": [{"type": "Everything", "target": ".",
                                                                     "node": "Lid", "spinner": "."}]}]}]})");
  }

  static SceneObject& Child(const SceneObject& o, int i) { return o.node().GetChild(i)->sceneObject(); }
  // Objects listed in a scene file are children of the prepared scene's root, in file order.
  static const SceneObject& Top(const Engine::PreparedScene& scene, int i) { return Child(scene.root(), i); }
};

TEST_F(TemplateTest, AnInstanceTakesItsOverridesAndKeepsTheTemplateIntact) {
  content.Write("scenes/S.json", R"({"objects": [{
    "template": "templates/Crate.json", "name": "Crate 2", "position": [0, 0, 5],
    "overrides": {".": {"components": [{"type": "Spinner", "speed": 3}]},
                  "Lid": {"active": false, "components": [{"type": "Marker", "label": "open"}]}},
    "components": [{"type": "Probe", "partner": "Crate 2/Lid"}],
    "children": [{"name": "Extra"}]}]})");
  const auto scene = loader().Prepare("scenes/S.json");
  const SceneObject& crate = Top(*scene, 0);
  EXPECT_EQ(crate.name(), "Crate 2");
  // The scene gives no layer, so the template's Obstacle, number 9 in the fixture's layers, stays.
  EXPECT_EQ(crate.layer(), 9);
  EXPECT_EQ(crate.node().localPosition(), (Engine::Vec3{0, 0, 5}));
  // The override has to change the Spinner that came with the template; were it added as another
  // component, the old one with speed 1 would remain.
  EXPECT_EQ(crate.GetComponent<Spinner>()->speed, 3.0f);
  // Lid from the template comes first, and Extra from the scene is appended after it.
  ASSERT_EQ(crate.node().childCount(), 2);
  const SceneObject& lid = Child(crate, 0);
  EXPECT_FALSE(lid.activeSelf());
  EXPECT_EQ(lid.node().localPosition(), (Engine::Vec3{0, 1, 0}));
  EXPECT_EQ(lid.GetComponent<Marker>()->label, "open");
  EXPECT_EQ(Child(crate, 1).name(), "Extra");
  // This path comes from the scene rather than the template, so it starts at the scene's top level
  // and uses the instance's new name, Crate 2.
  EXPECT_EQ(crate.GetComponent<Probe>()->partner.Get(), &lid);

  const auto* hinge = Child(lid, 0).GetComponent<Everything>();
  EXPECT_EQ(hinge->target.Get(), &crate) << "references inside the template point into the instance";
  EXPECT_EQ(hinge->node.Get(), &lid.node());
  EXPECT_EQ(hinge->spinner.Get(), crate.GetComponent<Spinner>());

  // Asked for after the scene was built: an instance that shared objects with the template would
  // show here as speed 3, an inactive lid, the label "open" or a second child.
  const Engine::ObjectTemplate& original = assets().LoadTemplate("templates/Crate.json");
  EXPECT_EQ(original.root().GetComponent<Spinner>()->speed, 1.0f);
  EXPECT_TRUE(Child(original.root(), 0).activeSelf());
  EXPECT_EQ(Child(original.root(), 0).GetComponent<Marker>()->label, "lid");
  EXPECT_EQ(original.root().node().childCount(), 1);
}

TEST_F(TemplateTest, NestedTemplatesAndVariantsKeepTheirReferencesLocal) {
  content.Write("templates/BigCrate.json", R"({"template": "templates/Crate.json", "name": "BigCrate",
    "scale": [2, 2, 2], "overrides": {"Lid": {"components": [{"type": "Marker", "label": "big"}]}}})");
  content.Write("templates/Tower.json", R"({"name": "Tower", "children": [
    {"template": "templates/Crate.json", "name": "Bottom"},
    {"template": "templates/BigCrate.json", "name": "Top", "position": [0, 2, 0],
     "overrides": {".": {"components": [{"type": "Spinner", "speed": 8}]}}}]})");
  content.Write("scenes/S.json", R"({"objects": [{"template": "templates/Tower.json"},
                                                   {"template": "templates/Tower.json", "name": "Tower 2"}]})");
  const auto scene = loader().Prepare("scenes/S.json");
  // Both towers come from the same file, and the checks run on both so that the second use can't
  // differ from the first.
  for (int t = 0; t < 2; ++t) {
    const SceneObject& tower = Top(*scene, t);
    const SceneObject& bottom = Child(tower, 0);
    const SceneObject& top = Child(tower, 1);
    EXPECT_EQ(bottom.GetComponent<Spinner>()->speed, 1.0f);
    // Top gathers values from three files: label "lid" from Crate is replaced by BigCrate's "big",
    // the scale of 2 comes from BigCrate, and Tower's override sets the speed to 8.
    EXPECT_EQ(top.GetComponent<Spinner>()->speed, 8.0f);
    EXPECT_EQ(top.node().localScale(), (Engine::Vec3{2, 2, 2}));
    EXPECT_EQ(Child(top, 0).GetComponent<Marker>()->label, "big");
    // "." was written in Crate.json, so it means the crate that holds the hinge, even when that
    // crate is nested in a tower.
    EXPECT_EQ(Child(Child(bottom, 0), 0).GetComponent<Everything>()->target.Get(), &bottom);
    EXPECT_EQ(Child(Child(top, 0), 0).GetComponent<Everything>()->target.Get(), &top);
  }
  EXPECT_EQ(Top(*scene, 1).name(), "Tower 2");
}

TEST_F(TemplateTest, AWrittenTemplateReadsBackTheSame) {
  const Engine::ObjectWriter writer(assets().types());
  const Engine::Json written = writer.WriteTemplate(assets().LoadTemplate("templates/Crate.json"), assets().layers());
  EXPECT_EQ(written.at("layer"), "Obstacle");
  // The target is written as a path from the template's root again, not from the hinge that holds
  // it.
  EXPECT_EQ(written.at("children")[0].at("children")[0].at("components")[0].at("target"), ".");
  content.Write("templates/Copy.json", Engine::FormatJson(written));
  // Compares two written forms rather than the written form with the fixture's text, so the writer
  // is free to spell out values which that text leaves out.
  EXPECT_EQ(writer.WriteTemplate(assets().LoadTemplate("templates/Copy.json"), assets().layers()), written);
}

TEST_F(TemplateTest, ARunningCopySeesItsFieldsAndItsHierarchyInOnCreate) {
  content.Write("templates/Probe.json", R"({"name": "P", "components": [{"type": "Probe", "speed": 4,
                                                                      "partner": "Arm"}], "children": [{"name": "Arm"}]})");
  const Engine::ObjectTemplate& t = assets().LoadTemplate("templates/Probe.json");
  Engine::Runtime runtime;
  Engine::HierarchyCopier copier(assets().types());
  SceneObject& copy = copier.Instantiate(runtime, t, {1, 2, 3}, Engine::Quat::Identity());
  const auto* probe = copy.GetComponent<Probe>();
  // Probe keeps the speed it saw on creation. A copier that created the component first and filled
  // in its fields afterwards would leave another value here.
  EXPECT_EQ(probe->speedAtCreate, 4.0f);
  EXPECT_TRUE(probe->partnerAliveAtCreate);
  // Arm must already exist when Probe is created, and the reference must lead to the copy's own
  // child instead of the template's.
  EXPECT_EQ(probe->partner.Get(), &Child(copy, 0));
  EXPECT_EQ(copy.node().position(), (Engine::Vec3{1, 2, 3}));
  EXPECT_TRUE(copy.activeInHierarchy());
}

TEST_F(TemplateTest, ASceneBuildsInOneGoWithEveryFieldSetBeforeOnCreate) {
  content.Write("scenes/S.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "speed": 2, "partner": "B"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe", "speed": 5}]}]})");
  Engine::Runtime runtime;
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(loader().Prepare("scenes/S.json")));
  // The prepared root itself does not enter the runtime: the file's two objects become its root
  // objects, in file order.
  ASSERT_EQ(runtime.rootObjects().size(), 2u);
  const auto* a = runtime.rootObjects()[0]->GetComponent<Probe>();
  const auto* b = runtime.rootObjects()[1]->GetComponent<Probe>();
  EXPECT_EQ(a->speedAtCreate, 2.0f);
  // A refers to B, which stands later in the file and is inactive. It can be alive at this point
  // only if all objects are built before the first OnCreate runs.
  EXPECT_TRUE(a->partnerAliveAtCreate);
  // B's `speed` is 5 in the file, so -1 shows that nothing was recorded for it yet.
  EXPECT_EQ(b->speedAtCreate, -1.0f) << "an inactive object's behaviours wait for their activation";
  EXPECT_FALSE(runtime.rootObjects()[1]->activeSelf());
}

}  // namespace
}  // namespace AssetTests
