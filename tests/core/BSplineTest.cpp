/*
 * Checks BSpline evaluation for open, clamped curves and closed curves of orders 1 to 4, with the
 * corners of a 100-unit square as control points. Further tests check the open knot vector, the
 * parameter end of each kind, the basis summing to one, and the points splinePolyline samples,
 * including orders below 1, too few points and no points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BSpline.h"

using namespace vt;

namespace {

// Control points in the order (0,0), (100,0), (100,100), (0,100); closed curves wrap from the last
// back to the first.
const std::vector<QPointF> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

struct CurvePointCase {
    const char* name;
    std::vector<QPointF> points;
    int order;
    SplineKind kind;
    float t;
    QPointF expected;
};

class CurvePoints : public ::testing::TestWithParam<CurvePointCase> {};

TEST_P(CurvePoints, LieWhereTheBasisPutsThem)
{
    const CurvePointCase& c = GetParam();
    // t is in knot units: an open curve runs from 0 to points minus order plus one, a closed curve
    // from 0 to the number of points.
    const QPointF at = BSpline(c.points, c.order, c.kind).at(c.t);
    EXPECT_NEAR(at.x(), c.expected.x(), 1e-3);
    EXPECT_NEAR(at.y(), c.expected.y(), 1e-3);
}

// Worked values: open order 3 at the inner knot t = 1 is the average of (100,0) and (100,100);
// open order 4 at t = 0.5 is (P0 + 3 P1 + 3 P2 + P3) / 8 = (600/8, 400/8) = (75, 50); three points
// under order 3 at t = 0.5 give (P0 + 2 P1 + P2) / 4 = (10, 10); closed order 3 at t = 1 is the
// midpoint of (0,100) and (0,0).
INSTANTIATE_TEST_SUITE_P(
    Orders, CurvePoints,
    ::testing::Values(
        // Open curves are clamped: they begin at the first point and end at the last.
        CurvePointCase{"Open2Start", kSquare, 2, SplineKind::Open, 0.0f, {0, 0}},
        CurvePointCase{"Open2Middle", kSquare, 2, SplineKind::Open, 0.5f, {50, 0}},
        CurvePointCase{"Open2AtAKnot", kSquare, 2, SplineKind::Open, 2.0f, {100, 100}},
        CurvePointCase{"Open2End", kSquare, 2, SplineKind::Open, 3.0f, {0, 100}},
        CurvePointCase{"Open3Start", kSquare, 3, SplineKind::Open, 0.0f, {0, 0}},
        CurvePointCase{"Open3InnerKnotHalfwayBetweenTheMiddlePoints", kSquare, 3, SplineKind::Open, 1.0f, {100, 50}},
        CurvePointCase{"Open3End", kSquare, 3, SplineKind::Open, 2.0f, {0, 100}},
        // K points under order K make one Bezier span.
        CurvePointCase{"Open3ThreePointsIsOneSpan", {{0, 0}, {10, 20}, {20, 0}}, 3, SplineKind::Open, 0.5f, {10, 10}},
        CurvePointCase{"Open4FourPointsIsOneSpan", kSquare, 4, SplineKind::Open, 0.5f, {75, 50}},
        CurvePointCase{"Open4End", kSquare, 4, SplineKind::Open, 1.0f, {0, 100}},
        CurvePointCase{"Open1StepsThroughThePoints", kSquare, 1, SplineKind::Open, 1.5f, {100, 0}},
        CurvePointCase{"Open1EndsOnTheLastPoint", kSquare, 1, SplineKind::Open, 4.0f, {0, 100}},
        // Closed curves go round: order 2 starts on the last point, order 3 on the
        // midpoint of the last two, order 4 on (P1 + 4 P2 + P3) / 6.
        CurvePointCase{"Closed2Start", kSquare, 2, SplineKind::Closed, 0.0f, {0, 100}},
        CurvePointCase{"Closed2Middle", kSquare, 2, SplineKind::Closed, 1.5f, {50, 0}},
        CurvePointCase{"Closed2End", kSquare, 2, SplineKind::Closed, 4.0f, {0, 100}},
        CurvePointCase{"Closed3Start", kSquare, 3, SplineKind::Closed, 0.0f, {50, 100}},
        CurvePointCase{"Closed3One", kSquare, 3, SplineKind::Closed, 1.0f, {0, 50}},
        CurvePointCase{"Closed3End", kSquare, 3, SplineKind::Closed, 4.0f, {50, 100}},
        CurvePointCase{"Closed4Start", kSquare, 4, SplineKind::Closed, 0.0f, {100 * 5.0 / 6, 100 * 5.0 / 6}},
        CurvePointCase{"Closed4End", kSquare, 4, SplineKind::Closed, 4.0f, {100 * 5.0 / 6, 100 * 5.0 / 6}}),
    [](const ::testing::TestParamInfo<CurvePointCase>& info) { return std::string(info.param.name); });

// Four points under order 3 need 4 + 3 = 7 knots, indices 0 to 6; three repeats at each end clamp
// the curve, and the last knot, 4 − 3 + 1 = 2, is the parameter end. The closed curve of the same
// points runs to 4, one unit per point.
TEST(BSpline, OpenKnotsAreClampedAtBothEnds)
{
    const BSpline curve(kSquare, 3, SplineKind::Open);
    std::vector<int> knots;
    for (int i = 0; i <= 6; ++i)
        knots.push_back(curve.knot(i));
    EXPECT_EQ(knots, (std::vector<int>{0, 0, 0, 1, 2, 2, 2}));
    EXPECT_FLOAT_EQ(curve.parameterEnd(), 2);
    EXPECT_FLOAT_EQ(BSpline(kSquare, 3, SplineKind::Closed).parameterEnd(), 4);
}

// The four order-3 blend values add up to 1 at every t tried, t = 2 at the very end of the range
// included.
TEST(BSpline, OpenBasisSumsToOneAcrossTheRangeEndIncluded)
{
    const BSpline curve(kSquare, 3, SplineKind::Open);
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) {
        float sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += curve.blend(i, 3, t);
        EXPECT_NEAR(sum, 1.0f, 1e-5) << t;
    }
}

struct PolylineCase {
    const char* name;
    std::vector<QPointF> points;
    int order;
    SplineKind kind;
    std::size_t count;
    QPointF first;
    QPointF last;
};

class Polylines : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(Polylines, HaveAPointEveryStepAndTheEndPoint)
{
    const PolylineCase& c = GetParam();
    // The curve is sampled in steps of the parameter and the end point is appended.
    const std::vector<QPointF> line = splinePolyline(c.points, c.order, c.kind);
    ASSERT_EQ(line.size(), c.count);
    // An empty line has no first or last point to check.
    if (line.empty())
        return;
    EXPECT_NEAR(line.front().x(), c.first.x(), 1e-3);
    EXPECT_NEAR(line.front().y(), c.first.y(), 1e-3);
    EXPECT_NEAR(line.back().x(), c.last.x(), 1e-3);
    EXPECT_NEAR(line.back().y(), c.last.y(), 1e-3);
}

// By the same count, open order 2 runs 0 ... 3 and gives 60 + 2 = 62 points, and closed order 3
// runs 0 ... 4 and gives 80 + 2 = 82, starting and ending on (50, 100).
INSTANTIATE_TEST_SUITE_P(
    Curves, Polylines,
    ::testing::Values(
        // 0.05 added up in single precision stays just below 2 after 40 steps, so the
        // range 0 ... 2 gives the start, 40 inner points and the end itself.
        PolylineCase{"OpenOrder3", kSquare, 3, SplineKind::Open, 42, {0, 0}, {0, 100}},
        PolylineCase{"ClosedOrder3ClosesOnItself", kSquare, 3, SplineKind::Closed, 82, {50, 100}, {50, 100}},
        PolylineCase{"OpenOrder2", kSquare, 2, SplineKind::Open, 62, {0, 0}, {0, 100}},
        // Fewer points than the order: the range is empty, every basis value is 0.
        PolylineCase{"FewerPointsThanTheOrderGiveAZeroLineAtTheOrigin", {{10, 10}, {20, 20}}, 3, SplineKind::Open, 2,
                     {0, 0}, {0, 0}},
        // An order below 1 has no basis at all: nothing to draw, and no endless recursion.
        PolylineCase{"OrderZeroDrawsNothing", kSquare, 0, SplineKind::Open, 0, {}, {}},
        PolylineCase{"NegativeOrderDrawsNothing", kSquare, -2, SplineKind::Closed, 0, {}, {}},
        PolylineCase{"NoPointsDrawNothing", {}, 3, SplineKind::Open, 0, {}, {}}),
    [](const ::testing::TestParamInfo<PolylineCase>& info) { return std::string(info.param.name); });

} // namespace
