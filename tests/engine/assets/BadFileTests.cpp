/*
 * Loads broken scene content and checks that the first fault is reported with its file, its place
 * in the JSON and what was expected there. Most of it is a table: a row is written to a temporary
 * folder, SceneLoader::Prepare reads it, and the LoadError is compared part by part. The error
 * names the innermost place of the fault, and the references that led there are appended to its
 * message. The tests after the table use the fixture's own folder and database to check the joined
 * error text, what stays loaded after a failure, and comments in JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/assets/ContentFixture.h"

namespace AssetTests {
namespace {

// A further file for a row, with its path relative to the row's content folder.
struct File {
  const char* path;
  const char* text;
};

// One row of the table: the content to write and the three parts of the error it must cause. The
// expected parts are compared for equality, so a change of wording in the loader has to be
// repeated here.
struct BadFile {
  // Shown by SCOPED_TRACE when a check fails, which is the way to find the row, as the rows share
  // one loop and one path for their scene.
  const char* name;
  const char* scene;  // written to scenes/S.json, which is then loaded
  // Templates and data assets that the scene refers to, directly or through one another. They are
  // written before Prepare runs; a row that needs a missing file, such as templates/None.json,
  // leaves this empty.
  std::vector<File> others;
  // The file that holds the fault, which need not be the scene. In "template containing itself"
  // the scene uses Loop.json, that uses Inner.json, and Inner.json names Loop.json again; the
  // error belongs to Inner.json, where the circle closes, and the message then lists Loop.json and
  // scenes/S.json as the places it was referenced from.
  const char* file;
  // A JSON pointer into that file, with list positions counted from 0: the "a" in "v3": [1, "a",
  // 3] is at /objects/0/components/0/v3/1. It is empty when the fault concerns the file as a
  // whole, as with malformed JSON, a top level that is no object, or a file that cannot be read.
  // An unknown key is pointed at by its own name, a missing key by the object that lacks it.
  const char* jsonPath;
  // The text without file and path, which LoadError keeps apart; TheErrorTextNamesFileAndPath
  // checks how what() joins the three.
  const char* message;
};

// A scene with one object holding one component: {"objects": [{"name": "A", "components": [<component>]}]}.
#define ONE(component) R"({"objects": [{"name": "A", "components": [)" component "]}]}"

// ONE joins string literals side by side, so its argument must be a literal; the component then
// sits at /objects/0/components/0. Some messages quote complete lists of registered types, fields
// or layers, so a new test component or field changes the expected text of those rows. The
// malformed JSON row holds the parser library's own wording; its column 14 is the "}" after the 13
// characters of {"objects": [. Two objects named Twin show that an ambiguous reference is refused,
// and not settled by taking the first match.
const BadFile Cases[] = {
    {"malformed JSON",
     R"({"objects": [})",
     {},
     "scenes/S.json",
     "",
     "malformed JSON: parse error at line 1, column 14: syntax error while parsing value - unexpected '}'; expected "
     "'[', '{', or a literal"},
    {"not a scene", "[1, 2]", {}, "scenes/S.json", "", "expected a scene {\"objects\": [...]}, got [1,2]"},
    {"unknown scene key",
     R"({"objets": []})",
     {},
     "scenes/S.json",
     "/objets",
     "unknown key 'objets' of a scene (its keys: objects)"},
    {"unknown object key",
     R"({"objects": [{"name": "A", "colour": 1}]})",
     {},
     "scenes/S.json",
     "/objects/0/colour",
     "unknown key 'colour' of an object (its keys: name, template, active, layer, position, rotation, scale, "
     "components, children, overrides)"},
    {"unknown component type",
     ONE(R"({"type": "Nope"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/type",
     "unknown component type 'Nope' (registered: Everything, FastSpinner, Marker, Probe, Spinner)"},
    {"component without type",
     ONE(R"({"speed": 1})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0",
     "a component needs a \"type\""},
    {"unknown field",
     ONE(R"({"type": "Spinner", "speeed": 1})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/speeed",
     "unknown field 'speeed' of Spinner (its fields: speed)"},
    {"wrong type",
     ONE(R"({"type": "Spinner", "speed": "fast"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/speed",
     "expected a number, got \"fast\""},
    {"int out of range",
     ONE(R"({"type": "Everything", "count": 3000000000})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/count",
     "expected a whole number in -2147483648..2147483647, got 3000000000"},
    {"int with a fraction",
     ONE(R"({"type": "Everything", "count": 1.5})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/count",
     "expected a whole number in -2147483648..2147483647, got 1.5"},
    {"unknown enum name",
     ONE(R"({"type": "Everything", "lane": "Up"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/lane",
     "expected one of Left, Middle, Right, got \"Up\""},
    {"short vector",
     ONE(R"({"type": "Everything", "v3": [1, 2]})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/v3",
     "expected a list of 3 numbers [x, y, z], got [1,2]"},
    {"bad vector element",
     ONE(R"({"type": "Everything", "v3": [1, "a", 3]})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/v3/1",
     "expected a number, got \"a\""},
    {"ragged matrix",
     ONE(R"({"type": "Everything", "grid": [[1, 2], [3]]})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/grid/1",
     "expected a row of 2 values like the first row, got [3]"},
    {"unknown record field",
     ONE(R"({"type": "Everything", "interval": {"from": 1, "too": 2}})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/interval/too",
     "unknown field 'too' of Interval (its fields: from, to)"},
    {"unknown curve key field",
     ONE(R"({"type": "Everything", "curve": [{"time": 0, "value": 1, "slope": 2}]})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/curve/0/slope",
     "unknown field 'slope' of a curve key (its fields: time, value, inTangent, outTangent)"},
    {"unknown layer",
     R"({"objects": [{"name": "A", "layer": "Water"}]})",
     {},
     "scenes/S.json",
     "/objects/0/layer",
     "expected a layer name (Default, Player, Obstacle) or a layer number 0..31, got \"Water\""},
    {"unknown layer in a mask",
     ONE(R"({"type": "Everything", "mask": ["Player", "Water"]})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/mask/1",
     "expected a layer name (Default, Player, Obstacle) or a layer number 0..31, got \"Water\""},
    {"state field authored",
     ONE(R"({"type": "Everything", "frames": 3})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/frames",
     "'frames' of Everything is run-time state and cannot be authored"},
    {"disabling a plain component",
     ONE(R"({"type": "Marker", "enabled": false})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/enabled",
     "a Marker is not a behaviour and cannot be disabled"},
    {"dangling reference",
     ONE(R"({"type": "Everything", "target": "Nobody"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/target",
     "dangling reference: no object has the path 'Nobody'"},
    {"ambiguous reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "Twin"}]},
                     {"name": "Twin"}, {"name": "Twin"}]})",
     {},
     "scenes/S.json",
     "/objects/0/components/0/target",
     "dangling reference: 2 objects have the path 'Twin'; rename one of them"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "spinner": "Plain"}]}, {"name": "Plain"}]})",
     {},
     "scenes/S.json",
     "/objects/0/components/0/spinner",
     "expected the path of an object with a Spinner component, but 'Plain' is not"},
    {"reference of the wrong JSON type",
     ONE(R"({"type": "Everything", "target": 3})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/target",
     "expected null or the path of an object, got 3"},
    {"missing template",
     R"({"objects": [{"template": "templates/None.json"}]})",
     {},
     "templates/None.json",
     "",
     "cannot read the file: No such file or directory (referenced from scenes/S.json at /objects/0/template)"},
    {"bad field inside a template",
     R"({"objects": [{"template": "templates/Bad.json"}]})",
     {{"templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Spinner", "speed": [1]}]})"}},
     "templates/Bad.json",
     "/components/0/speed",
     "expected a number, got [1] (referenced from scenes/S.json at /objects/0/template)"},
    {"template containing itself",
     R"({"objects": [{"template": "templates/Loop.json"}]})",
     {{"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "templates/Inner.json"}]})"},
      {"templates/Inner.json", R"({"name": "Inner", "children": [{"template": "templates/Loop.json"}]})"}},
     "templates/Inner.json",
     "/children/0/template",
     "the template 'templates/Loop.json' would contain an instance of itself (referenced from templates/Loop.json at "
     "/children/0/template) (referenced from scenes/S.json at /objects/0/template)"},
    {"overrides without a template",
     R"({"objects": [{"name": "A", "overrides": {}}]})",
     {},
     "scenes/S.json",
     "/objects/0/overrides",
     "\"overrides\" change the objects of a template instance, and this object has no \"template\""},
    {"override of a missing object",
     R"({"objects": [{"template": "templates/Crate.json", "overrides": {"Lid": {}}}]})",
     {{"templates/Crate.json", R"({"name": "Crate"})"}},
     "scenes/S.json",
     "/objects/0/overrides/Lid",
     "no object has the path 'Lid' inside this instance"},
    {"override of a missing component",
     R"({"objects": [{"template": "templates/Crate.json",
                      "overrides": {".": {"components": [{"type": "Marker", "label": "x"}]}}}]})",
     {{"templates/Crate.json", R"({"name": "Crate"})"}},
     "scenes/S.json",
     "/objects/0/overrides/./components/0/type",
     "'Crate' has no Marker component to change"},
    {"unknown override key",
     R"({"objects": [{"template": "templates/Crate.json", "overrides": {".": {"children": []}}}]})",
     {{"templates/Crate.json", R"({"name": "Crate"})"}},
     "scenes/S.json",
     "/objects/0/overrides/./children",
     "unknown key 'children' of an override (its keys: active, layer, position, rotation, scale, components)"},
    {"asset of the wrong type",
     ONE(R"({"type": "Everything", "segment": "assets/C.json"})"),
     {{"assets/C.json", R"({"type": "Container"})"}},
     "scenes/S.json",
     "/objects/0/components/0/segment",
     "expected the path of a SegmentBase asset file, but 'assets/C.json' is a Container"},
    {"unknown asset type",
     ONE(R"({"type": "Everything", "segment": "assets/X.json"})"),
     {{"assets/X.json", R"({"type": "Spinner"})"}},
     "assets/X.json",
     "/type",
     "expected a data asset type (registered: Container, Module, Pattern), got \"Spinner\" (referenced from "
     "scenes/S.json at /objects/0/components/0/segment)"},
    {"scene object referenced from a data asset",
     ONE(R"({"type": "Everything", "segment": "assets/M.json"})"),
     {{"assets/M.json", R"({"type": "Module", "prefab": "templates/Crate.json", "length": "long"})"},
      {"templates/Crate.json", R"({"name": "Crate"})"}},
     "assets/M.json",
     "/length",
     "expected a number, got \"long\" (referenced from scenes/S.json at /objects/0/components/0/segment)"},
    {"template where an asset belongs",
     ONE(R"({"type": "Everything", "prefab": "assets/M.json"})"),
     {{"assets/M.json", R"({"type": "Module"})"}},
     "assets/M.json",
     "/type",
     "expected an object template, but this file has a \"type\" like a data asset (referenced from scenes/S.json at "
     "/objects/0/components/0/prefab)"},
    {"path leaving the content folder",
     ONE(R"({"type": "Everything", "prefab": "../outside.json"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/prefab",
     "the path '../outside.json' leaves the content folder"},
    {"absolute path",
     ONE(R"({"type": "Everything", "prefab": "/etc/passwd"})"),
     {},
     "scenes/S.json",
     "/objects/0/components/0/prefab",
     "expected a path inside the content folder, got the absolute path '/etc/passwd'"},
};

#undef ONE

// Puts these tests in a suite of their own while taking over the content folder, loader and
// helpers of ContentFixture.
class BadFileTest : public ContentFixture {};

TEST_F(BadFileTest, EachBadFileGivesOneErrorNamingFilePathAndExpectation) {
  for (const BadFile& c : Cases) {
    SCOPED_TRACE(c.name);
    // A new folder and database for each row keep the rows apart: several write their own
    // templates/Crate.json, and the count check at the end needs a database that started empty.
    // The loader refers to the database and the database to the folder, so they are declared in
    // this order and go away in reverse.
    TestSupport::TempFolder folder;
    // The layer names given here are the ones that the "unknown layer" messages list: Default,
    // Player and Obstacle.
    Engine::AssetDatabase db(folder.path(), Layers());
    Engine::SceneLoader loader(db);
    folder.Write("scenes/S.json", c.scene);
    for (const File& f : c.others) {
      folder.Write(f.path, f.text);
    }
    try {
      // There is no Runtime in this test, so the fault has to be found while the files are
      // prepared, before objects could be made. This covers references between objects too, such
      // as the dangling target "Nobody".
      loader.Prepare("scenes/S.json");
      // Reached when Prepare throws nothing. ADD_FAILURE does not leave the function, so the
      // remaining rows still run.
      ADD_FAILURE() << "loaded";
    } catch (const Engine::LoadError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.jsonPath(), c.jsonPath);
      EXPECT_EQ(e.message(), c.message);
    }
    // Templates that were read without fault must go as well. In "override of a missing object"
    // Crate.json is fine and the scene fails afterwards, yet the count has to be back at 0.
    EXPECT_EQ(db.count(), 0u) << "a failed scene leaves no template or asset loaded";
  }
}

TEST_F(BadFileTest, TheErrorTextNamesFileAndPath) {
  // An object in the wrong place is described as "an object", while the short lists in the table
  // are printed as they are, such as [1,2].
  content.Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": {}}]}]})");
  const Engine::LoadError e = SceneError("scenes/S.json");
  EXPECT_STREQ(e.what(), "scenes/S.json: at /objects/0/components/0/speed: expected a number, got an object");
}

TEST_F(BadFileTest, AssetsLoadedBeforeAFailedSceneStay) {
  content.Write("templates/Crate.json", R"({"name": "Crate"})");
  content.Write("scenes/Good.json", R"({"objects": [{"template": "templates/Crate.json"}]})");
  // The template comes first and is valid; the number given as the second object's name then makes
  // the scene fail after Crate.json was already in use.
  content.Write("scenes/Bad.json", R"({"objects": [{"template": "templates/Crate.json"}, {"name": 3}]})");
  loader().Prepare("scenes/Good.json");
  // The error itself does not matter here; the call is made to let a load fail between the two
  // good ones.
  SceneError("scenes/Bad.json");
  // Undoing a failed load may remove just what that load brought in. Crate.json was loaded earlier
  // for Good.json, so it stays and the count is 1, not 0.
  EXPECT_EQ(assets().count(), 1u);
  EXPECT_NO_THROW(loader().Prepare("scenes/Good.json"));
}

TEST_F(BadFileTest, CommentsAreAllowed) {
  // Standard JSON has no comments, so the parser must be told to skip them; the text has one of
  // each form, to the end of the line and inline.
  content.Write("scenes/S.json", R"({
    // the player's spinner
    "objects": [{"name": "A", /* inline */ "components": [{"type": "Spinner", "speed": 2}]}]
  })");
  EXPECT_NO_THROW(loader().Prepare("scenes/S.json"));
}

}  // namespace
}  // namespace AssetTests
