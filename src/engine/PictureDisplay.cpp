#include "engine/PictureDisplay.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QFrame>
#include <QScrollBar>

#include "core/ListModel.h"
#include "core/PictureCodecs.h"
#include "core/Shared.h"
#include "engine/MediaKinds.h"
#include "engine/PictureLayout.h"
#include "engine/PictureLoader.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"

namespace vt {
namespace {

int twipsPerPixelX()
{
    ScreenInfo* screen = services().screen;
    const int tpp = screen ? screen->twipsPerPixelX() : kTwipsPerPixel;
    return tpp > 0 ? tpp : kTwipsPerPixel;
}

int twipsPerPixelY()
{
    ScreenInfo* screen = services().screen;
    const int tpp = screen ? screen->twipsPerPixelY() : kTwipsPerPixel;
    return tpp > 0 ? tpp : kTwipsPerPixel;
}

// A control's place in twips, and back.
QRect twipsRect(const QWidget* control)
{
    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    const QRect r = control->geometry();
    return {r.x() * tx, r.y() * ty, r.width() * tx, r.height() * ty};
}

void placeTwips(QWidget* control, const QRect& twips)
{
    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    control->setGeometry(twipsToScreenPixels(twips.x(), tx), twipsToScreenPixels(twips.y(), ty),
                         std::max(0, twipsToScreenPixels(twips.width(), tx)),
                         std::max(0, twipsToScreenPixels(twips.height(), ty)));
}

ScrollBarProperties barProperties(const QScrollBar* bar)
{
    auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    ScrollBarProperties p;
    p.minimum = clamp16(bar->minimum());
    p.maximum = clamp16(bar->maximum());
    p.smallChange = clamp16(bar->singleStep());
    p.largeChange = clamp16(bar->pageStep());
    p.value = clamp16(bar->value());
    return p;
}

// In the order the layout sets them; the value comes last and runs the change handler.
void setBarRange(QScrollBar* bar, const ScrollBarProperties& p)
{
    bar->setMaximum(p.maximum);
    bar->setMinimum(p.minimum);
    bar->setPageStep(p.largeChange);
    bar->setSingleStep(p.smallChange);
}

enum class LayoutVariant { Picture, Web };

// The common part of PrepareShow and SetScrollBars: overflow, the bars' ranges and
// positions along the frame, centring, the colour of CheckOriginalSize and the
// large-picture test. Vertical first, then horizontal.
void layOutAxes(FormMain& form, LayoutVariant variant)
{
    const QRect p1 = twipsRect(form.Picture1);
    const QRect p2 = twipsRect(form.Picture2);
    const BarScale scale = variant == LayoutVariant::Picture ? BarScale::Pixels : BarScale::Twips;
    const std::int16_t allow = shared().PictureSizeAllowVal;
    const bool paging = shared().AutoPagingRunning == True;
    bool anyOverflow = false;
    bool yellowSet = false;

    auto largeTest = [&](const AxisLayout& axis) {
        if (!axis.large)
            return;
        setBackColor(form.CheckOriginalSize, kYellow);
        yellowSet = true;
        form.LargePicture = paging ? False : True;
    };
    auto fitsOnWeb = [&] {
        // An axis that fits greys the box, unless the other axis of this call made it yellow.
        if (!yellowSet)
            setBackColor(form.CheckOriginalSize, kGrey);
    };

    const AxisLayout vertical =
        layOutAxis(p2.height(), p1.height(), twipsPerPixelY(), barProperties(form.VScroll1), allow, scale);
    form.OverHeight = vertical.over;
    if (vertical.overflow) {
        anyOverflow = true;
        setBarRange(form.VScroll1, vertical.bar);
        form.VScroll1->move(twipsToScreenPixels(p1.x() + p1.width(), twipsPerPixelX()), form.VScroll1->y());
        form.VScroll1->setValue(vertical.bar.value);
        form.VScroll1_Change();
        if (variant == LayoutVariant::Picture)
            form.VScrollNeeded = True;
        else if (!paging)
            form.VScroll1->show();
        largeTest(vertical);
    } else {
        form.VScroll1->hide();
        form.Picture2->move(form.Picture2->x(), twipsToScreenPixels(vertical.centredOffset, twipsPerPixelY()));
        if (variant == LayoutVariant::Web)
            fitsOnWeb();
    }

    const AxisLayout horizontal =
        layOutAxis(p2.width(), p1.width(), twipsPerPixelX(), barProperties(form.HScroll1), allow, scale);
    form.OverWidth = horizontal.over;
    if (horizontal.overflow) {
        anyOverflow = true;
        setBarRange(form.HScroll1, horizontal.bar);
        form.HScroll1->move(form.HScroll1->x(), twipsToScreenPixels(p1.y() + p1.height(), twipsPerPixelY()));
        form.HScroll1->setValue(horizontal.bar.value);
        form.HScroll1_Change();
        if (variant == LayoutVariant::Picture)
            form.HScrollNeeded = True;
        else if (!paging)
            form.HScroll1->show();
        largeTest(horizontal);
    } else {
        form.HScroll1->hide();
        form.Picture2->move(twipsToScreenPixels(horizontal.centredOffset, twipsPerPixelX()), form.Picture2->y());
        if (variant == LayoutVariant::Web)
            fitsOnWeb();
    }

    if (variant == LayoutVariant::Picture)
        setBackColor(form.CheckOriginalSize, anyOverflow ? kYellow : kGrey);
}

const ListEntry* currentRow()
{
    return listModel().currentEntry();
}

// The frame the picture is decoded for: the frame's size when it is fitted, none
// (the natural size) otherwise.
QSize decodeFrame(const FormMain& form)
{
    return form.CheckOriginalSize->checkState() == Qt::Unchecked ? form.Picture1->size() : QSize();
}

// Picture2 takes the picture's natural size; a picture decoded smaller (for the
// fitted copy) still lays out as large as it is.
void setNaturalSize(FormMain& form, QSize naturalPixels)
{
    form.Picture2->resize(naturalPixels);
}

// Loads the main file into Picture2. Picture2 is emptied first, so that a file that
// cannot be read leaves the frame empty instead of showing the entry before it.
void loadMainPicture(FormMain& form, const QString& path)
{
    form.Picture2->setPicture(QImage());
    setNaturalSize(form, QSize(0, 0));
    if (path.isEmpty())
        return; // no entry to show: nothing to read and nothing to report

    if (path.toUpper().contains(QStringLiteral(".PNG"))) {
        const QString limit = pictureLimitError(readPictureSize(toHostPath(path)));
        if (!limit.isEmpty()) {
            messages().message(limit, QString(), false);
            return;
        }
        QImage picture;
        if (LoadPictureFile(path, picture)) {
            form.Picture2->setPicture(picture);
            setNaturalSize(form, form.Picture2->picture().size());
        }
        return;
    }

    const PictureRequest request = pictureRequest(path, decodeFrame(form), twipsPerPixelX(), twipsPerPixelY());
    std::optional<DecodedPicture> decoded = picturePrefetcher().take(request);
    if (!decoded)
        decoded = decodePicture(request);
    if (!decoded->ok()) {
        messages().message(decoded->error, QString(), false);
        return;
    }
    form.Picture2->setPicture(decoded->image);
    setNaturalSize(form, decoded->naturalSize);
}

// Reads the next entry's picture ahead while this one is looked at.
void prefetchNextPicture(FormMain& form)
{
    const ListEntry* next = listModel().entry(listModel().currentIndex() + 1);
    if (!next)
        return;
    const QString path = (*next)[0];
    if (path.toUpper().contains(QStringLiteral(".PNG")) || !classifyMainFile(path).flags.isPicture())
        return;
    picturePrefetcher().prefetch(pictureRequest(path, decodeFrame(form), twipsPerPixelX(), twipsPerPixelY()));
}

void playCompanion(FormMain& form, KindFlags& kinds, const QString& companion)
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    CheckWithMediaKind(kinds, form.RiffVideo);
    // The first showing after opening a list or entering the full display plays the
    // companion only for the first entry.
    const bool heldBack =
        (form.FullModePending == True || form.ListOpenPending == True) && listModel().currentIndex() != 1;
    if (kinds.KindWave == True && form.WaveHidden != True) {
        if (!heldBack && hooks.playWave)
            hooks.playWave(companion);
        kinds.KindWave = False;
    }
    if (kinds.KindMidi == True && form.WaveHidden != True) {
        if (hooks.hideMusicPlayer)
            hooks.hideMusicPlayer();
        if (!heldBack && hooks.openMusic)
            hooks.openMusic(companion);
        kinds.KindMidi = False;
    }
    kinds.KindWave = False;
    kinds.KindMidi = False;
}

} // namespace

PictureDisplayHooks& pictureDisplayHooks()
{
    static PictureDisplayHooks hooks;
    return hooks;
}

void DisplayPicture(FormMain& form, KindFlags& kinds)
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    if (hooks.clearDisplay)
        hooks.clearDisplay(QStringLiteral("PIC"));

    const ListEntry* row = currentRow();
    const QString path = row ? (*row)[0] : QString();
    if (listModel().HasWith == True)
        playCompanion(form, kinds, row ? (*row)[1] : QString());

    form.Picture2->hide();
    loadMainPicture(form, path);
    PrepareShow(form);

    switch (form.CheckOriginalSize->checkState()) {
    case Qt::Unchecked:
        form.Picture3->hide();
        DisplayPictureFit(form);
        break;
    case Qt::Checked:
        ArrangeScrollBars(form);
        break;
    default:
        break;
    }

    if (listModel().HasComment == True && form.CommentHidden != True && hooks.showComment)
        hooks.showComment();

    prefetchNextPicture(form);
}

void PrepareShow(FormMain& form)
{
    form.Picture2->hide();
    const QRect p1 = twipsRect(form.Picture1);
    const QRect p2 = twipsRect(form.Picture2);
    form.OverHeight = wholeNumber(static_cast<double>(p2.height()) - p1.height());
    form.OverWidth = wholeNumber(static_cast<double>(p2.width()) - p1.width());
    form.HScrollNeeded = False;
    form.VScrollNeeded = False;
    if (form.Picture2->picture().isNull())
        return;
    layOutAxes(form, LayoutVariant::Picture);
    form.Picture2->show();
}

void PrepareShow()
{
    if (FormMain* form = forms().ifLoaded<FormMain>())
        PrepareShow(*form);
}

void SetScrollBars(FormMain& form)
{
    layOutAxes(form, LayoutVariant::Web);
}

void DisplayPictureFit(FormMain& form)
{
    form.HScroll1->hide();
    form.VScroll1->hide();
    // A frame without width or height has nothing to fit into: the picture keeps
    // its natural size.
    const std::optional<FitLayout> fit = fitPicture(twipsRect(form.Picture2).size(), twipsRect(form.Picture1).size());
    if (!fit || fit->naturalSize) {
        ArrangeScrollBars(form);
        return;
    }

    form.Picture2->hide();
    placeTwips(form.Picture2, QRect(0, 0, static_cast<int>(std::lround(fit->width)),
                                    static_cast<int>(std::lround(fit->height))));
    PrepareShow(form);

    form.Picture3->setGeometry(form.Picture2->geometry());
    // A picture decoded at the size it is shown is handed over as it is.
    const QImage& whole = form.Picture2->picture();
    form.Picture3->setPicture(whole.size() == form.Picture3->size()
                                  ? whole
                                  : whole.scaled(form.Picture3->size(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
    form.Picture3->show();
    form.Picture2->resize(0, 0);
}

void ArrangeScrollBars(FormMain& form)
{
    form.Picture3->setGeometry(0, 0, 0, 0);
    form.Picture3->hide();
    form.Picture3->setPicture(QImage());
    form.HScroll1->hide();
    form.VScroll1->hide();

    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    WindowFrames w;
    w.innerWidth = form.width() * tx;
    w.innerHeight = form.height() * ty;
    w.picture1 = twipsRect(form.Picture1);
    w.frame1Visible = !form.Frame1->isHidden();
    w.frame1 = twipsRect(form.Frame1);
    w.frame2 = twipsRect(form.Frame2);
    w.frame3Visible = !form.Frame3->isHidden();
    w.frame3 = twipsRect(form.Frame3);
    w.hScrollHeight = form.HScroll1->height() * ty;
    w.vScrollWidth = form.VScroll1->width() * tx;

    if (form.HScrollNeeded == True) {
        form.HScroll1->show();
        placeTwips(form.HScroll1, hScrollPlace(w));
    } else {
        form.HScroll1->hide();
    }
    if (form.VScrollNeeded == True) {
        form.VScroll1->show();
        placeTwips(form.VScroll1, vScrollPlace(w));
    } else {
        form.VScroll1->hide();
    }
}

void movePictureWithScrollBar(FormMain& form, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal) {
        const std::int32_t left = scrolledOffset(static_cast<std::int16_t>(form.HScroll1->value()),
                                                 twipsPerPixelX(), form.OverWidth);
        form.Picture2->move(twipsToScreenPixels(left, twipsPerPixelX()), form.Picture2->y());
    } else {
        const std::int32_t top = scrolledOffset(static_cast<std::int16_t>(form.VScroll1->value()),
                                                twipsPerPixelY(), form.OverHeight);
        form.Picture2->move(form.Picture2->x(), twipsToScreenPixels(top, twipsPerPixelY()));
    }
}

} // namespace vt
