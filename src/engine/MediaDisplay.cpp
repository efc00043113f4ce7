#include "engine/MediaDisplay.h"

#include "core/ListModel.h"
#include "core/SettingsFiles.h"
#include "engine/StylePresets.h"

#include <map>

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include "core/CommandVocabulary.h"
#include "corewindows/FormStop.h"
#include "core/PathText.h"
#include "core/PictureCodecs.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "engine/FormCDMusic.h"
#include "engine/MediaDisplayParts.h"
#include "engine/MediaPlayers.h"
#include "engine/PictureDisplay.h"
#include "engine/SoundPlayer.h"
#include "engine/WebView.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormMainLayout.h"
#include "platform/Controls.h"
#include "platform/HostSystem.h"
#include "platform/Drives.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace media {

int& callDepth()
{
    static int depth = 0;
    return depth;
}

LoggedCall::LoggedCall(const QString& call)
{
    if (callDepth() == 0 && !call.isEmpty())
        displayCallLog() << call;
    ++callDepth();
}

LoggedCall::~LoggedCall()
{
    --callDepth();
}

QString column(int index)
{
    return listModel().currentColumn(index);
}

void placeInFrame(QWidget* viewer, const QWidget* frame, const QRect& rectInFrame)
{
    QWidget* parent = viewer->parentWidget();
    QPoint topLeft = rectInFrame.topLeft();
    if (parent && parent != frame)
        topLeft = parent->mapFromGlobal(frame->mapToGlobal(topLeft));
    viewer->setGeometry(QRect(topLeft, rectInFrame.size()));
}

QRect rectInFrame(const QWidget* viewer, const QWidget* frame)
{
    QWidget* parent = viewer->parentWidget();
    QPoint topLeft = viewer->pos();
    if (parent && parent != frame)
        topLeft = frame->mapFromGlobal(parent->mapToGlobal(topLeft));
    return QRect(topLeft, viewer->size());
}

void companionStep(FormMain& main, bool heldBackOnFirstShowing)
{
    if (listModel().HasWith != True)
        return;
    // The companion is classified into flags of its own: it only ever plays, and
    // never changes what the showing does with the main file.
    KindFlags kinds = main.Kinds;
    CheckWithMediaKind(kinds, main.RiffVideo);
    const bool heldBack = heldBackOnFirstShowing
                          && (main.FullModePending == True || main.ListOpenPending == True)
                          && listModel().currentIndex() != 1;
    const QString companion = column(1);
    if (kinds.KindWave == True && main.WaveHidden != True && !heldBack)
        soundPlayer().playWave(companion);
    if (kinds.KindMidi == True && main.WaveHidden != True) {
        mediaPlayer2().setVisible(false);
        if (!heldBack)
            soundPlayer().openMusic(companion);
    }
}

void commentStep(FormMain& main)
{
    if (listModel().HasComment != True || main.CommentHidden == True)
        return;
    if (FormComment* comment = forms().ifLoaded<FormComment>())
        comment->showOwned(&main);
}

void threeDHint(FormMain& main)
{
    if (!main.CheckUsePrismcast->isChecked())
        setBackColor(main.CheckUsePrismcast, 0xFFFF);
}

bool optionWordKeepsFullScreen(const FormMain& main)
{
    // The word in force for this showing, as the showing chose it.
    QString word = column(4);
    if (main.FullModePending == True)
        word = CommandWord()[SlotFormMaximamSize];
    if (main.ListOpenPending == True)
        word = CommandWord()[SlotFormNormalSize];
    return stripBlanks(word) == CommandWord()[SlotAnimeFullScreen];
}

namespace {

// The host path of a program to start: a bare name is looked up in PATH, anything
// else is a virtual path. Empty unless it is a regular file we may execute.
QString executableHostPath(const QString& program)
{
    const QString name = stripBlanks(program);
    if (name.isEmpty())
        return QString();
    const bool bare = !name.contains(u'\\') && !name.contains(u':') && !name.contains(u'/');
    const QString hostPath = bare ? findProgramInPath(name) : regularHostFile(name);
    if (hostPath.isEmpty())
        return QString();
    const QFileInfo info(hostPath);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

// The programs started from entries, by command, so that paging does not start a
// program again that is still running from its last visit.
std::map<QString, std::int64_t>& startedPrograms()
{
    static std::map<QString, std::int64_t> started;
    return started;
}

} // namespace

bool startProgram(const QString& program, const QStringList& arguments)
{
    const QString hostProgram = executableHostPath(program);
    if (hostProgram.isEmpty())
        return false;
    QStringList hostArguments;
    for (const QString& argument : arguments) {
        const QString word = stripBlanks(argument);
        const QString hostPath = word.contains(u':') ? toHostPath(word) : QString();
        hostArguments << (hostPath.isEmpty() ? word : hostPath);
    }
    const QString key = (QStringList{hostProgram} + hostArguments).join(QChar(0));
    auto& started = startedPrograms();
    if (shared().AutoPagingRunning == True) {
        const auto found = started.find(key);
        if (found != started.end() && processExists(found->second))
            return false;
    }
    std::int64_t processId = 0;
    const bool ok = services().launcher->startIn(hostProgram, hostArguments,
                                                 QFileInfo(hostProgram).absolutePath(), &processId);
    if (ok)
        started[key] = processId;
    return ok;
}

} // namespace media

using namespace media;

QStringList& displayCallLog()
{
    static QStringList log;
    return log;
}


// ---- text ---------------------------------------------------------------------

void ShowText()
{
    LoggedCall call(QStringLiteral("ShowText"));
    QPointer<FormMain> main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    CleareDisp(*main, QStringLiteral("TXT"));
    main->TextLoading = True;

    SettingsRecord& record = DirecData();
    const QString fontName = stripBlanks(TrimCrLfNull(record.TextFontName));
    const QString fontSize = stripBlanks(TrimCrLfNull(record.TextFontSize));
    const QString backColour = stripBlanks(TrimCrLfNull(record.TextBackColor));
    const QString foreColour = stripBlanks(TrimCrLfNull(record.TextForeColor));
    applyFontTexts(main->Text1, fontName, fontSize);
    if (!backColour.isEmpty()) {
        const QColor colour = colourFromText(backColour);
        if (colour.isValid())
            setBackColor(main->Text1, colourToBgr(colour));
    }
    if (!foreColour.isEmpty()) {
        const QColor colour = colourFromText(foreColour);
        if (colour.isValid())
            setForeColor(main->Text1, colourToBgr(colour));
    }

    companionStep(*main, true);
    main->Kinds.KindText = True;
    commentStep(*main);
    main->HScroll1->hide();
    main->VScroll1->hide();

    main->Picture2->resize(main->Picture1->size());
    main->Picture2->show();

    const bool inner = main->Picture1->width() == main->width() || main->FullModePending == True;
    const QSize size = inner ? main->Picture2->contentsRect().size() : main->Picture2->size();
    main->Text1->show();
    main->Text1->raise();
    placeInFrame(main->Text1, main->Picture1, QRect(QPoint(0, 0), size));

    main->Text1->setPlainText(QString());
    // Only a regular file is read: a path mapped to a device or a pipe would block.
    const QString path = column(0);
    const QString text = regularHostFile(path).isEmpty() ? QString() : ReadTextFile(path);
    if (!main)
        return;
    main->Text1->setPlainText(text);
    forms().unload<FormStop>();
    main->TextLoading = False;
    main->Kinds.KindText = True;
}

// ---- 3D models ------------------------------------------------------------------

namespace {

void showModel(const QString& viewer, bool vrml)
{
    FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    CleareDisp(*main, QString());
    if (main->CheckUsePrismcast->isChecked())
        startProgram(viewer, {column(0)});
    companionStep(*main, false);
    if (vrml)
        main->Kinds.KindWrl = True;
    else
        main->Kinds.KindNff = True;
    threeDHint(*main);
    commentStep(*main);
}

} // namespace

void ShowVRML()
{
    LoggedCall call(QStringLiteral("ShowVRML"));
    showModel(DirecData().WrlDirectry, true);
}

void ShowNFF()
{
    LoggedCall call(QStringLiteral("ShowNFF"));
    showModel(DirecData().PrismcastDirectry, false);
}

// ---- music ------------------------------------------------------------------------

void ShowMidi()
{
    LoggedCall call(QStringLiteral("ShowMidi"));
    QPointer<FormMain> main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    CleareDisp(*main, QStringLiteral("MIDI"));
    MediaPlayerControl& player = mediaPlayer2();
    player.stop();
    const QSize playerSize(twipsToPixels(kMusicPlayerWidthTwips), twipsToPixels(kMusicPlayerHeightTwips));
    player.setGeometry(QRect(player.geometry().topLeft(), playerSize));
    main->Picture2->move(0, 0);
    player.open(column(0));
    WaitTime(500);
    if (!main)
        return;
    main->Picture2->resize(player.geometry().size());
    PrepareShow(*main);
    // The player sits over Picture2: placed after Picture2 found its place.
    if (QWidget* host = player.host())
        placeInFrame(host, main->Picture2, QRect(QPoint(0, 0), playerSize));
    main->Picture2->show();
    player.setVisible(true);
    if (QWidget* host = player.host())
        host->raise();
    player.play();
    commentStep(*main);
}

// ---- CD audio -----------------------------------------------------------------------

void ShowCDMusic()
{
    LoggedCall call(QStringLiteral("ShowCDMusic"));
    FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    CleareDisp(*main, QString());
    // The CD window opens the disc and waits at the entry's track; its track
    // button starts playing.
    playCdEntry(column(0));
}

// ---- video and animation --------------------------------------------------------------

void ShowAnime()
{
    LoggedCall call(QStringLiteral("ShowAnime"));
    FormMain* main = forms().ifLoaded<FormMain>();
    const QString path = column(0);
    if (!main || stripBlanks(path).isEmpty())
        return;
    CleareDisp(*main, QStringLiteral("MPL"));
    MediaPlayerControl& player = mediaPlayer1();
    player.setVisible(true);
    // Full screen that this showing's option word asked for stays; any other
    // showing starts at the default size.
    if (!optionWordKeepsFullScreen(*main))
        player.setDisplaySize(0);
    player.open(path);
    const QSize size = player.geometry().size();
    if (QWidget* host = player.host()) {
        placeInFrame(host, main->Picture1,
                     QRect(QPoint((main->Picture1->width() - size.width()) / 2,
                                  (main->Picture1->height() - size.height()) / 2),
                           size));
        host->raise();
    }
}

// ---- web content ----------------------------------------------------------------------

namespace {

// SWF and the 3D formats the browser would have shown have no player here.
bool browserCannotShow(const KindFlags& kinds, const QString& path)
{
    return kinds.KindXv3 == True || kinds.KindCo == True
           || stripBlanks(path).toUpper().endsWith(QStringLiteral(".SWF"));
}

// A QuickTime movie plays in the first media player, in the browser's place.
void showMovieInPlayer(FormMain& main, const QString& path)
{
    MediaPlayerControl& player = mediaPlayer1();
    if (!optionWordKeepsFullScreen(main))
        player.setDisplaySize(0);
    player.setVisible(true);
    if (QWidget* host = player.host()) {
        placeInFrame(host, main.Picture1, rectInFrame(main.WebBrowser1, main.Picture1));
        host->raise();
    }
    player.open(path);
}

} // namespace

void ShowInternet()
{
    LoggedCall call(QStringLiteral("ShowInternet"));
    QPointer<FormMain> main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    const KindFlags kinds = main->Kinds;
    if (kinds.KindXv3 == True || kinds.KindCo == True)
        threeDHint(*main);
    CleareDisp(*main, QStringLiteral("WEB"));

    main->Picture2->setGeometry(main->Picture1->geometry());
    SetScrollBars(*main);
    placeInFrame(main->WebBrowser1, main->Picture1, rectInFrame(main->Picture2, main->Picture1));

    const QString path = column(0);
    const QString upper = path.toUpper();
    bool browserShows = true;
    if (browserCannotShow(kinds, path)) {
        webBrowser().showNotice(unsupportedMediumNotice());
    } else if (upper.contains(QStringLiteral(".MOV"))) {
        // The wrapper page is written as before; the movie itself plays in the
        // first player, which plays MOV here. A ".mov" in a folder name leaves
        // the page to the browser.
        const QString page = shared().DataDir + QStringLiteral("\\TempHTML.HTML");
        MakeQuickTimeHtml(path, page);
        WaitTime(100);
        if (!main)
            return;
        if (stripBlanks(upper).endsWith(QStringLiteral(".MOV"))) {
            showMovieInPlayer(*main, path);
            browserShows = false;
        } else if (!webBrowser().navigateLocal(path)) {
            webBrowser().clear();
        }
    } else if (!webBrowser().navigateLocal(path)) {
        webBrowser().clear();
    }
    WaitTime(100);
    if (!main)
        return;
    if (browserShows) {
        main->WebBrowser1->show();
        main->WebBrowser1->raise();
    }

    companionStep(*main, false);
    main->Kinds.KindInternet = True;
    if (!main->CheckUsePrismcast->isChecked() && (main->Kinds.KindXv3 == True || main->Kinds.KindCo == True))
        threeDHint(*main);
    commentStep(*main);
    shared().WebShown = True;
}

// ---- programs and sounds -------------------------------------------------------------

void RunExeFile()
{
    LoggedCall call(QStringLiteral("RunExeFile"));
    FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    QStringList arguments;
    if (listModel().HasWith == True)
        arguments << column(1);
    startProgram(column(0), arguments);
}

bool startEntryProgram(const QString& program, const QStringList& arguments)
{
    return startProgram(program, arguments);
}

void PlayWaveEntry()
{
    LoggedCall call(QStringLiteral("PlayWaveEntry"));
    soundPlayer().playWave(column(0));
}

// ---- the players and the browser for other windows ----------------------------------

void setAnimeDisplaySize(int size)
{
    LoggedCall call(QStringLiteral("setAnimeDisplaySize ") + QString::number(size));
    mediaPlayer1().setDisplaySize(size);
}

void stopAnimePlayback()
{
    LoggedCall call(QStringLiteral("stopAnimePlayback"));
    mediaPlayer1().stop();
}

void navigateWebBrowser(const QString& address)
{
    LoggedCall call(QStringLiteral("navigateWebBrowser ") + address);
    if (stripBlanks(address).isEmpty())
        webBrowser().clear();
    else
        webBrowser().navigateLocal(address);
}

void webBrowserBack()
{
    LoggedCall call(QStringLiteral("webBrowserBack"));
    webBrowser().back();
}

void webBrowserForward()
{
    LoggedCall call(QStringLiteral("webBrowserForward"));
    webBrowser().forward();
}

// ---- later windows' place holders ------------------------------------------------------

void CommandFull_Click()
{
    LoggedCall call(QStringLiteral("CommandFull_Click"));
    if (FormMain* main = forms().ifLoaded<FormMain>()) {
        // The showing that asked reads these even when no entry is shown yet and the
        // window itself stays as it is.
        main->FullModePending = True;
        main->ListOpenPending = False;
        main->CommandFull_Click();
    }
}

void FORMNORMALSIZE()
{
    LoggedCall call(QStringLiteral("FORMNORMALSIZE"));
    if (FormMain* main = forms().ifLoaded<FormMain>())
        main->FORMNORMALSIZE();
}

void CallCommentSetting(const QString& name)
{
    LoggedCall call(QStringLiteral("CallCommentSetting ") + name);
    loadCommentPreset(name);
}
void CallTextSetting(const QString& name)
{
    LoggedCall call(QStringLiteral("CallTextSetting ") + name);
    loadTextPreset(name);
}
void CallPictureBackColor(const QString& name)
{
    LoggedCall call(QStringLiteral("CallPictureBackColor ") + name);
    loadPictureBackPreset(name);
}

void hideItemEditorPanels() { LoggedCall call(QStringLiteral("hideItemEditorPanels")); }
void CommandWriteCommentOnPic_Click() { LoggedCall call(QStringLiteral("CommandWriteCommentOnPic_Click")); }

void installPictureDisplayHooks()
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    hooks.clearDisplay = [](const QString& tag) { CleareDisp(tag); };
    hooks.playWave = [](const QString& path) { soundPlayer().playWave(path); };
    hooks.hideMusicPlayer = [] { mediaPlayer2().setVisible(false); };
    hooks.openMusic = [](const QString& path) { soundPlayer().openMusic(path); };
    // The comment window is filled by the showing; a re-display only shows it again,
    // and never brings up an empty one.
    hooks.showComment = [] {
        FormMain* main = forms().ifLoaded<FormMain>();
        FormComment* comment = forms().ifLoaded<FormComment>();
        if (main && comment)
            comment->showOwned(main);
    };
    reShowAfterResizeHook() = [](FormMain&) { ReShowAfterResize(); };
}

} // namespace vt
