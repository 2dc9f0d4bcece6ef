/*
 * Gives the loaders input that is too deep, too large, out of numeric range or reached through
 * links and special files, and checks that it ends in a LoadError instead of a crash or a hang.
 * Most tests write a scene, load it through the fixture and compare the file, JSON path and
 * message of the error. Inputs just inside a limit are tried as well, so that a check which
 * refuses too much also fails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/assets/JsonFile.h"
#include "tests/engine/assets/ContentFixture.h"

namespace AssetTests {
namespace {

// Files made to break the loaders rather than by a slip: nesting that would exhaust the stack, numbers no double
// holds, links out of the content folder or to a device, files too large to be content.
class HostileFileTest : public ContentFixture {
 protected:
  // Reuses one scene path for every text. If the scene loads after all, SceneError records a
  // failure and returns an error with empty parts, so the caller's comparisons still run.
  Engine::LoadError SceneErrorOf(const std::string& text) {
    content.Write("scenes/S.json", text);
    return SceneError("scenes/S.json");
  }
};

// Builds the text in loops rather than by recursion, so a depth of 100000 costs the test no stack.
// With "[", "", "]" and depth 3 it gives [[[]]].
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += open;
  }
  text += inner;
  for (int i = 0; i < depth; ++i) {
    text += close;
  }
  return text;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

TEST_F(HostileFileTest, NestingDeeperThanTheLimitIsRefusedWithItsPath) {
  struct Case {
    const char* name;
    std::string text;
    std::string path;
  };
  // The field is the sixth level (scene, list, object, list, component, value); the 129th is refused.
  const std::string field = "/objects/0/components/0/speed";
  // The value is level 6, so the refused level 129 lies 129 - 6 = 123 steps of "/a" below it. In
  // the list case, level 7 is the second element, "/1", because a 0 comes first; that leaves 129 -
  // 7 = 122 steps of "/0".
  const Case cases[] = {
      {"objects",
       R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": )" +
           Nested(R"({"a": )", "1", "}", 100000) + "}]}]}",
       field + Repeat("/a", 123)},
      {"lists",
       R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": [0, )" + Nested("[", "", "]", 50000) +
           "]}]}]}",
       field + "/1" + Repeat("/0", 122)},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::LoadError e = SceneErrorOf(c.text);
    EXPECT_EQ(e.file(), "scenes/S.json");
    EXPECT_EQ(e.jsonPath(), c.path);
    EXPECT_EQ(e.message(), "expected at most 128 nested lists and objects, but they go deeper");
  }
}

TEST_F(HostileFileTest, AllowedNestingStillLoadsAndBadValuesPrintShort) {
  // 127 levels of lists below the field: the whole value is within the limit, and the error that it is no number
  // shows only its start.
  const Engine::LoadError e =
      SceneErrorOf(R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": )" +
                   Nested("[", "", "]", 123) + "}]}]}");
  EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/speed");
  EXPECT_EQ(e.message(), "expected a number, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...");
  const Engine::LoadError wide =
      SceneErrorOf(R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": ")" +
                   std::string(100000, 'x') + "\"}]}]}");
  // The offending string has 100000 characters; the bound holds only if the message shortens the
  // value it quotes.
  EXPECT_LT(wide.message().size(), 80u);
}

TEST_F(HostileFileTest, NumbersOutOfRangeNameFileAndPath) {
  // The largest finite double is about 1.8e308, so 1e309 has no finite value. The message repeats
  // the number as it was spelled in the file.
  const Engine::LoadError inObject =
      SceneErrorOf(R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": 1e309}]}]})");
  EXPECT_STREQ(inObject.what(),
               "scenes/S.json: at /objects/0/components/0/speed: expected a number a double can hold, got 1e309");
  const Engine::LoadError inList = SceneErrorOf(R"({"objects": [{"name": "A", "position": [1, -2e400, 3]}]})");
  EXPECT_EQ(inList.jsonPath(), "/objects/0/position/1");
  // Here the number is itself the list element, so the path ends at the index. Its 5000 digits
  // must be cut in the message.
  const Engine::LoadError longNumber = SceneErrorOf(R"({"objects": [)" + std::string(5000, '9') + "e999]}");
  EXPECT_EQ(longNumber.jsonPath(), "/objects/0");
  EXPECT_LT(longNumber.message().size(), 100u);
}

TEST_F(HostileFileTest, LinksResolveInsideTheContentFolderOnly) {
  TestSupport::TempFolder outside;
  outside.Write("Secret.json", R"({"name": "Secret"})");
  // This write also creates the templates folder, which has to exist before links can be placed in
  // it.
  content.Write("templates/Real.json", R"({"name": "Real"})");
  std::filesystem::create_symlink(outside.path() / "Secret.json", content.path() / "templates" / "Out.json");
  std::filesystem::create_symlink(content.path() / "templates" / "Real.json", content.path() / "templates" / "In.json");
  // A linked folder is a second way out: the last part of linked/Secret.json is an ordinary file,
  // so a check of that part alone would miss it.
  std::filesystem::create_directory_symlink(outside.path(), content.path() / "linked");

  EXPECT_EQ(assets().LoadTemplate("templates/In.json").root().name(), "Real") << "a link inside the folder is fine";
  for (const char* path : {"templates/Out.json", "linked/Secret.json"}) {
    SCOPED_TRACE(path);
    content.Write("scenes/S.json", std::string(R"({"objects": [{"template": ")") + path + "\"}]}");
    const Engine::LoadError e = SceneError("scenes/S.json");
    EXPECT_EQ(e.file(), path);
    // The expected target goes through canonical because the system's temporary folder may itself
    // be reached through a link. The error's file stays the path as the scene spelled it, and the
    // message adds where it was referenced.
    EXPECT_EQ(e.message(), "the file is a link to '" +
                               std::filesystem::canonical(outside.path() / "Secret.json").string() +
                               "', outside the content folder (referenced from scenes/S.json at /objects/0/template)");
  }
  // The scenes folder exists by now because the loop above wrote S.json into it. The scene file is
  // held to the same rule as the templates it names.
  std::filesystem::create_symlink(outside.path() / "Secret.json", content.path() / "scenes" / "Linked.json");
  EXPECT_THROW(loader().Prepare("scenes/Linked.json"), Engine::LoadError);
}

TEST_F(HostileFileTest, AContentPathWithANulIsRefusedAndShownEscaped) {
  // The system would read "templates/Real.json\0x" as "templates/Real.json" and load another file than the one named.
  content.Write("templates/Real.json", R"({"name": "Real"})");
  content.Write("scenes/S.json", R"({"objects": [{"template": "templates/Real.json\u0000x"}]})");
  const Engine::LoadError e = SceneError("scenes/S.json");
  EXPECT_EQ(e.file(), "templates/Real.json\\u0000x");
  // what() is a C string, which a raw NUL would end early. The full file name can be found at its
  // start only if the NUL was escaped.
  EXPECT_TRUE(std::string_view(e.what()).starts_with(e.file())) << e.what();
  EXPECT_NE(e.message().find("the path holds a NUL character"), std::string::npos) << e.message();
}

TEST_F(HostileFileTest, OnlyRegularFilesOfABoundedSizeAreRead) {
  std::filesystem::create_directories(content.path() / "templates");
  std::filesystem::create_symlink("/dev/zero", content.path() / "templates" / "Zero.json");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((content.path() / "templates" / "Pipe.json").c_str(), 0600), 0);
  const std::filesystem::path big = content.path() / "templates" / "Big.json";
  content.Write("templates/Big.json", "{}");
  // One byte over the limit. The message below gives the size as 17 MB, so it is rounded up;
  // rounded down it would read as 16 MB, more than 16 MB.
  std::filesystem::resize_file(big, Engine::MaxJsonFileSize + 1);

  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      // /dev/zero lies outside the folder as well; read directly, it is refused for what it is.
      {"templates/Pipe.json", "expected a regular file, found a device, a pipe or a socket"},
      {"templates/Big.json", "the file is 17 MB, more than the 16 MB a file of the game may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      assets().LoadTemplate(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const Engine::LoadError& e) {
      EXPECT_EQ(e.file(), c.path);
      EXPECT_EQ(e.message(), c.message);
    }
  }
  EXPECT_THROW(assets().LoadTemplate("templates/Zero.json"), Engine::LoadError);
  try {
    // Calling the reader directly skips the content folder's link check, so the kind of file is
    // what gets refused. The second argument is the name to show in errors.
    Engine::ReadJsonFile("/dev/zero", "zero.json");
    ADD_FAILURE() << "read a device";
  } catch (const Engine::LoadError& e) {
    EXPECT_EQ(e.message(), "expected a regular file, found a device, a pipe or a socket");
  }
}

}  // namespace
}  // namespace AssetTests
