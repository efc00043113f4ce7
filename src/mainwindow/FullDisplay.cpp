// The full display, in which the picture takes the whole main window and the
// navigation bar floats above it, and the return to the normal display. Each
// direction keeps the rectangle it leaves in the settings record and restores the
// one it enters, so that both survive to the next start.
#include "mainwindow/FullDisplay.h"

#include <algorithm>

#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>
#include <QWindow>

#include "core/SettingsRecord.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

constexpr int kSmallestFullClient = 500;
constexpr int kNormalWidth = 12000;
constexpr int kNormalHeight = 8500;
constexpr int kBarRightMargin = 300;

// A left or top beyond the screen, or negative, becomes 0.
QRect pulledOntoScreen(QRect r, const QSize& screen)
{
    if (r.x() < 0 || r.x() > screen.width())
        r.moveLeft(0);
    if (r.y() < 0 || r.y() > screen.height())
        r.moveTop(0);
    return r;
}

QSize borderTwips(const QWidget& window)
{
    return (window.frameGeometry().size() - window.size()) * kTwipsPerPixel;
}

// Moves and sizes a window by its outer rectangle in twips; the border keeps its
// size and the client area takes the rest.
void placeOuterTwips(QWidget& window, const QRect& twips)
{
    const QSize border = window.frameGeometry().size() - window.size();
    window.move(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
    window.resize(std::max(1, twipsToPixels(twips.width()) - border.width()),
                  std::max(1, twipsToPixels(twips.height()) - border.height()));
}

// A part of the rectangle beyond 16 bits keeps the field's previous value.
void storeRect(const QRect& r, std::int16_t& left, std::int16_t& top, std::int16_t& width, std::int16_t& height)
{
    assignInt16(left, r.x());
    assignInt16(top, r.y());
    assignInt16(width, r.width());
    assignInt16(height, r.height());
}

} // namespace

QRect fullDisplayRect(const QRect& stored, const QSize& border, const QSize& screen)
{
    QRect r = pulledOntoScreen(stored, screen);
    const int clientWidth = r.width() - border.width();
    const int clientHeight = r.height() - border.height();
    if (clientWidth <= 0 || clientHeight <= 0) {
        // A new installation has stored nothing: the whole screen.
        r.setSize(screen);
        return r;
    }
    if (clientWidth < kSmallestFullClient || clientWidth > screen.width())
        r.setWidth(screen.width());
    if (clientHeight < kSmallestFullClient || clientHeight > screen.height())
        r.setHeight(screen.height());
    return r;
}

QRect normalDisplayRect(const QRect& stored, const QSize& border, const QSize& screen)
{
    QRect r = pulledOntoScreen(stored, screen);
    if (r.width() < kNormalWidth)
        r.setWidth(kNormalWidth);
    if (r.height() < kNormalHeight)
        r.setHeight(kNormalHeight);
    if (r.width() - border.width() > screen.width())
        r.setWidth(screen.width());
    if (r.height() - border.height() > screen.height())
        r.setHeight(screen.height());
    return r;
}

QPoint navigationBarPlace(const QRect& mainOuter, const QSize& mainClient, const QSize& barOuter,
                          const QSize& screen)
{
    int x = mainOuter.x() + mainClient.width() - barOuter.width() - kBarRightMargin;
    int y = mainOuter.y() + mainClient.height() - barOuter.height();
    if (x > screen.width() - barOuter.width() || x < 0)
        x = screen.width() - barOuter.width();
    if (y > screen.height() - barOuter.height() || y < 0)
        y = screen.height() - barOuter.height();
    return QPoint(x, y);
}

void FormMain::CommandFull_Click()
{
    if (!entryShown())
        return;
    SettingsRecord& record = DirecData();
    const QSize screen = services().screen->sizeTwips();
    const QRect before = outerTwips(*this);
    const QSize clientBefore = size() * kTwipsPerPixel;

    // Only a real change of display keeps the rectangle being left: in the full
    // display already, the window's rectangle is the full one, and keeping it as the
    // normal one would lose the way back to the normal size.
    if (!Frame1->isHidden())
        storeRect(before, record.NormalLeft, record.NormalTop, record.NormalWidth, record.NormalHeight);
    for (QFrame* frame : {Frame1, Frame2, Frame3})
        frame->hide();

    FormRightLeftNorm& bar = forms().get<FormRightLeftNorm>();
    // Shown without an owner (a click on a maximised picture may have given it one).
    if (QWindow* handle = bar.windowHandle())
        handle->setTransientParent(nullptr);
    bar.show();
    bar.raise();
    bar.takeSliderSettings(*HScrollPicNom);
    const QPoint place = navigationBarPlace(before, clientBefore, outerTwips(bar).size(), screen);
    bar.move(twipsToPixels(place.x()), twipsToPixels(place.y()));
    bar.setTitleFromEntrySlider();
    showingState().FullModePending = True;
    showingState().ListOpenPending = False;

    const QRect stored(record.FullLeft, record.FullTop, record.FullWidth, record.FullHeight);
    placeOuterTwips(*this, fullDisplayRect(stored, borderTwips(*this), screen));
    Form_Resize();
}

void FormMain::FORMNORMALSIZE()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    SettingsRecord& record = DirecData();
    // As above: in the normal display already, the window's rectangle is no full one.
    if (Frame1->isHidden())
        storeRect(outerTwips(*this), record.FullLeft, record.FullTop, record.FullWidth, record.FullHeight);
    for (QFrame* frame : {Frame1, Frame2, Frame3})
        frame->show();

    const QRect stored(record.NormalLeft, record.NormalTop, record.NormalWidth, record.NormalHeight);
    placeOuterTwips(*this, normalDisplayRect(stored, borderTwips(*this), services().screen->sizeTwips()));
    Form_Resize();

    // A shown bar only hides; it stays loaded for the next full display.
    forms().unload<FormRightLeftNorm>();
    HScrollPicNom->setFocus();
}

} // namespace vt
