/*
 * Tests the tool that adds an item to an enum by editing the text of a header. Each case writes a
 * small header into a temporary source root, sets the item name and the relative path on the
 * component, and calls AddToEnum. Successful edits are compared with the full expected text, so a
 * stray change to spacing, comments or line breaks fails too. Refusals go through ExpectRefused,
 * which checks the return value, the logged reason and that Kinds.h kept its content.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "game/Core/Utilities/EnumModifier.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {
namespace {

using Ostwick::Core::Utilities::EnumModifier;

// The last item has no comma and is followed by a comment, and a second closing brace ends the
// namespace. An edit that looks for the last brace, or adds the comma at the end of the line,
// would go wrong here.
constexpr const char* Header =
    "#pragma once\n"
    "\n"
    "namespace Game {\n"
    "\n"
    "// What a segment is.\n"
    "enum class SegmentKind {\n"
    "  A,\n"
    "  B  // the last one\n"
    "};\n"
    "\n"
    "}  // namespace Game\n";

class EnumModifierTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, not in the order of this list. The
  // holder must therefore stay declared above the reference, which is bound to a component living
  // inside it.
  EnumModifierTest() : _holder("Tools"), modifier(_holder.root().AddComponent<EnumModifier>()) {
    root.Write("Kinds.h", Header);
    modifier.filePathInScriptsFolder = "Kinds.h";
  }

  // Adds `item` and expects a refusal whose log names `reason`, with the file unchanged.
  void ExpectRefused(const std::string& item, const std::string& reason, const std::string& file = "Kinds.h") {
    SCOPED_TRACE(item + " in " + file);
    // This is Kinds.h even when another file is the target, so a test that aims elsewhere has to
    // check that other file itself.
    const std::string before = root.Read("Kinds.h");
    modifier.newItemName = item;
    modifier.filePathInScriptsFolder = file;
    // A recorder made anew for each call keeps the message of an earlier refusal from satisfying
    // this one.
    Engine::LogRecorder log;
    EXPECT_FALSE(modifier.AddToEnum(root.path()));
    EXPECT_TRUE(log.Contains(reason)) << (log.lines().empty() ? "nothing logged" : log.lines().back().text);
    EXPECT_EQ(root.Read("Kinds.h"), before);
  }

  TestSupport::TempFolder root;

 private:
  Engine::ObjectTemplate _holder;

 protected:
  EnumModifier& modifier;
};

// The comma has to go between B and its comment; placed after the comment it would be part of it,
// and B and C would no longer be separated.
TEST_F(EnumModifierTest, AppendsAfterTheLastItemInsideTheEnumsOwnBraces) {
  modifier.newItemName = "C";
  Engine::LogRecorder log;
  ASSERT_TRUE(modifier.AddToEnum(root.path()));
  EXPECT_EQ(root.Read("Kinds.h"),
            "#pragma once\n\nnamespace Game {\n\n// What a segment is.\nenum class SegmentKind {\n  A,\n"
            "  B,  // the last one\n  C\n};\n\n}  // namespace Game\n");
  EXPECT_TRUE(log.Contains("C has been added to the enum!"));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "Kinds.h.tmp"));
}

// The new line copies its surroundings: the four-space indent and the \r\n of the file, with
// nothing added after the closing brace.
TEST_F(EnumModifierTest, KeepsWindowsLineBreaksAndAFileWithoutAFinalOne) {
  root.Write("Kinds.h", "enum Kind {\r\n    First\r\n};");
  modifier.newItemName = "Second";
  ASSERT_TRUE(modifier.AddToEnum(root.path()));
  EXPECT_EQ(root.Read("Kinds.h"), "enum Kind {\r\n    First,\r\n    Second\r\n};");
}

// Negative already ends in a comma, so no second one may appear. The table has to change in two
// places, its size from 2 to 3 and its list by one pair.
TEST_F(EnumModifierTest, KeepsTheNameTableInStep) {
  root.Write("Kinds.h",
             "enum class Look {\n  Positive,\n  Negative,\n};\n"
             "constexpr Engine::EnumTable<Look, 2> EnumNames(Look) {\n"
             "  return {{{Look::Positive, \"Positive\"}, {Look::Negative, \"Negative\"}}};\n}\n");
  modifier.newItemName = "Neutral";
  ASSERT_TRUE(modifier.AddToEnum(root.path()));
  EXPECT_EQ(root.Read("Kinds.h"),
            "enum class Look {\n  Positive,\n  Negative,\n  Neutral\n};\n"
            "constexpr Engine::EnumTable<Look, 3> EnumNames(Look) {\n"
            "  return {{{Look::Positive, \"Positive\"}, {Look::Negative, \"Negative\"}, {Look::Neutral, "
            "\"Neutral\"}}};\n}\n");
}

TEST_F(EnumModifierTest, RefusesBadNamesDuplicatesAndFilesItCannotEdit) {
  ExpectRefused("B", "Enum already has this item!");
  ExpectRefused("A", "Enum already has this item!");
  ExpectRefused("2fast", "is not a C++ identifier");
  ExpectRefused("New Item", "is not a C++ identifier");
  ExpectRefused("", "is not a C++ identifier");
  ExpectRefused("class", "is a C++ keyword");
  ExpectRefused("C", "The provided file path could not be found!", "Missing.h");
  root.Write("Two.h", "enum A {\n  X\n};\nenum B {\n  Y\n};\n");
  ExpectRefused("C", "declares 2 enums", "Two.h");
  root.Write("Inline.h", "enum A { X, Y };\n");
  ExpectRefused("C", "one per line", "Inline.h");
  // The names come from kNames instead of a list written in the function, so there is no pair list
  // here to extend, and the enum must not be changed alone.
  root.Write("Table.h",
             "enum class Look {\n  P\n};\nconstexpr Engine::EnumTable<Look, 1> EnumNames(Look) { return kNames; }\n");
  ExpectRefused("C", "add the item by hand", "Table.h");
  // A capital C occurs nowhere in the text written above, so finding one would mean the item was
  // added.
  EXPECT_EQ(root.Read("Table.h").find("C"), std::string::npos);
}

TEST_F(EnumModifierTest, StaysInsideTheSourceRoot) {
  TestSupport::TempFolder outside;
  outside.Write("Kinds.h", Header);
  const std::string away = (outside.path() / "Kinds.h").string();
  ExpectRefused("C", "is an absolute path", away);
  ExpectRefused("C", "leaves the source root", "../" + outside.path().filename().string() + "/Kinds.h");
  // The first .. cancels sub and the second climbs above the root, so looking at the start of the
  // path is not enough.
  ExpectRefused("C", "leaves the source root", "sub/../../Kinds.h");
  // Read as text, linked/Kinds.h stays inside the root; it shows where it leads once the link is
  // resolved.
  std::filesystem::create_symlink(outside.path(), root.path() / "linked");
  ExpectRefused("C", "leads outside the source root through a link", "linked/Kinds.h");
  EXPECT_EQ(outside.Read("Kinds.h"), Header);

  // The folder has to exist, since a POSIX system looks up sub before it follows the .. after it.
  std::filesystem::create_directories(root.path() / "sub");
  modifier.newItemName = "C";
  modifier.filePathInScriptsFolder = "sub/../Kinds.h";
  EXPECT_TRUE(modifier.AddToEnum(root.path())) << "a .. that stays inside is fine";
}

}  // namespace
}  // namespace CoreTests
