/*
 * Checks the pixel rectangles that UI elements get, and what is then drawn and hit. The
 * parameterised fixture lays out the same panels on several screen shapes and compares their
 * rectangles with the safe area and the canvas scale. Separate tests take the scale formula alone,
 * count the vertices a draw emits, and shrink a node to see layout, drawing and touch follow
 * together. Rectangles are read only after Layout or Draw has run, since that pass computes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Engine;

struct ScreenCase {
  int width;
  int height;
  Rect safeArea;  // empty: the whole screen
};

class UiLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    const ScreenCase c = GetParam();
    screen.SetSize(c.width, c.height);
    if (c.safeArea.width > 0) {
      screen.SetSafeArea(c.safeArea);
    }
    SceneObject& root = runtime.CreateObject("UI");
    canvas = &root.AddComponent<Canvas>();
    // Positions are in canvas units with y pointing up, so negative values pull a top right
    // element inward. On the 1080x1920 screen the scale is 1, which puts the right edge at 1040
    // and the top at 1860.
    corner = &Add(root, UiAnchor::TopRight, {-40, -60}, {250, 96});
    centre = &Add(root, UiAnchor::Center, {0, 0}, {400, 200});
    bottom = &Add(root, UiAnchor::Bottom, {0, 100}, {900, 400});
    // Under Stretch a zero size does not mean an empty element: the panel fills the whole safe
    // area.
    full = &Add(root, UiAnchor::Stretch, {0, 0}, {0, 0});
    child = &Add(bottom->sceneObject(), UiAnchor::TopLeft, {10, -10}, {100, 50});
    UiSystem::Of(runtime).Layout(runtime, screen);
  }

  // The object made here belongs to the runtime, so the fixture keeps plain pointers to the
  // panels. The fields are set before SetUp calls Layout, which is what turns them into
  // rectangles.
  Panel& Add(SceneObject& parent, UiAnchor anchor, Vec2 position, Vec2 size) {
    auto& p = runtime.CreateObject("Panel", &parent.node()).AddComponent<Panel>();
    p.anchor = anchor;
    p.position = position;
    p.size = size;
    return p;
  }

  Screen screen;
  Runtime runtime;
  Canvas* canvas = nullptr;
  Panel *corner = nullptr, *centre = nullptr, *bottom = nullptr, *full = nullptr, *child = nullptr;
};

TEST_P(UiLayout, ElementsKeepToTheirAnchorsInsideTheSafeArea) {
  const Rect area = screen.safeArea();
  // Offsets and sizes are multiplied by this scale. On 720x1280 both screen ratios are 2/3, so the
  // corner's inset of 40 becomes about 26.7 pixels.
  const float s = canvas->ScaleFor(screen);
  const float eps = 0.01f;
  EXPECT_NEAR(corner->screenRect().xMax(), area.xMax() - 40 * s, eps);
  EXPECT_NEAR(corner->screenRect().yMax(), area.yMax() - 60 * s, eps);
  EXPECT_NEAR(corner->screenRect().width, 250 * s, eps);
  EXPECT_NEAR(centre->screenRect().center().x, area.center().x, eps);
  EXPECT_NEAR(centre->screenRect().center().y, area.center().y, eps);
  // In the notch case area.y is 90, so the offset has to count from there and not from the edge of
  // the screen.
  EXPECT_NEAR(bottom->screenRect().y, area.y + 100 * s, eps);
  EXPECT_NEAR(bottom->screenRect().center().x, area.center().x, eps);
  EXPECT_EQ(full->screenRect(), area);
  // Children hang from their parent element, not from the screen.
  EXPECT_NEAR(child->screenRect().x, bottom->screenRect().x + 10 * s, eps);
  EXPECT_NEAR(child->screenRect().yMax(), bottom->screenRect().yMax() - 10 * s, eps);
  // The authored layout fits whatever the shape of the screen: nothing leaves the safe area.
  for (const Panel* p : {corner, centre, bottom, child}) {
    EXPECT_GE(p->screenRect().x, area.x - eps);
    EXPECT_LE(p->screenRect().xMax(), area.xMax() + eps);
    EXPECT_GE(p->screenRect().y, area.y - eps);
    EXPECT_LE(p->screenRect().yMax(), area.yMax() + eps);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayout,
                         ::testing::Values(ScreenCase{1080, 1920, {}}, ScreenCase{720, 1280, {}},
                                           ScreenCase{1080, 2340, {0, 90, 1080, 2120}}, ScreenCase{1536, 2048, {}}),
                         [](const auto& p) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique in the suite, hence "x" between the numbers and a suffix such
                           // as in 1080x2340_notch.
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) +
                                  (p.param.safeArea.width > 0 ? "_notch" : "");
                         });

// The 540x1920 screen has half the reference width and the full reference height, so the ratios
// are 0.5 and 1. A match of 0 takes the width's ratio and a match of 1 the height's.
TEST(UiCanvas, ScaleBlendsWidthAndHeightRatios) {
  Runtime runtime;
  auto& c = runtime.CreateObject("UI").AddComponent<Canvas>();
  Screen screen;
  screen.SetSize(540, 1920);
  c.matchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(c.ScaleFor(screen), 0.5f);
  c.matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(c.ScaleFor(screen), 1.0f);
  c.matchWidthOrHeight = 0.5f;
  // Halfway gives the geometric mean, the square root of 0.5 * 1, or about 0.707; a plain average
  // would give 0.75.
  EXPECT_NEAR(c.ScaleFor(screen), 0.70710678f, 1e-5f);
}

TEST(UiDraw, InactiveObjectsAndDisabledElementsDrawNothing) {
  Runtime runtime;
  Screen screen;
  SceneObject& root = runtime.CreateObject("UI");
  root.AddComponent<Canvas>();
  auto& a = runtime.CreateObject("A", &root.node()).AddComponent<Panel>();
  auto& b = runtime.CreateObject("B", &root.node()).AddComponent<Panel>();
  UiDrawList list;
  UiSystem::Of(runtime).Draw(runtime, screen, list);
  // Each panel is one quad of two triangles, so two panels make 2 * 6 vertices.
  EXPECT_EQ(list.vertices().size(), 12u);
  a.sceneObject().SetActive(false);
  b.SetEnabled(false);
  // The list still holds the twelve vertices of the first draw, so Draw itself has to empty it.
  UiSystem::Of(runtime).Draw(runtime, screen, list);
  EXPECT_TRUE(list.vertices().empty());
}

}  // namespace

namespace {

using namespace Engine;

// A node's scale sizes its element about the element's centre, and everything inside it with it: what is laid out,
// drawn and touched. A button scaled by half is hit only inside its halved rectangle.
TEST(UiNodeScale, ScalesLayoutDrawingAndTouchesAboutTheElementsCentre) {
  Screen screen;
  screen.SetSize(1080, 1920);
  Runtime runtime;
  SceneObject& root = runtime.CreateObject("UI");
  root.AddComponent<Canvas>();
  SceneObject& card = runtime.CreateObject("Card", &root.node());
  auto& panel = card.AddComponent<Panel>();
  panel.size = {400, 200};  // pixels 340..740 x 860..1060 at scale 1
  auto& inner = runtime.CreateObject("Button", &card.node()).AddComponent<Button>();
  inner.anchor = UiAnchor::TopLeft;
  inner.position = {20, -20};
  inner.size = {100, 40};
  // Halving about the centre (540, 960) turns the card's 340..740 x 860..1060 into 440..640 x
  // 910..1010.
  card.node().SetLocalScale({0.5f, 0.5f, 1.0f});

  UiDrawList list;
  UiSystem::Of(runtime).Draw(runtime, screen, list);
  const Rect r = panel.screenRect();
  EXPECT_FLOAT_EQ(r.width, 200.0f);
  EXPECT_FLOAT_EQ(r.height, 100.0f);
  EXPECT_FLOAT_EQ(r.center().x, 540.0f);
  EXPECT_FLOAT_EQ(r.center().y, 960.0f);
  EXPECT_FLOAT_EQ(panel.layoutScale(), 0.5f);
  // The child keeps its place in the scaled card at half its offsets and size.
  EXPECT_FLOAT_EQ(inner.screenRect().x, r.x + 10.0f);
  // The button ends up at 450..500 x 980..1000: its offset of 20 counts as 10 from the card's left
  // and top edges, and its 100 by 40 as 50 by 20.
  EXPECT_FLOAT_EQ(inner.screenRect().yMax(), r.yMax() - 10.0f);
  EXPECT_FLOAT_EQ(inner.screenRect().width, 50.0f);
  // The card's drawn quad covers the scaled rectangle only.
  float minX = 1e9f, maxX = -1e9f;
  // Only the vertices of the first command are measured, which keeps the button's out of the
  // result. Two pixels of slack are allowed on the width of 200.
  for (std::uint32_t i = 0; i < list.commands().front().count; ++i) {
    minX = std::min(minX, list.vertices()[i].x);
    maxX = std::max(maxX, list.vertices()[i].x);
  }
  EXPECT_LE(maxX - minX, 200.0f + 2.0f);
  EXPECT_EQ(UiSystem::Of(runtime).ButtonAt(runtime, {inner.screenRect().center().x, inner.screenRect().center().y}),
            &inner);
  // Unscaled, the button would cover 360..460 x 1000..1040, which holds this point; the scaled one
  // ends at y 1000.
  EXPECT_EQ(UiSystem::Of(runtime).ButtonAt(runtime, {450.0f, 1005.0f}), nullptr)
      << "where the unscaled button would have been";

  card.node().SetLocalScale({0.0f, 0.0f, 1.0f});
  UiSystem::Of(runtime).Draw(runtime, screen, list);
  EXPECT_TRUE(list.vertices().empty()) << "scaled to nothing, nothing is drawn";
}

}  // namespace
