/*
 * Exercises a settings store that keeps ints and strings in settings.json inside a given folder,
 * checking both the values and the files left on disk. Construction reads the file and a Set call
 * writes it at once, so a second StoredSettings on the same folder plays the part of a restart.
 * Trouble with the file arrives as one error line in the log, not as an exception, and the
 * fixture's recorder catches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/StoredSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using Engine::StoredSettings;

class StoredSettingsTest : public ::testing::Test {
 protected:
  TestSupport::TempFolder data;
  Engine::LogRecorder log;
};

TEST_F(StoredSettingsTest, ValuesSurviveARestartInAReadableFile) {
  {
    // The "game" folder does not exist yet, so the store has to create it itself.
    StoredSettings settings(data.path() / "game");
    EXPECT_FALSE(settings.HasKey("Level"));
    EXPECT_EQ(settings.GetInt("Level"), 0);
    EXPECT_TRUE(settings.SetInt("Level", 3));
    EXPECT_TRUE(settings.SetString("player", "Ada"));
  }
  StoredSettings again(data.path() / "game");
  EXPECT_EQ(again.GetInt("Level"), 3);
  EXPECT_EQ(again.GetString("player"), "Ada");
  EXPECT_EQ(data.Read("game/settings.json"),
            "{\n  \"ints\": {\n    \"Level\": 3\n  },\n  \"strings\": {\n    \"player\": \"Ada\"\n  }\n}\n");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "game/settings.json.tmp"));
  EXPECT_TRUE(log.lines().empty()) << "a missing file is not worth a message";
}

TEST_F(StoredSettingsTest, ACorruptFileIsReportedKeptAsideAndReadsAsDefaults) {
  // The 3000000000 is a valid JSON number but lies above 2147483647, the largest 32-bit int, so it
  // must be refused rather than wrapped.
  const char* corrupt[] = {
      "{\"ints\": {\"Level\": 3",             // cut short
      "[1, 2]",                               // not an object
      "{\"ints\": {\"Level\": \"three\"}}",   // wrong value type
      "{\"ints\": {\"Level\": 3000000000}}",  // outside int
      "{\"strings\": {\"player\": 4}}",       // wrong value type
      "{\"ints\": []}",                       // wrong section shape
      "{\"ints\": {\"Level\": 1e309}}",       // a number no double holds
  };
  const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');  // nesting that would crash
  std::vector<std::string> texts(std::begin(corrupt), std::end(corrupt));
  texts.push_back(tooDeep);
  // This text is well-formed JSON with the deep nesting where an int belongs. It is far longer
  // than the 800 characters allowed below, so a message that quoted the value in full would fail.
  texts.push_back("{\"ints\": {\"Level\": " + std::string(20000, '[') + std::string(20000, ']') + "}}");
  int kept = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    log.Clear();
    data.Write("settings.json", text);
    StoredSettings settings(data.path());
    // The fallback -1 differs from the usual default 0 and from the 3 in some of the files, so it
    // proves that nothing was taken from the bad file.
    EXPECT_EQ(settings.GetInt("Level", -1), -1);
    EXPECT_FALSE(settings.HasKey("player"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("kept aside as")) << log.lines()[0].text;
    EXPECT_LT(log.lines()[0].text.size(), 800u) << "the message never prints the whole bad value";
    // Each corrupt file is kept; none replaces an older one.
    ++kept;
    // The folder is shared by the whole loop, so the names count up: settings.json.corrupt, then
    // settings.json.2.corrupt, then settings.json.3.corrupt.
    const std::string aside =
        kept == 1 ? "settings.json.corrupt" : "settings.json." + std::to_string(kept) + ".corrupt";
    EXPECT_EQ(data.Read(aside), text);
    // The bad file is moved and not copied, which clears the way for the write that follows.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "settings.json"));
    EXPECT_TRUE(settings.SetInt("Level", 1));
    EXPECT_EQ(StoredSettings(data.path()).GetInt("Level"), 1);
    std::filesystem::remove(data.path() / "settings.json");
  }
}

TEST_F(StoredSettingsTest, ALeftoverTemporaryFileIsIgnoredAndReplaced) {
  data.Write("settings.json", R"({"ints": {"Level": 2}})");
  // Text cut off in the middle stands for a write that was interrupted. The real settings.json is
  // still whole, so it is read without a message.
  data.Write("settings.json.tmp", "{\"ints\": {\"Lev");
  StoredSettings settings(data.path());
  EXPECT_EQ(settings.GetInt("Level"), 2);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(settings.SetInt("Level", 4));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "settings.json.tmp"));
  EXPECT_EQ(StoredSettings(data.path()).GetInt("Level"), 4);
}

TEST_F(StoredSettingsTest, AFailedWriteIsReportedAndTheValueHoldsForTheRun) {
  data.Write("blocker", "a file where the folder should be");
  // A directory with the name of the temporary file keeps that file from being created, and
  // "blocker", being a file, cannot hold a folder. Both obstacles also work for root, whom
  // permission bits would not stop.
  std::filesystem::create_directories(data.path() / "busy" / "settings.json.tmp");
  struct Case {
    const char* folder;
    const char* message;
  };
  const Case cases[] = {
      {"blocker/game", "Could not store settings: the folder '"},
      {"busy", "Could not store settings: Could not create '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    log.Clear();
    StoredSettings settings(data.path() / c.folder);
    EXPECT_FALSE(settings.SetInt("Level", 2));
    // The false above concerns the disk; the new value is still kept in memory.
    EXPECT_EQ(settings.GetInt("Level"), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains(c.message)) << log.lines()[0].text;
  }
  EXPECT_FALSE(std::filesystem::exists(data.path() / "busy" / "settings.json"));
}

TEST_F(StoredSettingsTest, TheDefaultFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  // The environment belongs to the whole process, so the old values are put back at the end.
  const std::string saved = old != nullptr ? old : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(StoredSettings::DefaultFolder("Studio/Game"), std::filesystem::path("/somewhere/data/Studio/Game"));
  // A relative path is passed over, and the folder comes from HOME plus .local/share instead.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/ada", 1);
  EXPECT_EQ(StoredSettings::DefaultFolder("Studio/Game"), std::filesystem::path("/home/ada/.local/share/Studio/Game"));
  if (old != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  if (oldHome != nullptr) {
    setenv("HOME", savedHome.c_str(), 1);
  }
}

TEST_F(StoredSettingsTest, ARuntimeFindsTheSettingsItWasGivenAndNoOthers) {
  StoredSettings lent(data.path() / "a");
  Engine::Runtime given;
  Engine::Runtime other;
  given.services().Provide(lent);
  // The same address comes back, so Provide keeps a reference and the lender must outlive its use;
  // "lent" is declared before the runtimes and is destroyed after them.
  EXPECT_EQ(StoredSettings::Of(given), &lent);
  // Of answers null for a runtime without settings and does not create them.
  EXPECT_EQ(StoredSettings::Of(other), nullptr);
  StoredSettings& owned = other.services().Emplace<StoredSettings>(data.path() / "b");
  EXPECT_EQ(StoredSettings::Of(other), &owned);
}

}  // namespace
