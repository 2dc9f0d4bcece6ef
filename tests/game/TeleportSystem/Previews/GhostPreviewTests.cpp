/*
 * Drives the ghost preview through charge start, charge and release and checks when it shows,
 * where it stands and which material it wears. The scene puts GhostPreviewObject on the manager
 * next to a set of FixedVote providers, whose votes decide the material.
 * GhostyPreviewMeshRenderers on the ghost's parent supplies the renderers to fill. The tests call
 * the previews directly after one start frame, without a real teleport.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/TeleportSystem/Previews/GhostPreviewObject.h"
#include "game/TeleportSystem/Previews/GhostyPreviewMeshRenderers.h"
#include "game/support/ChargeLookScene.h"

namespace ChargeLook {
namespace {

using Ostwick::TeleportSystem::Previews::GhostPreviewObject;
using Ostwick::TeleportSystem::Previews::GhostyPreviewMeshRenderers;
using Ostwick::TeleportSystem::Previews::IProvidePreviewType;

// Always the same vote; counts how often it was asked.
class FixedVote : public Behaviour, public IProvidePreviewType {
 public:
  PreviewTypeContainer vote;
  int asked = 0;
  // Returns a reference to the member, so the vote stays valid after the call for as long as the
  // component lives.
  const PreviewTypeContainer& GetPreviewType(Vec3, bool) override {
    ++asked;
    return vote;
  }
};

// The ghost's parent is active from the start and holds the renderer list; the ghost below it is hidden, with a
// body of one slot and a ring of three.
struct GhostScene : ChargeLookScene {
  explicit GhostScene(std::vector<PreviewTypeContainer> votes) {
    Load([this, votes](ChargeLookScene& s, Runtime& r) {
      SceneObject& preview = r.CreateObject("Ghost Preview");
      preview.AddComponent<GhostyPreviewMeshRenderers>();
      ghostObject = &r.CreateObject("Ghost", &preview.node());
      ghostObject->AddComponent<MeshRenderer>().materials = {Colored("Own", ColorRGBA::White())};
      SceneObject& ring = r.CreateObject("Ring", &ghostObject->node());
      // The empty slots set how many materials the ring has; the preview is expected to fill all
      // three.
      ring.AddComponent<MeshRenderer>().materials = {nullptr, nullptr, nullptr};
      // Hidden only after the body and ring are built. The parent stays active, so its component
      // can run while the renderers below it are inactive.
      ghostObject->SetActive(false);
      ghost = &s.managerObject->AddComponent<GhostPreviewObject>();
      ghost->previewObject = ghostObject;
      for (const PreviewTypeContainer& v : votes) {
        auto& provider = s.managerObject->AddComponent<FixedVote>();
        provider.vote = v;
        // Kept in the order the components are added, which is also the order that decides a tie.
        providers.push_back(&provider);
      }
    });
    Frames(1);
  }
  MeshRenderer& body() const { return *ghostObject->GetComponent<MeshRenderer>(); }
  // Relies on the ring being the ghost's first child.
  MeshRenderer& ring() const { return *ghostObject->node().GetChild(0)->sceneObject().GetComponent<MeshRenderer>(); }

  SceneObject* ghostObject = nullptr;
  GhostPreviewObject* ghost = nullptr;
  std::vector<FixedVote*> providers;
};

// The types differ within each case so that a choice made by type instead of priority would show.
struct VoteCase {
  const char* name;
  PreviewTypes firstType;
  int firstPriority;
  PreviewTypes secondType;
  int secondPriority;
  int winner;  // index of the provider whose material the ghost wears
};

class GhostVote : public ::testing::TestWithParam<VoteCase> {};

TEST_P(GhostVote, WearsTheHighestPriorityTiesGoingToTheFirstProvider) {
  const VoteCase& c = GetParam();
  auto a = Colored("A", ColorRGBA::White());
  auto b = Colored("B", ColorRGBA::Black());
  GhostScene s({{c.firstType, a, c.firstPriority}, {c.secondType, b, c.secondPriority}});
  s.previews->PreviewOnCharge({1, 0.5f, 8}, true);
  // Compares addresses: the ghost must wear the very material of the winning vote, not a copy of
  // it.
  EXPECT_EQ(s.body().sharedMaterial(), (c.winner == 0 ? a : b).get());
  EXPECT_EQ(s.providers[0]->asked, 1);
  EXPECT_EQ(s.providers[1]->asked, 1) << "every provider is asked, also after a winning vote";
}

// With 1 against 5 the second wins although it is negative, and with 3 against 3 the first stays,
// so a later vote needs a strictly higher priority.
INSTANTIATE_TEST_SUITE_P(
    Votes, GhostVote,
    ::testing::Values(VoteCase{"HigherSecond", PreviewTypes::Positive, 1, PreviewTypes::Negative, 5, 1},
                      VoteCase{"TieFirst", PreviewTypes::Negative, 3, PreviewTypes::Positive, 3, 0},
                      VoteCase{"HigherFirst", PreviewTypes::Positive, 7, PreviewTypes::Negative, 2, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GhostPreviewObject, ShowsFromTheFirstChargeFrameToTheReleaseAtTheLandingPoint) {
  GhostScene s({{PreviewTypes::Positive, Colored("P", ColorRGBA::White()), 1}});
  EXPECT_FALSE(s.ghostObject->activeSelf()) << "hidden until the first charge frame";
  // The start of a charge carries no landing point, so showing the ghost now would put it at its
  // old place.
  s.previews->PreviewOnChargeStart();
  EXPECT_FALSE(s.ghostObject->activeSelf());
  s.previews->PreviewOnCharge({1, 0.5f, 8}, true);
  EXPECT_TRUE(s.ghostObject->activeInHierarchy());
  EXPECT_EQ(s.ghostObject->node().position(), (Vec3{1, 0.5f, 8}));
  s.previews->PreviewOnRelease(0.5f);
  EXPECT_FALSE(s.ghostObject->activeSelf());
  // The second round uses another landing point, to show that the ghost is hidden again and moved
  // anew for each charge.
  s.previews->PreviewOnChargeStart();
  EXPECT_FALSE(s.ghostObject->activeSelf());
  s.previews->PreviewOnCharge({-2, 0.5f, 11}, true);
  EXPECT_TRUE(s.ghostObject->activeSelf());
  EXPECT_EQ(s.ghostObject->node().position(), (Vec3{-2, 0.5f, 11}));
}

TEST(GhostPreviewObject, FillsEverySlotOfEveryRendererInPlaceIncludingThoseHiddenAtStart) {
  auto look = Colored("Look", ColorRGBA::White());
  GhostScene s({{PreviewTypes::Positive, look, 1}});
  ASSERT_EQ(GhostyPreviewMeshRenderers::I->meshRenderers.size(), 2u) << "inactive descendants count";
  // Taken before the first charge. The same address after two charges shows that the vector was
  // not replaced by a newly allocated one.
  const auto* storage = s.ring().materials.data();
  s.previews->PreviewOnCharge({0, 0.5f, 8}, true);
  s.previews->PreviewOnCharge({0, 0.5f, 9}, true);
  ASSERT_EQ(s.ring().materials.size(), 3u);
  // Before the charge these slots were null, so each match comes from the preview.
  for (const auto& slot : s.ring().materials) {
    EXPECT_EQ(slot, look);
  }
  EXPECT_EQ(s.ring().materials.data(), storage) << "the slots are filled in place";
  EXPECT_EQ(s.body().sharedMaterial(), look.get());
}

TEST(GhostPreviewObject, AVoteWithoutMaterialKeepsTheLookAndIsReportedOnce) {
  // Created before the scene, so messages from loading and starting are caught as well.
  LogRecorder log;
  // The only vote wins by default, and its missing material must not wipe the ghost's own.
  GhostScene s({{PreviewTypes::Positive, nullptr, 4}});
  for (int i = 0; i < 3; ++i) {
    s.previews->PreviewOnCharge({0, 0.5f, 8}, true);
  }
  EXPECT_EQ(s.body().sharedMaterial()->name(), "Own");
  EXPECT_EQ(log.Count("the winning preview vote has no material"), 1);
  EXPECT_TRUE(s.ghostObject->activeSelf()) << "it is still moved and shown";
}

}  // namespace
}  // namespace ChargeLook
