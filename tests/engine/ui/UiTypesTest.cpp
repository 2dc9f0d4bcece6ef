/*
 * Checks that UI components survive the way through scene files. A table pairs type names with
 * JSON fields, and one test sends each row through the shared round trip helper. The other looks
 * at what loading adds: button calls bound to objects of the scene, and the error for an unknown
 * anchor name.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/SceneFileKit.h"

namespace {

using Engine::Json;
using RenderTests::SceneFileKit;

// The fields are raw JSON text, parsed when the row's turn comes.
struct FieldsCase {
  const char* type;
  const char* fields;
};

// Every authored field of every UI component (the element's layout fields come first), with values other than the
// defaults.
const FieldsCase RoundTrips[] = {
    {"UiElement", R"({"anchor": "BottomRight", "position": [-10, 20], "size": [30, 40]})"},
    {"Canvas", R"({"referenceResolution": [720, 1280], "matchWidthOrHeight": 1, "useSafeArea": false,
                   "sortingOrder": 3})"},
    {"Panel", R"({"anchor": "Stretch", "position": [0, 5], "size": [0, 0], "color": [0, 0, 0, 0.5],
                  "cornerRadius": 12, "fill": "Vignette", "vignetteInner": 0.25, "vignetteOuter": 0.75})"},
    {"Button", R"({"anchor": "Bottom", "position": [0, 45], "size": [520, 140], "color": [1, 0.5, 0, 1],
                   "pressedColor": [0.5, 0.25, 0, 1], "disabledColor": [0.5, 0.5, 0.5, 1], "cornerRadius": 75,
                   "interactable": false, "onClick": [
                     {"target": "Other", "component": "UIManager", "method": "StartMethod"},
                     {"target": null, "component": "", "method": "Reset"}]})"},
    {"Text", R"({"anchor": "Top", "text": "LEVEL 3\nGo", "fontSize": 96, "color": [0.25, 0.5, 1, 1],
                 "alignment": "Right", "verticalAlignment": "Bottom", "wrap": true, "lineSpacing": 1.25,
                 "outlineWidth": 2, "outlineColor": [1, 1, 1, 1]})"},
};

class UiTypesTest : public ::testing::Test {
 protected:
  // Runs again for each test, as gtest builds a new fixture every time. The kit member is
  // constructed before this body; the types only have to be known by the first Prepare.
  UiTypesTest() { Engine::RegisterUiTypes(Engine::TypeRegistry::Shared()); }
  SceneFileKit kit;
};

TEST_F(UiTypesTest, EveryComponentReadsBackAsWritten) {
  for (const FieldsCase& c : RoundTrips) {
    // Failures are raised inside the shared helper, so the trace is what names the row. A failed
    // ASSERT there leaves just the helper, and the loop goes on with the next row.
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    RenderTests::ExpectRoundTrip(kit, c.type, Json::parse(c.fields));
  }
}

TEST_F(UiTypesTest, ButtonCallsBindToTheObjectsOfTheScene) {
  const auto scene = kit.Prepare("Button", Json::parse(R"({"onClick": [{"target": "Other", "method": "Go"}]})"));
  Engine::Runtime runtime;
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(scene));
  const auto* button = runtime.FindObject("Holder")->GetComponent<Engine::Button>();
  ASSERT_EQ(button->onClick.size(), 1u);
  // The target was written as a name in the file and must now be the object living in this
  // runtime, not the one in the prepared scene.
  EXPECT_EQ(button->onClick[0].target.Get(), runtime.FindObject("Other"));
  EXPECT_EQ(button->onClick[0].method, "Go");

  const Engine::LoadError e = kit.ErrorOf("Panel", Json::parse(R"({"anchor": "Middle"})"));
  // The path counts as the file does: the component is number 0 there, although it sits at index 1
  // of the loaded object.
  EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/anchor");
  EXPECT_NE(e.message().find("TopLeft, Top, TopRight"), std::string::npos) << e.message();
}

}  // namespace
