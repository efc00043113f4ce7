/*
 * Evaluates uniform B-splines with the recursive Cox-de Boor formula. knot gives clamped knots for
 * open curves and plain integer knots for closed ones, blend recurses on those knots, at sums the
 * control points weighted by blend, and splinePolyline samples at every kSplineStep. A closed
 * curve computes each basis function by shifting the parameter onto the basis of index 0, which
 * wraps the curve round its parameter circle.
 */
#include "core/BSpline.h"

#include <utility>

namespace vt {

BSpline::BSpline(std::vector<QPointF> points, int order, SplineKind kind)
    : points_(std::move(points)), last_(static_cast<int>(points_.size()) - 1), order_(order), kind_(kind)
{
    // With 5 points (last_ 4) and order 3, the open range ends at 4 - 3 + 2 = 3 and the closed
    // range at 5.
    paramEnd_ = kind_ == SplineKind::Closed ? static_cast<float>(last_ + 1) : static_cast<float>(last_ - order_ + 2);
}

int BSpline::knot(int i) const
{
    if (kind_ == SplineKind::Closed)
        return i;
    // For last_ 4 and order 3 the knots are 0,0,0,1,2,3,3,3: indices below 3 give 0, 3 and 4 give
    // 1 and 2, and every later index gives 3.
    if (i < order_)
        return 0;
    if (i <= last_)
        return i - order_ + 1;
    return last_ - order_ + 2;
}

float BSpline::blend(int i, int k, float t) const
{
    if (kind_ == SplineKind::Closed && i > 0) {
        // Every closed basis function is the one of index 0, moved by i along the
        // parameter circle.
        const float period = static_cast<float>(last_ + 1);
        // For example, with period 5, i = 2 and t = 0.5: 0.5 - 2 + 4 + 1 = 3.5, which is already
        // inside [0, 5), so blend(0, k, 3.5) is used.
        float shifted = t - static_cast<float>(i);
        shifted += static_cast<float>(last_);
        shifted += 1.0f;
        while (shifted >= period)
            shifted -= period;
        while (shifted < 0)
            shifted += period;
        return blend(0, k, shifted);
    }
    if (k <= 1) {
        const float from = static_cast<float>(knot(i));
        const float to = static_cast<float>(knot(i + 1));
        if (from <= t && t < to)
            return 1.0f;
        // Without this case, t equal to the end would fall outside every half-open interval, and
        // the last curve point would come out as (0, 0).
        if (t == paramEnd_ && from <= t && t <= to)
            return 1.0f;
        return 0.0f;
    }
    // Repeated knots make a width zero; that term is then taken as 0 rather than divided by zero.
    const int d1 = knot(i + k - 1) - knot(i);
    const int d2 = knot(i + k) - knot(i + 1);
    const float term1 = d1 == 0 ? 0.0f : (t - static_cast<float>(knot(i))) * blend(i, k - 1, t) / static_cast<float>(d1);
    const float term2 =
        d2 == 0 ? 0.0f : (static_cast<float>(knot(i + k)) - t) * blend(i + 1, k - 1, t) / static_cast<float>(d2);
    return term1 + term2;
}

QPointF BSpline::at(float t) const
{
    float x = 0;
    float y = 0;
    for (int i = 0; i <= last_; ++i) {
        const float b = blend(i, order_, t);
        x += b * static_cast<float>(points_[i].x());
        y += b * static_cast<float>(points_[i].y());
    }
    return {x, y};
}

std::vector<QPointF> splinePolyline(const std::vector<QPointF>& points, int order, SplineKind kind)
{
    if (points.empty() || order < 1)
        return {};
    const BSpline curve(points, order, kind);
    const float end = curve.parameterEnd();
    std::vector<QPointF> line{curve.at(0.0f)};
    // The float step adds up rounding, so the loop stops before the end and the end point is added
    // on its own; the last sample can lie very close to it.
    for (float t = kSplineStep; t < end; t += kSplineStep)
        line.push_back(curve.at(t));
    line.push_back(curve.at(end));
    return line;
}

} // namespace vt
