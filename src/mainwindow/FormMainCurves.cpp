// The curve tools' drawing on the main picture: the B-spline through the control
// points as a polyline, with or without a mark on every point.
#include "mainwindow/FormMain.h"

#include <cmath>

#include <QComboBox>
#include <QPushButton>

#include "core/BSpline.h"
#include "picturetools/FormModPic.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {

// Starts a new curve without shrinking the point vectors: CurvePointLast at -1 counts as no
// points, and drawSpline reads only CurvePointLast + 1 of them. From now on, presses on the
// picture add points instead of dragging them.
void FormMain::MakeNewLine()
{
    CurvePointLast = -1;
    CurveDragPoint = -1;
    CurveAddingPoints = true;
}

// Ends the curve under way as an open spline.
void FormMain::WriteCurve(const QString& mode)
{
    finishCurve(mode, false);
}

// Ends the curve under way as a closed spline.
void FormMain::WriteCurve2(const QString& mode)
{
    finishCurve(mode, true);
}

// After this, presses on the picture drag existing points instead of adding them, and the
// palette's start button can begin another curve. Any mode other than "ALL", in any case, draws
// the line alone.
void FormMain::finishCurve(const QString& mode, bool closed)
{
    CurveAddingPoints = false;
    if (FormModPic* palette = forms().ifLoaded<FormModPic>())
        palette->CommandStartDrawLine->setEnabled(true);
    const QString drawMode = mode.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ALL")
                                                                                          : QStringLiteral("LINEONLY");
    drawSpline(drawMode, closed);
}

void FormMain::DrawSplineOpen(const QString& mode)
{
    drawSpline(mode, false);
}

void FormMain::DrawSplineClose(const QString& mode)
{
    drawSpline(mode, true);
}

// Returns before touching the canvas when the palette is not loaded or the curve has no point yet.
// The line width is taken only when the combo text fits an int16 and is at least 1; otherwise the
// canvas keeps its earlier width.
void FormMain::drawSpline(const QString& mode, bool closed)
{
    FormModPic* palette = forms().ifLoaded<FormModPic>();
    if (!palette || CurvePointLast < 0)
        return;
    PictureCanvas& canvas = Picture2->canvas();
    canvas.foreColor = palette->lineColour();
    std::int16_t width = 0;
    if (assignInt16(width, Val(palette->ComboLineSize->currentText())) && width >= 1)
        canvas.drawWidth = width;
    const auto order = static_cast<std::int16_t>(palette->curveOrder());
    // An order below 1 has no basis to draw with: nothing is drawn.
    if (order < 1)
        return;

    setCursor(Qt::WaitCursor);
    // Uses the smaller of the two counts, so a stale CurvePointLast never reads past the vectors.
    // For example, CurvePointLast 4 with five stored points gives 5.
    const int count = std::min<int>(CurvePointLast + 1, static_cast<int>(CurvePointX.size()));
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(CurvePointX[i], CurvePointY[i]);
    const SplineKind kind = closed ? SplineKind::Closed : SplineKind::Open;
    const std::vector<QPointF> line = splinePolyline(points, order, kind);
    // The earlier curve and its marks are cleared first, so each redraw replaces the curve instead
    // of adding to it.
    canvas.clearDrawings();
    // The polyline begins by moving the pen to its first point; each later point is joined to the
    // one before.
    if (!line.empty()) {
        canvas.currentX = line.front().x();
        canvas.currentY = line.front().y();
        for (std::size_t i = 1; i < line.size(); ++i)
            canvas.lineTo(line[i].x(), line[i].y());
    }
    // The marks go on after the curve, so the line does not cover them.
    if (mode.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0) {
        for (const QPointF& p : points)
            drawCurveMark(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
    unsetCursor();
    Picture2->update();
}

} // namespace vt
