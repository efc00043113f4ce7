// The re-layout after the main window was laid out anew: the viewer of the shown
// entry is fitted to the frame again. Nothing is cleared and nothing hidden is
// shown, except the picture (displayed again) and the first player for the
// auto-start word SHOW_MEDIAPL2; a WAV entry plays its sound again.

#include <QScrollBar>
#include <QTextEdit>

#include "core/AutoStart.h"
#include "core/SettingsFiles.h"
#include "engine/MainView.h"
#include "engine/MediaDisplay.h"
#include "engine/MediaDisplayParts.h"
#include "engine/MediaKinds.h"
#include "engine/MediaPlayers.h"
#include "engine/PictureDisplay.h"
#include "engine/ShowingState.h"
#include "engine/SoundPlayer.h"
#include "platform/PictureBox.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {

using namespace media;

namespace {

void refitPicture(MainView& main)
{
    main.picture2()->setGeometry(0, 0, 0, 0);
    main.picture3()->setGeometry(0, 0, 0, 0);
    KindFlags kinds = showingState().Kinds;
    RedisplayPicture(main, kinds);
}

void refitWholeFrame(MainView& main, QWidget* viewer)
{
    placeInFrame(viewer, main.picture1(), QRect(QPoint(0, 0), main.picture1()->size()));
}

void refitMusic(MainView& main)
{
    main.picture2()->setGeometry(QRect(QPoint(0, 0), main.picture1()->contentsRect().size()));
    MediaPlayerControl& player = mediaPlayer2();
    QWidget* host = player.host();
    if (!host)
        return;
    const QRect picture = rectInFrame(main.picture2(), main.picture1());
    // The player at its own size: the window's layout has just laid the players over
    // the whole picture area, and at that size, centred, it would cover the buttons
    // beside the picture.
    const QSize size(twipsToPixels(kMusicPlayerWidthTwips), twipsToPixels(kMusicPlayerHeightTwips));
    const int left = picture.left() + (picture.width() - size.width()) / 2;
    placeInFrame(host, main.picture1(), QRect(QPoint(left, picture.top()), size));
}

void refitAnime(MainView& main, bool show)
{
    MediaPlayerControl& player = mediaPlayer1();
    if (!optionWordKeepsFullScreen())
        player.setDisplaySize(0);
    QWidget* host = player.host();
    if (host) {
        const QSize size = host->size();
        placeInFrame(host, main.picture1(),
                     QRect(QPoint((main.picture1()->width() - size.width()) / 2,
                                  (main.picture1()->height() - size.height()) / 2),
                           size));
    }
    if (show)
        player.setVisible(true);
}

// The key of a value kept in the program states.
struct KindCodeKey {};

} // namespace

QString& KindCode()
{
    return programStates().get<KindCodeKey, QString>();
}

void ReShowAfterResize()
{
    // The re-layout itself is no request of another window: only its inner steps
    // are kept out of the call log.
    LoggedCall quiet{QString()};
    MainView* main = mainView();
    if (!main)
        return;

    const QString word = MatchedAutoStart();
    if (!stripBlanks(word).isEmpty()) {
        // The word as stored, letter case counting.
        if (word == QLatin1String("SHOW_NON"))
            return;
        if (word == QLatin1String("SHOW_PICTURE")) {
            refitPicture(*main);
            return;
        }
        if (word == QLatin1String("SHOW_TEXT")) {
            refitWholeFrame(*main, main->textView());
            return;
        }
        if (word == QLatin1String("SHOW_INTEX")) {
            refitWholeFrame(*main, main->webBrowserPlace());
            return;
        }
        if (word == QLatin1String("SHOW_MIDI")) {
            refitMusic(*main);
            return;
        }
        if (word == QLatin1String("SHOW_MEDIAPL2")) {
            refitAnime(*main, true);
            return;
        }
    }

    KindCode() = CheckExtHat(column(0), showingState().RiffVideo);
    const QString code = stripBlanks(KindCode()).toUpper();
    if (code == QLatin1String("PIC"))
        refitPicture(*main);
    else if (code == QLatin1String("IE"))
        refitWholeFrame(*main, main->webBrowserPlace());
    else if (code == QLatin1String("TXT"))
        refitWholeFrame(*main, main->textView());
    else if (code == QLatin1String("AVI"))
        refitAnime(*main, false);
    else if (code == QLatin1String("SND"))
        soundPlayer().playWave(column(0));
    else if (code == QLatin1String("MIDI"))
        refitMusic(*main);
}

} // namespace vt
