/*
 * Checks how a content project loads, edits, saves and creates assets, on a small folder of JSON
 * notes. The fixture writes the folder before each test, and each test opens its own project on
 * it, so changes don't carry over. Assertions look at both sides: the assets in memory, often as
 * JSON snapshots, and the files on disk.
 */
#include <gtest/gtest.h>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorTestTypes.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TempFolder.h"

namespace EditorTests {
namespace {

using Editor::ContentProject;

class ContentProjectTest : public ::testing::Test {
 protected:
  // The notes cover different cases: A links to B, Bad is valid JSON with a wrong type for its
  // count, and Broken is cut off and isn't JSON at all. The tests rely on four notes with two
  // failures, so a new file here changes their counts.
  void SetUp() override {
    RegisterEditorTestTypes();
    folder.Write("notes/A.json", R"({"type": "Note", "count": 1, "text": "a", "next": "notes/B.json"})");
    folder.Write("notes/B.json", R"({"type": "Note", "count": 2})");
    folder.Write("notes/Bad.json", R"({"type": "Note", "count": "many"})");
    folder.Write("notes/Broken.json", R"({"type": "Note", "count": )");
    folder.Write("scenes/Level.json", R"({"objects": []})");
  }
  // Use this only for a file that loaded, since the asset is dereferenced without a check. An
  // asset of another type makes the cast throw.
  Note& NoteAt(ContentProject& project, const std::string& path) {
    return dynamic_cast<Note&>(*project.FileAt(path)->asset);
  }

  TestSupport::TempFolder folder;
};

TEST_F(ContentProjectTest, ListsTheDataAssetsAndNamesTheFileAndFieldOfEachOneThatFailsToLoad) {
  ContentProject project(folder.path());
  ASSERT_EQ(project.files().size(), 4u);  // the scene is not a data asset
  EXPECT_NE(project.FileAt("notes/A.json")->asset, nullptr);
  // Pointers are compared, so the link must lead to the very object the project lists, not to a
  // second copy of B.
  EXPECT_EQ(NoteAt(project, "notes/A.json").next.Get(), project.FileAt("notes/B.json")->asset);
  const ContentProject::AssetFile* bad = project.FileAt("notes/Bad.json");
  EXPECT_EQ(bad->asset, nullptr);
  EXPECT_EQ(bad->errorField, "/count");
  EXPECT_NE(bad->error.find("notes/Bad.json"), std::string::npos);
  EXPECT_EQ(project.FileAt("notes/Broken.json")->asset, nullptr);
  EXPECT_EQ(project.errorCount(), 2u);

  // Fixed on disk, the file loads on the next scan.
  folder.Write("notes/Bad.json", R"({"type": "Note", "count": 3})");
  project.Scan();
  // An assertion that stops the test, because the next line would otherwise follow a null asset.
  ASSERT_NE(project.FileAt("notes/Bad.json")->asset, nullptr);
  EXPECT_EQ(NoteAt(project, "notes/Bad.json").count, 3);
  EXPECT_EQ(project.errorCount(), 1u);
}

TEST_F(ContentProjectTest, AFileLinkedFromOutsideTheFolderIsNotRead) {
  TestSupport::TempFolder outside;
  // The target is a well-formed note, so the error can only come from its being reached through a
  // link. The entry still appears in the list, with the reason.
  const auto secret = outside.Write("Secret.json", R"({"type": "Note", "count": 9})");
  std::filesystem::create_symlink(secret, folder.path() / "notes/Linked.json");
  ContentProject project(folder.path());
  const ContentProject::AssetFile* linked = project.FileAt("notes/Linked.json");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->asset, nullptr);
  EXPECT_NE(linked->error.find("notes/Linked.json"), std::string::npos) << linked->error;
}

TEST_F(ContentProjectTest, UndoAndRedoRestoreEveryFieldExactlyAndTheUnsavedMarkFollows) {
  ContentProject project(folder.path());
  Note& a = NoteAt(project, "notes/A.json");
  // Taken before the first change, so that undo can be compared with the full starting state
  // rather than field by field.
  const Engine::Json original = project.Snapshot(a);
  project.Change(a, "Edit note", [&] {
    a.count = 7;
    a.text = "changed";
    a.color = {0.5f, 0.25f, 0, 1};
    a.numbers = {3, 1, 2};
    a.next = Engine::Ref<Note>();
  });
  // A second change before the gesture ends belongs to the same step.
  project.Change(a, "ignored", [&] { a.count = 8; });
  // Closes the step. Both changes then undo together, under the label of the first one.
  project.EndGesture();
  const Engine::Json edited = project.Snapshot(a);
  EXPECT_TRUE(project.IsDirty(a));
  EXPECT_EQ(project.history().size(), 1u);
  EXPECT_EQ(project.history().undoLabel(), "Edit note");

  ASSERT_TRUE(project.Undo());
  EXPECT_EQ(project.Snapshot(a), original);
  // Equal snapshots show that the JSON matches; this also checks that the live link leads to B
  // again.
  EXPECT_EQ(a.next.Get(), project.FileAt("notes/B.json")->asset);
  EXPECT_FALSE(project.IsDirty(a));
  ASSERT_TRUE(project.Redo());
  EXPECT_EQ(project.Snapshot(a), edited);
  EXPECT_TRUE(project.IsDirty(a));
  // The only step has already been redone, so there is nothing left to redo.
  EXPECT_FALSE(project.Redo());

  // An edit that changes nothing is no step.
  project.Change(a, "Nothing", [] {});
  project.EndGesture();
  EXPECT_EQ(project.history().size(), 1u);
}

TEST_F(ContentProjectTest, SaveWritesOnlyChangedAssetsInTheFileFormatAndClearsTheMark) {
  ContentProject project(folder.path());
  Note& b = NoteAt(project, "notes/B.json");
  // Raw text is compared, so even a rewrite with the same values in another layout would count as
  // a change.
  const std::string untouchedA = folder.Read("notes/A.json");
  project.Change(b, "Count", [&] { b.count = 5; });
  std::string error;
  ASSERT_TRUE(project.SaveAll(&error)) << error;
  EXPECT_FALSE(project.anyDirty());
  EXPECT_EQ(folder.Read("notes/A.json"), untouchedA);
  EXPECT_EQ(folder.Read("notes/B.json"), Engine::FormatJson(project.Snapshot(b)));
  // No temporary file may stay behind beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "notes/B.json.tmp"));
  // Undoing past the save marks the asset again: the file no longer holds what is shown.
  project.Undo();
  EXPECT_TRUE(project.IsDirty(b));
}

TEST_F(ContentProjectTest, CreatesAssetsUnderTheirDefaultNamesAndUndoTakesTheFileBack) {
  ContentProject project(folder.path());
  Engine::DataAsset& first = project.Create("Note", "notes", "New Note");
  // The name is already taken, so the second asset gets a number: "New Note", then "New Note 1".
  Engine::DataAsset& second = project.Create("Note", "notes", "New Note");
  EXPECT_EQ(first.name(), "New Note");
  EXPECT_EQ(second.name(), "New Note 1");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "notes/New Note 1.json"));

  project.Undo();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "notes/New Note 1.json"));
  // After the undo the entry stays listed and is only marked as removed. That lets the redo bring
  // the file back, and the reference held in this test is used again after it.
  EXPECT_TRUE(project.FileAt("notes/New Note 1.json")->removed);
  project.Redo();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "notes/New Note 1.json"));
  EXPECT_FALSE(project.IsDirty(second));

  // An unknown type and a folder outside the project are both refused with an exception.
  EXPECT_THROW(project.Create("NoSuchType", "notes", "X"), Engine::Error);
  EXPECT_THROW(project.Create("Note", "../outside", "X"), Engine::Error);
}

}  // namespace
}  // namespace EditorTests
