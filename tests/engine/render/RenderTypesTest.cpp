/*
 * Checks how render components are read from and written to scene JSON, using a kit that holds a
 * folder of files and a scene loader. One table drives a round trip through each listed component,
 * a second one feeds in bad values and compares the reported file, JSON path and message. The last
 * test loads a whole scene to see which template instances end up with the same material object.
 * The fixture registers the render types first, because the loader has to find components by their
 * type names.
 */
#include <gtest/gtest.h>

#include "SceneFileKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

namespace {

using Engine::Json;
using RenderTests::SceneFileKit;

// One component to read and write back: its registered type name and its fields as JSON text,
// parsed when the test runs. A type may appear more than once, as MeshRenderer does to cover a
// null mesh with an empty material list.
struct FieldsCase {
  const char* type;
  const char* fields;
};

// Every authored field of every render component, with values other than the defaults.
const FieldsCase RoundTrips[] = {
    {"MeshRenderer", R"({"mesh": "Sphere", "castShadows": false, "receiveShadows": false, "materials": [
        {"name": "Red", "color": [1, 0, 0, 1], "emissionColor": [0.25, 0, 0, 1], "lit": false, "transparent": true,
         "enableInstancing": false},
        {"color": [0, 0, 1, 0.5]}]})"},
    {"MeshRenderer", R"({"mesh": null, "materials": []})"},
    {"Camera", R"({"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 90, "clearFlags": "SolidColor",
                   "clearColor": [0.1, 0.2, 0.3, 1], "depth": 2})"},
    {"Light", R"({"color": [1, 0.5, 0.25, 1], "intensity": 1.5, "shadows": false, "shadowStrength": 0.3,
                  "shadowDistance": 12})"},
    {"Environment", R"({"settings": {"skyTopColor": [0, 0, 1, 1], "skyHorizonColor": [1, 1, 1, 1],
                        "groundColor": [0.5, 0.5, 0.5, 1], "ambientSkyColor": [0.25, 0.25, 1, 1],
                        "ambientGroundColor": [0.25, 0.125, 0, 1], "ambientIntensity": 0.5, "fog": false,
                        "fogStart": 5, "fogEnd": 9}})"},
    {"LineRenderer", R"({"positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false, "startWidth": 0.5,
                         "endWidth": 0.25, "widthMultiplier": 2, "startColor": [1, 1, 1, 0.5],
                         "endColor": [0, 0, 0, 0], "alignment": "Horizontal",
                         "material": {"color": [0, 1, 0, 1], "lit": false}})"},
    {"TrailRenderer", R"({"emitting": false, "time": 2, "startWidth": 0.5, "endWidth": 0.125, "widthMultiplier": 3,
                          "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 0], "minVertexDistance": 0.25,
                          "maxPoints": 16, "material": null})"},
    {"ParticleObject", R"({"count": 7, "playOnEnable": false, "repeatInterval": 0.5, "minLifetime": 0.25,
                           "maxLifetime": 2, "minSpeed": 1, "maxSpeed": 6, "minSize": 0.125, "maxSize": 0.5,
                           "sizeOverLifetime": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": -1},
                                                {"time": 1, "value": 0, "inTangent": -1, "outTangent": 0}],
                           "startColor": [1, 1, 0, 1], "endColor": [1, 0, 0, 0], "gravity": 0.5, "drag": 0.25,
                           "spreadAngle": 180, "radius": 0.75, "renderMode": "Cube", "destroyOnFinish": true})"},
    {"PostProcessVolume", R"({"weight": 0.5, "profile": {
        "chromaticAberration": {"enabled": false, "intensity": 0.5},
        "motionBlur": {"enabled": true, "shutterAngle": 180, "sampleCount": 4}}})"},
    {"Animator", R"({"speed": 2, "controller": {
        "name": "Hop",
        "parameters": [{"name": "go", "type": "Bool", "defaultFloat": 0, "defaultBool": true},
                       {"name": "pace", "type": "Float", "defaultFloat": 1.5, "defaultBool": false}],
        "states": [
          {"name": "Idle", "clip": null, "speed": 1, "speedParameter": ""},
          {"name": "Hop", "speed": 0.5, "speedParameter": "pace", "clip": {
            "name": "HopClip", "length": 2, "loop": false,
            "tracks": [{"path": "Body", "property": "localEulerAngles.z",
                        "curve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 90}]}]}}],
        "transitions": [{"from": "", "to": "Hop", "duration": 0.25,
                         "conditions": [{"parameter": "go", "mode": "IfNot", "threshold": 0.5}]}],
        "defaultState": "Idle"}})"},
};

class RenderTypesTest : public ::testing::Test {
 protected:
  // The kit member is constructed before this body runs, but no test loads a component until both
  // are done. A new fixture is made for each test, so registration repeats on the shared registry
  // and has to tolerate that.
  RenderTypesTest() { Engine::RegisterRenderTypes(Engine::TypeRegistry::Shared()); }
  SceneFileKit kit;
};

TEST_F(RenderTypesTest, EveryComponentReadsBackAsWritten) {
  for (const FieldsCase& c : RoundTrips) {
    // Puts the type and its JSON into any failure message, since the loop would otherwise not show
    // which row failed.
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    RenderTests::ExpectRoundTrip(kit, c.type, Json::parse(c.fields));
  }
}

TEST_F(RenderTypesTest, BadValuesNameTheFieldAndWhatIsAllowed) {
  // The path is where the error must point, down to the offending key, and the last field is a
  // piece of text the message must contain, such as the list of allowed names.
  struct Bad {
    const char* type;
    const char* fields;
    const char* path;
    const char* says;
  };
  // The rows cover an unknown mesh name, a misspelt key, an unknown enum value and an unknown
  // animated property deep inside a controller. The paths start at /objects/0/components/0 because
  // the component under test is the first one on the first object.
  const Bad cases[] = {
      {"MeshRenderer", R"({"mesh": "Teapot"})", "/objects/0/components/0/mesh", "Cube, Sphere, Plane"},
      {"MeshRenderer", R"({"materials": [{"colour": [1, 0, 0]}]})", "/objects/0/components/0/materials/0/colour",
       "color, emissionColor, lit"},
      {"Camera", R"({"clearFlags": "Skybox"})", "/objects/0/components/0/clearFlags", "Sky, SolidColor, DepthOnly"},
      {"Animator", R"({"controller": {"states": [{"clip": {"tracks": [{"property": "position.x"}]}}]}})",
       "/objects/0/components/0/controller/states/0/clip/tracks/0/property", "localPosition.x"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.fields);
    // The fields parse as valid JSON, so the error comes from reading them into the component and
    // not from the parser.
    const Engine::LoadError e = kit.ErrorOf(c.type, Json::parse(c.fields));
    EXPECT_EQ(e.file(), "scenes/Case.json");
    EXPECT_EQ(e.jsonPath(), c.path);
    // Looks for a part of the message, so its wording may change as long as the allowed names stay
    // in it.
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
  }
}

// Instances of one template share the template's material; an override gives its instance a material of its own and
// leaves the shared one as it was.
TEST_F(RenderTypesTest, TemplateInstancesShareTheirMaterialUntilOverridden) {
  // The material is written inline in the template, so sharing has to come from the loader reusing
  // what it built for the template, not from a reference to a common material file.
  kit.folder.Write("templates/Tile.json", R"({"name": "Tile", "components": [
      {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "Stone", "color": [0.5, 0.5, 0.5, 1]}]}]})");
  // A and B take the template as it is. C overrides the object at ".", the template's root, and
  // names the MeshRenderer by type while giving new materials and no mesh.
  kit.folder.Write("scenes/Tiles.json", R"({"objects": [
      {"template": "templates/Tile.json", "name": "A"},
      {"template": "templates/Tile.json", "name": "B"},
      {"template": "templates/Tile.json", "name": "C", "overrides": {".": {"components": [
        {"type": "MeshRenderer", "materials": [{"color": [1, 0, 0, 1]}]}]}}}]})");
  Engine::Runtime runtime;
  // The scene is built before this returns, so the objects can be looked up by name straight away.
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(kit.loader.Prepare("scenes/Tiles.json")));
  // Returns the shared pointer itself, so comparing two results tells whether they are the same
  // material object, not whether two materials look alike.
  const auto material = [&runtime](const char* name) {
    return runtime.FindObject(name)->GetComponent<Engine::MeshRenderer>()->materials.at(0);
  };
  EXPECT_EQ(material("A"), material("B"));
  // Checked after C has been built with its red material, so a loader that wrote the override into
  // the shared material would show red here.
  EXPECT_EQ(material("A")->color, (Engine::ColorRGBA{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(material("A")->name(), "Stone");
  EXPECT_NE(material("C"), material("A"));
  EXPECT_EQ(material("C")->color, (Engine::ColorRGBA{1, 0, 0, 1}));
  // The override left the mesh out, so C must keep the template's cube; replacing the whole
  // component would lose it.
  EXPECT_EQ(runtime.FindObject("C")->GetComponent<Engine::MeshRenderer>()->mesh, Engine::Mesh::Cube());
}

}  // namespace
