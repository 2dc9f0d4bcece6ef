/*
 * Checks that two Runtime objects live in one process without sharing services or random numbers,
 * and in what order a runtime takes its scene and services down. Each runtime holds a Probe that
 * counts into its own FrameCount, draws a number and reads a handle to the other's object; after a
 * frame each, one runtime is destroyed and the other must carry on. The last test reads the
 * teardown order from a string that services and a behaviour append to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::Behaviour;
using Engine::Runtime;

// A service of each runtime that its scene writes into during its frames and its teardown.
struct FrameCount {
  // The tests never add this service themselves: Service<FrameCount>() builds it from the runtime
  // when it is asked for.
  explicit FrameCount(Runtime& r) : runtime(&r) {}
  Runtime* runtime;
  int frames = 0;
  int destroyed = 0;
};

// Reaches its runtime's services, its random source, the running runtime and an object of the other runtime.
class Probe : public Behaviour {
 public:
  Runtime* running = nullptr;
  float drawn = 0.0f;
  Engine::Ref<Engine::SceneObject> other;
  std::string otherName;

 protected:
  void OnFrame() override {
    running = Runtime::Running();
    ++RequireRuntime().Service<FrameCount>().frames;
    drawn = Engine::Random::Of(*this).Value();
    // The handle is tested before use, because it reads as none once the other runtime has been
    // destroyed.
    otherName = other ? other->name() : "none";
  }
  void OnDestroy() override { ++RequireRuntime().Service<FrameCount>().destroyed; }
};

struct Order {
  const char* name;
  bool firstMadeGoesFirst;
};

class TwoRuntimes : public ::testing::TestWithParam<Order> {};

TEST_P(TwoRuntimes, LiveSideBySideAndOutliveEachOtherInEitherOrder) {
  auto a = std::make_unique<Runtime>();
  auto b = std::make_unique<Runtime>();
  Probe& pa = a->CreateObject("A").AddComponent<Probe>();
  Probe& pb = b->CreateObject("B").AddComponent<Probe>();
  pa.other = pb.sceneObject();
  pb.other = pa.sceneObject();
  // Equal seeds give equal first draws only with separate sources; from a shared one the second
  // probe would get the next number.
  a->random().Seed(7);
  b->random().Seed(7);

  a->Tick(0.02f);
  b->Tick(0.02f);
  EXPECT_EQ(pa.running, a.get());
  EXPECT_EQ(pb.running, b.get());
  EXPECT_EQ(pa.otherName, "B");
  EXPECT_EQ(pb.otherName, "A");
  EXPECT_EQ(pa.drawn, pb.drawn) << "each draws from its own source";
  EXPECT_EQ(a->Service<FrameCount>().frames, 1);
  EXPECT_EQ(b->Service<FrameCount>().frames, 1);
  EXPECT_NE(&a->Service<FrameCount>(), &b->Service<FrameCount>());
  EXPECT_EQ(Runtime::Running(), nullptr) << "two live and none running: no class-level guess";

  // References to the owning pointers, so that reset empties a or b itself. The survivor is the
  // probe of the runtime that goes second.
  std::unique_ptr<Runtime>& first = GetParam().firstMadeGoesFirst ? a : b;
  std::unique_ptr<Runtime>& second = GetParam().firstMadeGoesFirst ? b : a;
  Probe& survivor = GetParam().firstMadeGoesFirst ? pb : pa;
  first.reset();
  EXPECT_EQ(Runtime::Running(), second.get()) << "the only live runtime";
  second->Tick(0.02f);
  EXPECT_EQ(survivor.otherName, "none") << "the other runtime's object reads as none";
  EXPECT_EQ(survivor.running, second.get());
  EXPECT_EQ(second->Service<FrameCount>().frames, 2);
  second.reset();
  EXPECT_EQ(Runtime::Running(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Destruction, TwoRuntimes,
                         ::testing::Values(Order{"InCreationOrder", true}, Order{"InReverse", false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct Logged {
  Logged(std::string* to, const char* n) : out(to), name(n) {}
  // Leaves the name in the log at destruction, so the finished string shows the order.
  ~Logged() { *out += name; }
  std::string* out;
  const char* name;
};
// Two types are needed because services are kept by type: adding a second First throws.
struct First : Logged {
  using Logged::Logged;
};
struct Second : Logged {
  using Logged::Logged;
};

// Its teardown writes through a service of its runtime.
class Leaver : public Behaviour {
 protected:
  void OnDestroy() override {
    if (First* first = RequireRuntime().FindService<First>()) {
      *first->out += "scene ";
    }
  }
};

TEST(Services, OwnedOnesGoNewestFirstAfterTheScene) {
  // Lives outside the block, because the runtime's teardown at the end of the block still writes
  // to it.
  std::string log;
  {
    Runtime runtime;
    runtime.services().Emplace<First>(&log, "first ");
    runtime.services().Emplace<Second>(&log, "second ");
    EXPECT_THROW(runtime.services().Emplace<First>(&log, "again "), Engine::Error);
    runtime.CreateObject("Leaver").AddComponent<Leaver>();
  }
  EXPECT_EQ(log, "scene second first ");
}

}  // namespace
