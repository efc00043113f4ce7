#include "engine/CleareDisp.h"

#include <QImage>
#include <QTextEdit>

#include "core/SettingsFiles.h"
#include "engine/MainView.h"
#include "engine/MediaDisplay.h"
#include "engine/SoundPlayer.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

// A stopped player is parked at the screen's far corner, outside every visible
// area; its size stays, so that the next showing can centre it at once.
void parkOffScreen(QWidget* player)
{
    const QSize screen = services().screen ? services().screen->sizeTwips() : QSize();
    player->move(twipsToPixels(screen.width()), twipsToPixels(screen.height()));
}

void clearAnimePlayer(MainView& main)
{
    stopAnimePlayback();
    main.mediaPlayerPlace(1)->hide();
    parkOffScreen(main.mediaPlayerPlace(1));
}

void clearMusicPlayer(MainView& main)
{
    soundPlayer().stopMusic();
    main.mediaPlayerPlace(2)->hide();
    parkOffScreen(main.mediaPlayerPlace(2));
}

void clearWebBrowser(MainView& main)
{
    navigateWebBrowser(QString());
    main.webBrowserPlace()->hide();
}

void clearText(MainView& main)
{
    main.textView()->setPlainText(QString());
    main.textView()->hide();
}

// The picture goes back onto the frame's own place in the main window (not 0, 0
// inside it), as the next layout of a picture expects.
void clearPicture(MainView& main)
{
    main.picture2()->setPicture(QImage());
    main.picture2()->hide();
    main.picture2()->setGeometry(main.picture1()->geometry());
}

void clearFittedCopy(MainView& main)
{
    main.picture3()->setPicture(QImage());
    main.picture3()->hide();
}

} // namespace

void CleareDisp(MainView& main, QString& tag)
{
    tag = stripBlanks(tag).toUpper();

    if (tag.isEmpty() || tag == QStringLiteral("?")) {
        clearAnimePlayer(main);
        clearMusicPlayer(main);
        clearWebBrowser(main);
        clearText(main);
        clearPicture(main);
        clearFittedCopy(main);
        return;
    }

    // Visibility as the window itself sets it: a viewer counts as visible even
    // while the main window is hidden or minimised.
    auto shown = [&main](const QWidget* viewer) { return main.isShownInWindow(viewer); };
    if (shown(main.mediaPlayerPlace(1)) && tag != QStringLiteral("MPL"))
        clearAnimePlayer(main);
    if (shown(main.mediaPlayerPlace(2)) && tag != QStringLiteral("MIDI"))
        clearMusicPlayer(main);
    if (shown(main.webBrowserPlace()) && tag != QStringLiteral("WEB"))
        clearWebBrowser(main);
    if (shown(main.textView()) && tag != QStringLiteral("TXT"))
        clearText(main);
    if (shown(main.picture2()) && tag != QStringLiteral("PIC"))
        clearPicture(main);
    if (shown(main.picture3()) && tag != QStringLiteral("PIC"))
        clearFittedCopy(main);
}

void CleareDisp(MainView& main, const QString& tag)
{
    QString cleaned = tag;
    CleareDisp(main, cleaned);
}

void CleareDisp(QString& tag)
{
    if (MainView* main = mainView())
        CleareDisp(*main, tag);
    else
        tag = stripBlanks(tag).toUpper();
}

void CleareDisp(const QString& tag)
{
    QString cleaned = tag;
    CleareDisp(cleaned);
}

} // namespace vt
