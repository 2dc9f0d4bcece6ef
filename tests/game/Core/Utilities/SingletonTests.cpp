/*
 * Covers the three singleton bases: what happens to a duplicate, to the instance when its scene is
 * replaced, and to separate runtimes in one process. Singleton and PersistentSingleton are read
 * through the slot I, which is filled as components are created, while OldSingleton searches on
 * demand through I(). Several checks come after a Tick, because removals and requested loads are
 * carried out there and not at the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/Core/Utilities/OldSingleton.h"
#include "game/Core/Utilities/PersistentSingleton.h"
#include "game/Core/Utilities/Singleton.h"

namespace {

using Ostwick::Core::Utilities::OldSingleton;
using Ostwick::Core::Utilities::PersistentSingleton;
using Ostwick::Core::Utilities::Singleton;

// Shared by every test in the process, so a test that reads it must clear it first.
std::vector<std::string> g_created;

class Manager : public Singleton<Manager> {
 protected:
  void OnCreate() override {
    // The base registers the instance or finds it to be a duplicate. A duplicate still returns
    // from this call and runs the line below, so derived create work must expect to run on it too.
    Singleton<Manager>::OnCreate();
    g_created.push_back(name());
  }
};

class Keeper : public PersistentSingleton<Keeper> {};
class Lazy : public OldSingleton<Lazy> {};

TEST(SingletonTest, DuplicateRemovesItselfAfterItsOwnCreateWorkRan) {
  g_created.clear();
  Engine::Runtime runtime;
  runtime.LoadSceneNow([](Engine::Runtime& r) {
    r.CreateObject("First").AddComponent<Manager>();
    r.CreateObject("Second").AddComponent<Manager>();
  });
  EXPECT_EQ(g_created, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(Manager::I->name(), "First");
  // The duplicate's component goes during this frame; its object stays in the scene.
  runtime.Tick(0.02f);
  EXPECT_EQ(runtime.FindObject("Second")->GetComponent<Manager>(), nullptr) << "only the component goes";
  EXPECT_NE(runtime.FindObject("Second"), nullptr);
  EXPECT_EQ(Manager::I->name(), "First");
}

TEST(SingletonTest, ReloadRegistersTheNewInstanceInSpiteOfTheStaleSlot) {
  Engine::Runtime runtime;
  auto build = [](Engine::Runtime& r) { r.CreateObject("M").AddComponent<Manager>(); };
  runtime.LoadSceneNow(build);
  // The id is kept instead of a pointer, since a new instance could be given the address of the
  // destroyed one.
  const Engine::ObjectId first = Manager::I.id();
  runtime.RequestSceneLoad(build);
  runtime.Tick(0.02f);
  ASSERT_TRUE(Manager::I);
  EXPECT_NE(Manager::I.id(), first);
  runtime.LoadSceneNow([](Engine::Runtime&) {});
  EXPECT_FALSE(Manager::I) << "the slot of a destroyed instance reads as none";
}

TEST(SingletonTest, PersistentHolderSurvivesLoadsAndDuplicatesGo) {
  Engine::Runtime runtime;
  auto build = [](Engine::Runtime& r) { r.CreateObject("K").AddComponent<Keeper>(); };
  runtime.LoadSceneNow(build);
  // A plain pointer is enough here, as this instance is expected to outlive the second load.
  Keeper* first = Keeper::I.Get();
  runtime.LoadSceneNow(build);
  runtime.Tick(0.02f);
  EXPECT_EQ(Keeper::I.Get(), first);
  EXPECT_TRUE(first->sceneObject().persistent());
}

TEST(SingletonTest, OldSingletonIsFoundOnFirstUseAndSearchedAgainWhenGone) {
  Engine::Runtime runtime;
  // Finding nothing must not be remembered, or the instance added below would never be found.
  EXPECT_EQ(Lazy::I(), nullptr);
  auto& inactive = runtime.CreateObject("Off");
  inactive.SetActive(false);
  inactive.AddComponent<Lazy>();
  auto& a = runtime.CreateObject("A").AddComponent<Lazy>();
  // Off was created first but is inactive, so the search has to pass over it.
  EXPECT_EQ(Lazy::I(), &a) << "the first active one";
  runtime.Destroy(a.sceneObject());
  runtime.Tick(0.02f);
  // Switched on only after the found instance is gone, so the next call has to search anew and has
  // one candidate left.
  inactive.SetActive(true);
  EXPECT_EQ(Lazy::I()->name(), "Off");
}

// An editor and its preview: each runtime registers its own instance and reads it during its own frames.
class Reader : public Engine::Behaviour {
 public:
  // Kept from the last frame, because the test compares them after Tick has returned, when no
  // runtime is in its frame.
  Manager* manager = nullptr;
  Lazy* lazy = nullptr;

 protected:
  void OnFrame() override {
    manager = Manager::I.Get();
    lazy = Lazy::I();
  }
};

TEST(SingletonTest, EachRuntimeHasItsOwnInstance) {
  auto a = std::make_unique<Engine::Runtime>();
  auto b = std::make_unique<Engine::Runtime>();
  auto fill = [](Engine::Runtime& r) {
    Engine::SceneObject& o = r.CreateObject("Managers");
    o.AddComponent<Lazy>();
    o.AddComponent<Manager>();
    return &o.AddComponent<Reader>();
  };
  Reader* ra = fill(*a);
  Reader* rb = fill(*b);
  a->Tick(0.02f);
  b->Tick(0.02f);
  // The tick has already passed, so an instance taken for a duplicate would be gone by now.
  ASSERT_NE(rb->sceneObject().GetComponent<Manager>(), nullptr) << "the second runtime's instance is no duplicate";
  EXPECT_EQ(ra->manager, ra->sceneObject().GetComponent<Manager>());
  EXPECT_EQ(rb->manager, rb->sceneObject().GetComponent<Manager>());
  EXPECT_EQ(ra->lazy, ra->sceneObject().GetComponent<Lazy>());
  EXPECT_EQ(rb->lazy, rb->sceneObject().GetComponent<Lazy>());
  // Destroying one runtime must leave the other's registration alone; the further tick makes the
  // reader fetch it again instead of showing the old value.
  a.reset();
  b->Tick(0.02f);
  EXPECT_EQ(rb->manager, rb->sceneObject().GetComponent<Manager>());
}

}  // namespace
