/*
 * Checks Mat4's construction, product, inverse, projections and storage order against answers
 * reached another way: quaternion and vector arithmetic, a written-out sum, or points worked out
 * by hand. One table of transforms feeds the composition, product and inverse tests, so a new row
 * runs through all three, and in the product test it is paired with every other row. Comparisons
 * use a tolerance where rounding may differ and exact equality where the result must be exact.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "MathExpect.h"
#include "engine/math/Mat4.h"

namespace Engine {
namespace {

using MathTest::VecNear;

// Stops at the first element that differs by more than the absolute tolerance. The reported index
// counts down the columns, so element 13 is row 1, column 3.
testing::AssertionResult MatNear(const Mat4& a, const Mat4& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > tolerance) {
      return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
  }
  return testing::AssertionSuccess();
}

struct TrsCase {
  Vec3 position;
  Vec3 euler;
  Vec3 scale;
};

// The negative scales mirror the space and the -0.0f entries feed signed zeros to the bitwise
// product test. No scale here may be 0, since the inverse test needs every row to be invertible.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 10}, {30, 45, 60}, {2, 3, 0.5f}},
    {{0, 0, 0}, {-80, 200, 10}, {-1, 1, 1}},
    {{-0.0f, 0, -0.0f}, {0, 180, 0}, {1, -1, 1}},
};

TEST(Mat4Test, TrsScalesThenRotatesThenTranslates) {
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}};
  for (const TrsCase& c : kTrsCases) {
    const Quat q = Quat::Euler(c.euler);
    const Mat4 trs = Mat4::TRS(c.position, q, c.scale);
    EXPECT_TRUE(MatNear(trs, Mat4::Translation(c.position) * Mat4::Rotation(q) * Mat4::Scale(c.scale)));
    for (Vec3 p : points) {
      EXPECT_TRUE(VecNear(trs.TransformPoint(p), c.position + q * Vec3::Scale(c.scale, p), 1e-5f));
      EXPECT_TRUE(VecNear(trs.TransformVector(p), q * Vec3::Scale(c.scale, p), 1e-5f));
      const Vec4 h = trs.MultiplyPoint4(p);
      EXPECT_TRUE(VecNear(h.XYZ(), trs.TransformPoint(p)));
      // Exact, because an affine matrix has the bottom row 0, 0, 0, 1 and so passes the point's w
      // of 1 through unrounded.
      EXPECT_EQ(h.w, 1.0f);
    }
  }
}

// Every moved node's world matrix is a product: it must round as the textbook sum over k from +0 does, to the bit
// (signed zeros included), or a faster product would move the game.
TEST(Mat4Test, ProductRoundsAsTheTextbookSumToTheBit) {
  for (const TrsCase& a : kTrsCases) {
    for (const TrsCase& b : kTrsCases) {
      const Mat4 parent = Mat4::TRS(a.position, Quat::Euler(a.euler), a.scale);
      // The perspective factor gives the child a bottom row other than 0, 0, 0, 1, so a product
      // that took both factors for affine would fail.
      const Mat4 child = Mat4::TRS(b.position, Quat::Euler(b.euler), b.scale) * Mat4::Perspective(50, 0.6f, 0.3f, 90);
      const Mat4 product = parent * child;
      for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
          // Starting from +0 matters: four products of -0 then sum to +0, while a sum started from
          // the first product would give -0.
          float sum = 0;
          for (int k = 0; k < 4; ++k) {
            sum += parent.At(row, k) * child.At(k, col);
          }
          // The bits are compared because == holds +0 and -0 equal.
          EXPECT_EQ(std::bit_cast<std::uint32_t>(product.At(row, col)), std::bit_cast<std::uint32_t>(sum))
              << "row " << row << ", column " << col;
        }
      }
    }
  }
}

TEST(Mat4Test, InverseUndoesTheMatrix) {
  for (const TrsCase& c : kTrsCases) {
    const Mat4 trs = Mat4::TRS(c.position, Quat::Euler(c.euler), c.scale);
    EXPECT_TRUE(MatNear(trs * trs.Inverse(), Mat4::Identity()));
    EXPECT_TRUE(MatNear(trs.Inverse() * trs, Mat4::Identity()));
    EXPECT_TRUE(VecNear(trs.Inverse().TransformPoint(trs.TransformPoint({3, -1, 2})), {3, -1, 2}));
  }
  const Mat4 projection = Mat4::Perspective(60, 1.5f, 0.3f, 100);
  EXPECT_TRUE(MatNear(projection * projection.Inverse(), Mat4::Identity(), 1e-4f));
  // A zero y scale makes the determinant 0; the inverse must then be all zeros, not infinities or
  // NaN.
  const Mat4 singular = Mat4::Scale({1, 0, 1}).Inverse();
  for (float v : singular.m) {
    EXPECT_EQ(v, 0.0f);
  }
}

TEST(Mat4Test, PerspectiveMapsTheViewAlongPlusZ) {
  const float nearZ = 0.3f, farZ = 100.0f, fovY = 60.0f, aspect = 2.0f;
  const Mat4 p = Mat4::Perspective(fovY, aspect, nearZ, farZ);
  const auto ndc = [&p](Vec3 v) {
    const Vec4 c = p.MultiplyPoint4(v);
    return Vec3{c.x / c.w, c.y / c.w, c.z / c.w};
  };
  EXPECT_NEAR(ndc({0, 0, nearZ}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(ndc({0, 0, farZ}).z, 1.0f, 1e-5f);
  EXPECT_GT(p.MultiplyPoint4({0, 0, 5}).w, 0.0f) << "points ahead have positive w";
  // Half the visible height at distance 10: tan(30 degrees) * 10, about 5.77. The aspect of 2
  // makes the half width about 11.55.
  const float halfHeight = std::tan(fovY * 0.5f * Deg2Rad) * 10.0f;
  EXPECT_TRUE(VecNear(Vec3::From(ndc({0, halfHeight, 10}).XY()), {0, 1, 0})) << "the field of view is vertical";
  EXPECT_TRUE(VecNear(Vec3::From(ndc({halfHeight * aspect, 0, 10}).XY()), {1, 0, 0})) << "+x is screen right";
}

TEST(Mat4Test, OrthographicMapsTheBoxToClipSpace) {
  const Mat4 o = Mat4::Orthographic(-4, 4, -2, 2, 0.5f, 10);
  EXPECT_TRUE(VecNear(o.TransformPoint({-4, -2, 0.5f}), {-1, -1, -1}));
  EXPECT_TRUE(VecNear(o.TransformPoint({4, 2, 10}), {1, 1, 1}));
  // 5.25 is midway between the planes at 0.5 and 10, so depth is linear here, with no divide by w.
  EXPECT_TRUE(VecNear(o.TransformPoint({0, 0, 5.25f}), {0, 0, 0}));
}

TEST(Mat4Test, ColumnMajorLayoutAndTranspose) {
  const Mat4 t = Mat4::Translation({7, 8, 9});
  // Row 0, column 3 is stored at 3 * 4 + 0 = 12.
  EXPECT_EQ(t.Data()[12], 7.0f);
  EXPECT_EQ(t.At(1, 3), 8.0f);
  const Mat4 tt = t.Transposed();
  EXPECT_EQ(tt.At(3, 2), 9.0f);
  EXPECT_EQ(tt.Transposed(), t);
  EXPECT_EQ(Mat4{}, Mat4::Identity());
}

}  // namespace
}  // namespace Engine
