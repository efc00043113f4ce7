#pragma once

#include <vector>

#include <QPointF>

namespace vt {

// Uniform B-spline curves through control points, as the curve tools draw them.
// Open curves use a clamped knot vector, so they begin at the first control point
// and end at the last; closed curves wrap the basis round a parameter circle of
// length N + 1 (N the last index), so they close on themselves. The evaluation is
// in single precision, as the drawing always was, so the points match it.
enum class SplineKind { Open, Closed };

class BSpline {
public:
    // `order` is the degree plus one.
    BSpline(std::vector<QPointF> points, int order, SplineKind kind);

    // The knot value at index i.
    int knot(int i) const;
    // The basis value of index i and order k at parameter t (Cox-de Boor, with the
    // end of the parameter range belonging to the last non-empty interval).
    float blend(int i, int k, float t) const;
    // The curve point at parameter t.
    QPointF at(float t) const;
    // The end of the parameter range: N - K + 2 open, N + 1 closed.
    float parameterEnd() const { return paramEnd_; }

private:
    std::vector<QPointF> points_;
    int last_;
    int order_;
    SplineKind kind_;
    float paramEnd_;
};

// The points of the polyline that draws the curve: its start, a point every 0.05
// of the parameter, and its end. Empty without control points or with an order
// below 1, which has no basis.
std::vector<QPointF> splinePolyline(const std::vector<QPointF>& points, int order, SplineKind kind);

// The step of the parameter between two points of the polyline.
constexpr float kSplineStep = 0.05f;

} // namespace vt
