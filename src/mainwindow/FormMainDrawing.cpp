// The main picture as the drawing surface of the palette's tools: pen, line,
// circle, curve control points, flood fill and colour picking; the buttons that open
// the palette and the picture store; and the picture menu of a right click.
#include "mainwindow/FormMain.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "engine/PictureDisplay.h"
#include "mainwindow/FormRClick5.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormPastComment.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {
namespace {

// Half the side of a control point's mark, and how near a press must come to a
// point to pick it, in pixels.
constexpr float kPointReach = 3;

// The palette when drawing is armed in it. A palette that was never opened arms
// nothing, and asking does not open it.
FormModPic* armedPalette()
{
    FormModPic* palette = forms().ifLoaded<FormModPic>();
    return palette && palette->drawingArmed() ? palette : nullptr;
}

// A window that is not found counts as not shown.
bool shownWindow(const QString& name)
{
    const Form* form = forms().find(name);
    return form && form->isVisible();
}

} // namespace

// Hands the picture's presses, moves and releases to the drawing handlers, with the
// position in the picture's scale unit.
class FormMain::DrawingMouse : public QObject {
public:
    // Parented to the picture, the filter is destroyed with it. It is installed as it is
    // constructed.
    DrawingMouse(FormMain* main, PictureBox* picture) : QObject(picture), main_(main), picture_(picture)
    {
        picture->installEventFilter(this);
    }

protected:
    // Only presses, moves and releases on this picture are handed on, and every event still passes
    // through to the picture. For example, a pixel position is divided out into the canvas's scale
    // unit by fromPixels before the handlers see it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != picture_
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
            return QObject::eventFilter(watched, event);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const PictureCanvas& canvas = picture_->canvas();
        const double x = canvas.fromPixels(mouse->position().x());
        const double y = canvas.fromPixels(mouse->position().y());
        const int shift = keyShiftMask(mouse->modifiers());
        if (type == QEvent::MouseButtonPress)
            main_->Picture2_MouseDown(mouse->button(), shift, x, y);
        else if (type == QEvent::MouseMove)
            main_->Picture2_MouseMove(mouse->buttons(), shift, x, y);
        else
            main_->Picture2_MouseUp(mouse->button(), shift, x, y);
        return QObject::eventFilter(watched, event);
    }

private:
    FormMain* main_;
    PictureBox* picture_;
};

// The filter's QObject parent, Picture2, owns it. A second call would install a second filter, and
// each press would then be handled twice.
void FormMain::installDrawing()
{
    new DrawingMouse(this, Picture2);
    connect(CommandModPic, &QPushButton::clicked, this, [this] { CommandModPic_Click(); });
    connect(CommandSaveImage, &QPushButton::clicked, this, [this] { CommandSaveImage_Click(); });
    connect(CommandWriteCommentOnPic, &QPushButton::clicked, this, [this] { CommandWriteCommentOnPic_Click(); });
}

// Draws a square of side 2 × kPointReach centred on the point. For example, a point at (10, 20)
// gives the box from (7, 17) to (13, 23).
void FormMain::drawCurveMark(float x, float y)
{
    Picture2->canvas().box(x - kPointReach, y - kPointReach, x + kPointReach, y + kPointReach);
}

// Acts only on a left press with drawing armed and a valid line width in the palette; otherwise
// the press is ignored.
void FormMain::Picture2_MouseDown(Qt::MouseButton button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    FormModPic* palette = armedPalette();
    if (button != Qt::LeftButton || !palette)
        return;
    const std::optional<int> width = palette->lineWidth();
    if (!width)
        return;
    PictureCanvas& canvas = Picture2->canvas();
    canvas.drawWidth = *width;
    const auto px = static_cast<float>(x);
    const auto py = static_cast<float>(y);
    if (palette->curveTool()) {
        if (CurveAddingPoints) {
            // The index is an int16, so points stop being added at INT16_MAX.
            if (CurvePointLast == INT16_MAX)
                return;
            ++CurvePointLast;
            CurvePointX.resize(CurvePointLast + 1);
            CurvePointY.resize(CurvePointLast + 1);
            CurvePointX[CurvePointLast] = px;
            CurvePointY[CurvePointLast] = py;
            canvas.foreColor = palette->lineColour();
            drawCurveMark(px, py);
            // The spline button is enabled from the fourth point on (index 3).
            if (CurvePointLast >= 3)
                palette->CommandDoSpline->setEnabled(true);
        } else {
            // Picks the first point lying within kPointReach on both axes; a press near no point
            // drags nothing.
            std::int16_t hit = -1;
            for (int i = 0; i <= CurvePointLast && i < static_cast<int>(CurvePointX.size()); ++i) {
                if (std::abs(CurvePointX[i] - px) <= kPointReach && std::abs(CurvePointY[i] - py) <= kPointReach) {
                    hit = static_cast<std::int16_t>(i);
                    break;
                }
            }
            if (hit < 0)
                return;
            CurveDragPoint = hit;
            SavedDrawMode = canvas.drawMode;
            // Inverted drawing lets a mark be erased by drawing it again in the same place. The
            // saved mode is put back on release.
            canvas.drawMode = DrawMode::Invert;
            CurvePointX[hit] = px;
            CurvePointY[hit] = py;
            drawCurveMark(px, py);
        }
    } else {
        StrokeStartX = x;
        StrokeStartY = y;
        SavedDrawMode = canvas.drawMode;
        StrokeBegun = true;
    }
    Picture2->update();
}

// Acts only while the left button alone is held; left plus right, for example, does nothing.
void FormMain::Picture2_MouseMove(Qt::MouseButtons buttons, int shift, double x, double y)
{
    Q_UNUSED(shift);
    FormModPic* palette = armedPalette();
    if (buttons != Qt::MouseButtons(Qt::LeftButton) || !palette)
        return;
    PictureCanvas& canvas = Picture2->canvas();
    const QColor line = palette->lineColour();
    const auto measure = [&] {
        const double dx = x - StrokeStartX;
        const double dy = y - StrokeStartY;
        StrokeRadius = std::sqrt(dx * dx + dy * dy);
    };
    if (palette->curveTool()) {
        if (CurveDragPoint < 0 || CurveDragPoint >= static_cast<int>(CurvePointX.size()))
            return;
        // The mark is drawn inverted: drawing it again where it stands takes it away.
        drawCurveMark(CurvePointX[CurveDragPoint], CurvePointY[CurveDragPoint]);
        CurvePointX[CurveDragPoint] = static_cast<float>(x);
        CurvePointY[CurveDragPoint] = static_cast<float>(y);
        drawCurveMark(CurvePointX[CurveDragPoint], CurvePointY[CurveDragPoint]);
    } else if (!StrokeBegun) {
        return;
    } else if (palette->OptionCir->isChecked() || palette->OptionLine->isChecked()) {
        // The preview replaces itself: every move starts again from the picture.
        Picture2->setBackColor(line);
        canvas.foreColor = line;
        canvas.drawMode = SavedDrawMode;
        if (palette->OptionCir->isChecked()) {
            measure();
            canvas.circle(StrokeStartX, StrokeStartY, StrokeRadius);
        } else {
            canvas.line(StrokeStartX, StrokeStartY, x, y);
        }
    } else if (palette->OptionPen->isChecked()) {
        // A move of 1 unit or less draws nothing and keeps the start point, so small moves add up
        // until they pass that distance.
        measure();
        if (StrokeRadius <= 1)
            return;
        canvas.foreColor = line;
        if (const std::optional<int> width = palette->lineWidth())
            canvas.drawWidth = *width;
        canvas.drawMode = SavedDrawMode;
        canvas.line(StrokeStartX, StrokeStartY, x, y);
        // The pen's start point follows the pointer, so each segment continues from the end of the
        // last one.
        StrokeStartX = x;
        StrokeStartY = y;
    }
    Picture2->update();
}

void FormMain::Picture2_MouseUp(Qt::MouseButton button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    PictureCanvas& canvas = Picture2->canvas();
    // The picture menu opens at the release point converted back to pixels. It does not open while
    // the palette or the comment window is shown.
    if (button == Qt::RightButton) {
        if (shownWindow(QString::fromLatin1(FormModPic::kFormName))
            || shownWindow(QString::fromLatin1(FormPastComment::kFormName)))
            return;
        openPictureMenu(*this, *Picture2, static_cast<int>(canvas.toPixels(x)), static_cast<int>(canvas.toPixels(y)));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // StrokeBegun is cleared on every left release, whatever follows, so a later release without
    // its own press draws no stroke.
    const bool strokeBegun = std::exchange(StrokeBegun, false);

    FormModPic* palette = forms().ifLoaded<FormModPic>();
    if (palette && palette->drawingArmed()) {
        if (palette->curveTool()) {
            // Ending a drag puts the point at the release position and redraws the whole curve
            // with its marks, closed or open as the palette's option says.
            if (CurveDragPoint >= 0 && CurveDragPoint < static_cast<int>(CurvePointX.size())) {
                canvas.drawMode = SavedDrawMode;
                CurvePointX[CurveDragPoint] = static_cast<float>(x);
                CurvePointY[CurveDragPoint] = static_cast<float>(y);
                CurveDragPoint = -1;
                if (palette->OptionSplineClose->isChecked())
                    DrawSplineClose(QStringLiteral("ALL"));
                else
                    DrawSplineOpen(QStringLiteral("ALL"));
            }
        } else if (!strokeBegun) {
            // A release without its press draws nothing.
        } else if (palette->OptionCir->isChecked()) {
            canvas.drawMode = SavedDrawMode;
            canvas.foreColor = palette->lineColour();
            // The circle uses the radius measured at the last move.
            canvas.circle(StrokeStartX, StrokeStartY, StrokeRadius);
        } else if (palette->OptionLine->isChecked()) {
            canvas.drawMode = SavedDrawMode;
            canvas.foreColor = palette->lineColour();
            canvas.line(StrokeStartX, StrokeStartY, x, y);
        }
        Picture2->update();
        return;
    }
    // A green pick button means a colour pick is armed. The button is set back to light grey after
    // the click, so each arming picks once. A position with no valid colour leaves the palette's
    // colour unchanged.
    if (palette && backColor(palette->CommandPickColLine) == kGreen) {
        if (const QColor picked = canvas.point(x, y); picked.isValid())
            palette->setLineColour(picked);
        setBackColor(palette->CommandPickColLine, kLightGrey);
        return;
    }
    if (palette && backColor(palette->CommandPickColFill) == kGreen) {
        if (const QColor picked = canvas.point(x, y); picked.isValid())
            palette->setFillColour(picked);
        setBackColor(palette->CommandPickColFill, kLightGrey);
        return;
    }
    if (palette && backColor(palette->CommandStartPaintColor) == kGreen) {
        // The fill style is 0 only for the fill itself and is set to 1 afterwards. The line colour
        // goes to the fill with the chosen fill type.
        canvas.fillStyle = 0;
        canvas.fillColor = palette->fillColour();
        const FloodFillType type =
            palette->OptionWakunaiChikan->isChecked() ? FloodFillType::Border : FloodFillType::Surface;
        canvas.fill(x, y, palette->lineColour(), type);
        canvas.fillStyle = 1;
        Picture2->update();
        return;
    }
    // A plain click on the picture, as on the fitted picture.
    Picture3_MouseUp(Qt::LeftButton, static_cast<int>(x), static_cast<int>(y));
}

// Shows the picture store and then the palette. A shown comment window is unloaded, and the
// picture goes to its own size.
void FormMain::CommandModPic_Click()
{
    setBackColor(CommandModPic, kGreen);
    FormSaveImage& store = forms().get<FormSaveImage>();
    store.showOwned(this);
    if (shownWindow(QString::fromLatin1(FormPastComment::kFormName)))
        forms().unload<FormPastComment>();
    FormModPic& palette = forms().get<FormModPic>();
    palette.showOwned(this);
    showPictureAtOwnSize();
    // A store at x 0 is moved to stand just right of the palette.
    if (store.x() == 0)
        store.move(palette.x() + palette.frameGeometry().width(), store.y());
}

// Ticks the original-size box in every case. Picture2 is resized and the show prepared again only
// when the picture is not null and differs from the box's size.
void FormMain::showPictureAtOwnSize()
{
    CheckOriginalSize->setChecked(true);
    const QImage& picture = Picture2->picture();
    if (picture.isNull() || Picture2->size() == picture.size())
        return;
    Picture2->resize(picture.size());
    PrepareShow();
}

void FormMain::CommandSaveImage_Click()
{
    setBackColor(CommandSaveImage, kGreen);
    forms().get<FormSaveImage>().showOwned(this);
}

} // namespace vt
