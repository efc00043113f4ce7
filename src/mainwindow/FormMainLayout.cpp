// The main window's two layouts: the normal one, with the tool strip, the list
// column and the file strip around the picture area, and the fill one, in which the
// picture area covers the window (the full display). The arithmetic is in
// MainLayout.cpp; this file reads the controls and places them.
#include "mainwindow/FormMainLayout.h"

#include <initializer_list>

#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>

#include "core/Shared.h"
#include "engine/MediaDisplay.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "mainwindow/MainLayout.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"

namespace vt {
namespace {

// The media players stand over the picture area until the media display places
// them itself.
void coverPictureArea(const QWidget& window, const QWidget& area, std::initializer_list<QWidget*> players)
{
    for (QWidget* player : players) {
        if (player && player->parentWidget() == &window)
            player->setGeometry(area.geometry());
    }
}

} // namespace

QRect twipsRectOf(const QWidget* control)
{
    const QRect g = control->geometry();
    return QRect(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height()));
}

void placeTwipsRect(QWidget* control, const QRect& twips)
{
    control->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(std::max(0, twips.width())),
                         twipsToPixels(std::max(0, twips.height())));
}

std::function<void(FormMain&)>& reShowAfterResizeHook()
{
    static std::function<void(FormMain&)> hook = [](FormMain&) { ReShowAfterResize(); };
    return hook;
}

void callReShowAfterResize(FormMain& main)
{
    if (reShowAfterResizeHook())
        reShowAfterResizeHook()(main);
}

void FormMain::Form_Resize()
{
    if (ResizeSkipOnce == True) {
        ResizeSkipOnce = False;
        return;
    }
    // A hidden or minimised window is laid out when it is shown again. The mode
    // follows the list column's own state: the full display hides it, while its
    // effective visibility would also be false whenever the window is hidden.
    if (isMinimized() || !isVisible())
        return;
    if (!Frame1->isHidden())
        FormResizeNorMal();
    else
        FormResizeFill();
}

void FormMain::FormResizeNorMal()
{
    QSize client = size();
    const QSize outer = frameGeometry().size();
    if (const auto wanted = springBackSize(outer * kTwipsPerPixel)) {
        // The border stays as it is; the client area takes the difference.
        client = QSize(std::max(client.width(), client.width() + twipsToPixels(wanted->width()) - outer.width()),
                       std::max(client.height(), client.height() + twipsToPixels(wanted->height()) - outer.height()));
        resize(client);
    }
    Picture1->show();

    NormalLayoutInput in;
    in.client = client * kTwipsPerPixel;
    in.frame1 = twipsRectOf(Frame1);
    in.frame2 = twipsRectOf(Frame2);
    in.frame3 = twipsRectOf(Frame3);
    in.hScroll = twipsRectOf(HScroll1);
    in.vScroll = twipsRectOf(VScroll1);
    in.needHScroll = showingState().HScrollNeeded == True;
    in.needVScroll = showingState().VScrollNeeded == True;
    const NormalLayout out = layOutNormal(in);

    placeTwipsRect(Frame1, out.frame1);
    placeTwipsRect(Frame2, out.frame2);
    placeTwipsRect(Frame3, out.frame3);
    placeTwipsRect(HScroll1, out.hScroll);
    if (out.showHScroll)
        HScroll1->show();
    placeTwipsRect(VScroll1, out.vScroll);
    VScroll1->setVisible(out.showVScroll);
    placeTwipsRect(Picture1, out.picture1);
    placeTwipsRect(Picture2, out.picture2);
    coverPictureArea(*this, *Picture1, {MediaPlayer1, MediaPlayer2});
    callReShowAfterResize(*this);
}

void FormMain::FormResizeFill()
{
    const QRect area = layOutFill(size() * kTwipsPerPixel);
    for (QWidget* box : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2),
                         static_cast<QWidget*>(Picture3)})
        placeTwipsRect(box, area);
    coverPictureArea(*this, *Picture1, {MediaPlayer1, MediaPlayer2});
    if (entryShown())
        callReShowAfterResize(*this);
    if (shared().StartupInProgress == True)
        return;
    // A navigation bar the user closed comes back, minimised.
    if (Frame1->isHidden()) {
        if (FormRightLeftNorm* bar = forms().ifLoaded<FormRightLeftNorm>(); bar && !bar->isVisible())
            bar->showMinimized();
    }
}

void FormMain::CheckOriginalSize_Click()
{
    Form_Resize();
}

} // namespace vt
