#include "engine/CleareDisp.h"

#include <QImage>
#include <QTextEdit>

#include "core/SettingsFiles.h"
#include "engine/MediaDisplay.h"
#include "engine/SoundPlayer.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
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

void clearAnimePlayer(FormMain& main)
{
    stopAnimePlayback();
    main.MediaPlayer1->hide();
    parkOffScreen(main.MediaPlayer1);
}

void clearMusicPlayer(FormMain& main)
{
    soundPlayer().stopMusic();
    main.MediaPlayer2->hide();
    parkOffScreen(main.MediaPlayer2);
}

void clearWebBrowser(FormMain& main)
{
    navigateWebBrowser(QString());
    main.WebBrowser1->hide();
}

void clearText(FormMain& main)
{
    main.Text1->setPlainText(QString());
    main.Text1->hide();
}

// The picture goes back onto the frame's own place in the main window (not 0, 0
// inside it), as the next layout of a picture expects.
void clearPicture(FormMain& main)
{
    main.Picture2->setPicture(QImage());
    main.Picture2->hide();
    main.Picture2->setGeometry(main.Picture1->geometry());
}

void clearFittedCopy(FormMain& main)
{
    main.Picture3->setPicture(QImage());
    main.Picture3->hide();
}

} // namespace

void CleareDisp(FormMain& main, QString& tag)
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
    auto shown = [&main](const QWidget* viewer) { return viewer->isVisibleTo(&main); };
    if (shown(main.MediaPlayer1) && tag != QStringLiteral("MPL"))
        clearAnimePlayer(main);
    if (shown(main.MediaPlayer2) && tag != QStringLiteral("MIDI"))
        clearMusicPlayer(main);
    if (shown(main.WebBrowser1) && tag != QStringLiteral("WEB"))
        clearWebBrowser(main);
    if (shown(main.Text1) && tag != QStringLiteral("TXT"))
        clearText(main);
    if (shown(main.Picture2) && tag != QStringLiteral("PIC"))
        clearPicture(main);
    if (shown(main.Picture3) && tag != QStringLiteral("PIC"))
        clearFittedCopy(main);
}

void CleareDisp(FormMain& main, const QString& tag)
{
    QString cleaned = tag;
    CleareDisp(main, cleaned);
}

void CleareDisp(QString& tag)
{
    if (FormMain* main = forms().ifLoaded<FormMain>())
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
