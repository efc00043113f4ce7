#include "engine/PictureDisplay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QScrollBar>

#include "core/ListModel.h"
#include "core/PictureSizeAllow.h"
#include "engine/MainView.h"
#include "engine/MediaKinds.h"
#include "engine/PictureLayout.h"
#include "engine/PictureLoader.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "platform/Controls.h"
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
QRect twipsRect(const QRect& r)
{
    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    return {r.x() * tx, r.y() * ty, r.width() * tx, r.height() * ty};
}

QRect twipsRect(const QWidget* control)
{
    return twipsRect(control->geometry());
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
void layOutAxes(MainView& form, LayoutVariant variant)
{
    const QRect p1 = twipsRect(form.picture1());
    const QRect p2 = twipsRect(form.picture2());
    const BarScale scale = variant == LayoutVariant::Picture ? BarScale::Pixels : BarScale::Twips;
    const std::int16_t allow = pictureSizeAllowVal();
    const bool paging = playState().AutoPagingRunning == True;
    bool anyOverflow = false;
    bool yellowSet = false;

    auto largeTest = [&](const AxisLayout& axis) {
        if (!axis.large)
            return;
        form.setOriginalSizeColour(kYellow);
        yellowSet = true;
        showingState().LargePicture = paging ? False : True;
    };
    auto fitsOnWeb = [&] {
        // An axis that fits greys the box, unless the other axis of this call made it yellow.
        if (!yellowSet)
            form.setOriginalSizeColour(kGrey);
    };

    const AxisLayout vertical =
        layOutAxis(p2.height(), p1.height(), twipsPerPixelY(), barProperties(form.pictureScrollBar(Qt::Vertical)), allow, scale);
    showingState().OverHeight = vertical.over;
    if (vertical.overflow) {
        anyOverflow = true;
        setBarRange(form.pictureScrollBar(Qt::Vertical), vertical.bar);
        form.pictureScrollBar(Qt::Vertical)->move(twipsToScreenPixels(p1.x() + p1.width(), twipsPerPixelX()), form.pictureScrollBar(Qt::Vertical)->y());
        form.pictureScrollBar(Qt::Vertical)->setValue(vertical.bar.value);
        form.VScroll1_Change();
        if (variant == LayoutVariant::Picture)
            showingState().VScrollNeeded = True;
        else if (!paging)
            form.pictureScrollBar(Qt::Vertical)->show();
        largeTest(vertical);
    } else {
        form.pictureScrollBar(Qt::Vertical)->hide();
        form.picture2()->move(form.picture2()->x(), twipsToScreenPixels(vertical.centredOffset, twipsPerPixelY()));
        if (variant == LayoutVariant::Web)
            fitsOnWeb();
    }

    const AxisLayout horizontal =
        layOutAxis(p2.width(), p1.width(), twipsPerPixelX(), barProperties(form.pictureScrollBar(Qt::Horizontal)), allow, scale);
    showingState().OverWidth = horizontal.over;
    if (horizontal.overflow) {
        anyOverflow = true;
        setBarRange(form.pictureScrollBar(Qt::Horizontal), horizontal.bar);
        form.pictureScrollBar(Qt::Horizontal)->move(form.pictureScrollBar(Qt::Horizontal)->x(), twipsToScreenPixels(p1.y() + p1.height(), twipsPerPixelY()));
        form.pictureScrollBar(Qt::Horizontal)->setValue(horizontal.bar.value);
        form.HScroll1_Change();
        if (variant == LayoutVariant::Picture)
            showingState().HScrollNeeded = True;
        else if (!paging)
            form.pictureScrollBar(Qt::Horizontal)->show();
        largeTest(horizontal);
    } else {
        form.pictureScrollBar(Qt::Horizontal)->hide();
        form.picture2()->move(twipsToScreenPixels(horizontal.centredOffset, twipsPerPixelX()), form.picture2()->y());
        if (variant == LayoutVariant::Web)
            fitsOnWeb();
    }

    if (variant == LayoutVariant::Picture)
        form.setOriginalSizeColour(anyOverflow ? kYellow : kGrey);
}

const ListEntry* currentRow()
{
    return listModel().currentEntry();
}

// The frame the picture is decoded for: the frame's size when it is fitted, none
// (the natural size) otherwise.
QSize decodeFrame(MainView& form)
{
    return form.originalSizeState() == Qt::Unchecked ? form.picture1()->size() : QSize();
}

// Picture2 takes the picture's natural size; a picture decoded smaller (for the
// fitted copy) still lays out as large as it is.
void setNaturalSize(MainView& form, QSize naturalPixels)
{
    form.picture2()->resize(naturalPixels);
}

// The picture a showing put on screen, and the request it answers.
struct ShownPicture {
    PictureRequest request;
    DecodedPicture picture;
};

// Loads the main file into Picture2. Picture2 is emptied first, so that a file that
// cannot be read leaves the frame empty instead of showing the entry before it.
//
// Every format is decoded once, at the size it is shown. A path that holds ".PNG"
// goes the PNG reader's road, which tells the user why a file cannot be read; the
// other pictures fail silently, except for a picture too large to decode at all.
// Either way one showing gives one message at most.
std::optional<ShownPicture> loadMainPicture(MainView& form, const QString& path, bool reportFailure)
{
    form.picture2()->setPicture(QImage());
    setNaturalSize(form, QSize(0, 0));
    if (path.isEmpty())
        return std::nullopt; // no entry to show: nothing to read and nothing to report

    const PictureRequest request = pictureRequest(path, decodeFrame(form), twipsPerPixelX(), twipsPerPixelY());
    std::optional<DecodedPicture> decoded = picturePrefetcher().find(request);
    if (!decoded)
        decoded = decodePicture(request);
    if (!decoded->ok()) {
        if (reportFailure && (decoded->tooLarge || path.toUpper().contains(QStringLiteral(".PNG"))))
            messages().message(decoded->error + QStringLiteral("\r\n") + path, QString(), false);
        return std::nullopt;
    }
    form.picture2()->setPicture(decoded->image);
    setNaturalSize(form, decoded->naturalSize);
    return ShownPicture{request, std::move(*decoded)};
}

// The request for the picture of an entry's path, for the frame as it is now;
// nothing when the path names no picture.
std::optional<PictureRequest> pictureRequestFor(MainView& form, const QString& path)
{
    if (!classifyMainFile(path).flags.isPicture())
        return std::nullopt;
    return pictureRequest(path, decodeFrame(form), twipsPerPixelX(), twipsPerPixelY());
}

// The request for a neighbouring entry's picture; nothing when it has none.
std::optional<PictureRequest> neighbourRequest(MainView& form, std::int32_t index)
{
    if (index < 1)
        return std::nullopt;
    const ListEntry* entry = listModel().entry(index);
    if (!entry)
        return std::nullopt;
    return pictureRequestFor(form, (*entry)[0]);
}

// Keeps the picture on screen and reads its neighbours ahead while it is looked at:
// the next entry's first, then the one before. A picture shown at its natural size
// is decoded whole, so there only the next one is read ahead, as a whole picture of
// a camera is large.
void keepNeighbourPictures(MainView& form, const std::optional<ShownPicture>& shown)
{
    const std::int32_t index = listModel().currentIndex();
    std::vector<PictureRequest> neighbours;
    if (const auto next = neighbourRequest(form, index + 1))
        neighbours.push_back(*next);
    if (!decodeFrame(form).isEmpty()) {
        if (const auto previous = neighbourRequest(form, index - 1))
            neighbours.push_back(*previous);
    }
    if (shown)
        picturePrefetcher().keep(shown->request, shown->picture, neighbours);
    else
        picturePrefetcher().keep(PictureRequest{}, DecodedPicture{}, neighbours);
}

void playCompanion(KindFlags& kinds, const QString& companion)
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    CheckWithMediaKind(kinds, showingState().RiffVideo);
    // The first showing after opening a list or entering the full display plays the
    // companion only for the first entry.
    const bool heldBack =
        (showingState().FullModePending == True || showingState().ListOpenPending == True) && listModel().currentIndex() != 1;
    if (kinds.KindWave == True && showingState().WaveHidden != True) {
        if (!heldBack && hooks.playWave)
            hooks.playWave(companion);
        kinds.KindWave = False;
    }
    if (kinds.KindMidi == True && showingState().WaveHidden != True) {
        if (hooks.hideMusicPlayer)
            hooks.hideMusicPlayer();
        if (!heldBack && hooks.openMusic)
            hooks.openMusic(companion);
        kinds.KindMidi = False;
    }
    kinds.KindWave = False;
    kinds.KindMidi = False;
}

void displayPicture(MainView& form, KindFlags& kinds, bool reportFailure)
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    if (hooks.clearDisplay)
        hooks.clearDisplay(QStringLiteral("PIC"));

    const ListEntry* row = currentRow();
    const QString path = row ? (*row)[0] : QString();
    if (listModel().HasWith == True)
        playCompanion(kinds, row ? (*row)[1] : QString());

    form.picture2()->hide();
    const std::optional<ShownPicture> shown = loadMainPicture(form, path, reportFailure);
    PrepareShow(form);

    switch (form.originalSizeState()) {
    case Qt::Unchecked:
        form.picture3()->hide();
        DisplayPictureFit(form);
        break;
    case Qt::Checked:
        ArrangeScrollBars(form);
        break;
    default:
        break;
    }

    if (listModel().HasComment == True && showingState().CommentHidden != True && hooks.showComment)
        hooks.showComment();

    keepNeighbourPictures(form, shown);
}

} // namespace

PictureDisplayHooks& pictureDisplayHooks()
{
    static PictureDisplayHooks hooks;
    return hooks;
}

void readPictureAhead(MainView& form, const QString& path)
{
    if (const auto request = pictureRequestFor(form, path))
        picturePrefetcher().prefetch(*request);
}

void DisplayPicture(MainView& form, KindFlags& kinds)
{
    displayPicture(form, kinds, true);
}

void RedisplayPicture(MainView& form, KindFlags& kinds)
{
    displayPicture(form, kinds, false);
}

void PrepareShow(MainView& form)
{
    form.picture2()->hide();
    const QRect p1 = twipsRect(form.picture1());
    const QRect p2 = twipsRect(form.picture2());
    showingState().OverHeight = wholeNumber(static_cast<double>(p2.height()) - p1.height());
    showingState().OverWidth = wholeNumber(static_cast<double>(p2.width()) - p1.width());
    showingState().HScrollNeeded = False;
    showingState().VScrollNeeded = False;
    if (form.picture2()->picture().isNull())
        return;
    layOutAxes(form, LayoutVariant::Picture);
    form.picture2()->show();
}

void PrepareShow()
{
    if (MainView* view = mainView())
        PrepareShow(*view);
}

void SetScrollBars(MainView& form)
{
    layOutAxes(form, LayoutVariant::Web);
}

void DisplayPictureFit(MainView& form)
{
    form.pictureScrollBar(Qt::Horizontal)->hide();
    form.pictureScrollBar(Qt::Vertical)->hide();
    // A frame without width or height has nothing to fit into: the picture keeps
    // its natural size.
    const std::optional<FitLayout> fit = fitPicture(twipsRect(form.picture2()).size(), twipsRect(form.picture1()).size());
    if (!fit || fit->naturalSize) {
        ArrangeScrollBars(form);
        return;
    }

    form.picture2()->hide();
    placeTwips(form.picture2(), QRect(0, 0, static_cast<int>(std::lround(fit->width)),
                                    static_cast<int>(std::lround(fit->height))));
    PrepareShow(form);

    form.picture3()->setGeometry(form.picture2()->geometry());
    // A picture decoded at the size it is shown is handed over as it is.
    const QImage& whole = form.picture2()->picture();
    form.picture3()->setPicture(whole.size() == form.picture3()->size()
                                  ? whole
                                  : whole.scaled(form.picture3()->size(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
    form.picture3()->show();
    form.picture2()->resize(0, 0);
}

void ArrangeScrollBars(MainView& form)
{
    form.picture3()->setGeometry(0, 0, 0, 0);
    form.picture3()->hide();
    form.picture3()->setPicture(QImage());
    form.pictureScrollBar(Qt::Horizontal)->hide();
    form.pictureScrollBar(Qt::Vertical)->hide();

    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    WindowFrames w;
    const QSize window = form.windowSize();
    const PanelPlaces panels = form.panelPlaces();
    w.innerWidth = window.width() * tx;
    w.innerHeight = window.height() * ty;
    w.picture1 = twipsRect(form.picture1());
    w.frame1Visible = panels.frame1Visible;
    w.frame1 = twipsRect(panels.frame1);
    w.frame2 = twipsRect(panels.frame2);
    w.frame3Visible = panels.frame3Visible;
    w.frame3 = twipsRect(panels.frame3);
    w.hScrollHeight = form.pictureScrollBar(Qt::Horizontal)->height() * ty;
    w.vScrollWidth = form.pictureScrollBar(Qt::Vertical)->width() * tx;

    if (showingState().HScrollNeeded == True) {
        form.pictureScrollBar(Qt::Horizontal)->show();
        placeTwips(form.pictureScrollBar(Qt::Horizontal), hScrollPlace(w));
    } else {
        form.pictureScrollBar(Qt::Horizontal)->hide();
    }
    if (showingState().VScrollNeeded == True) {
        form.pictureScrollBar(Qt::Vertical)->show();
        placeTwips(form.pictureScrollBar(Qt::Vertical), vScrollPlace(w));
    } else {
        form.pictureScrollBar(Qt::Vertical)->hide();
    }
}

void movePictureWithScrollBar(MainView& form, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal) {
        const std::int32_t left = scrolledOffset(static_cast<std::int16_t>(form.pictureScrollBar(Qt::Horizontal)->value()),
                                                 twipsPerPixelX(), showingState().OverWidth);
        form.picture2()->move(twipsToScreenPixels(left, twipsPerPixelX()), form.picture2()->y());
    } else {
        const std::int32_t top = scrolledOffset(static_cast<std::int16_t>(form.pictureScrollBar(Qt::Vertical)->value()),
                                                twipsPerPixelY(), showingState().OverHeight);
        form.picture2()->move(form.picture2()->x(), twipsToScreenPixels(top, twipsPerPixelY()));
    }
}

} // namespace vt
