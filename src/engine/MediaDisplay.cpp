/*
 * Shows the current list entry by its kind. Each Show routine clears the main window's display for
 * its tag, sizes and places the matching viewer (text view, media player, browser place) inside
 * Picture1, fills it from the entry's columns, then plays any companion file and shows the comment
 * window. Routines that wait or read files hold a MainViewWatch and stop once the window is gone.
 * LoggedCall reports only the outermost logged call to the display observer. startProgram
 * remembers what it launched, so automatic paging does not start a program again while it still
 * runs; the remaining functions are thin wrappers other windows use.
 */
#include "engine/MediaDisplay.h"

#include "core/ListModel.h"
#include "core/SettingsFiles.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "engine/StylePresets.h"

#include <map>

#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/PictureCodecs.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "engine/FormCDMusic.h"
#include "engine/MainView.h"
#include "engine/MediaDisplayParts.h"
#include "engine/MediaPlayers.h"
#include "engine/PictureDisplay.h"
#include "engine/SoundPlayer.h"
#include "engine/WebView.h"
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
    // One depth, shared by every LoggedCall, counts the logged calls now running on the stack.
    static int depth = 0;
    return depth;
}

LoggedCall::LoggedCall(const QString& call)
{
    // Only a call made at depth 0 is reported: setAnimeDisplaySize called from an immediate
    // command is reported, but the same call inside another logged routine is not. An empty call
    // text is not reported yet still raises the depth.
    if (callDepth() == 0 && !call.isEmpty() && displayCallObserver())
        displayCallObserver()(call);
    ++callDepth();
}

LoggedCall::~LoggedCall()
{
    // The destructor undoes the increment on every way out, early returns included.
    --callDepth();
}

QString column(int index)
{
    // The routines here use column 0 as the entry's path, 1 as its companion and 4 as its option
    // word.
    return listModel().currentColumn(index);
}

void placeInFrame(QWidget* viewer, const QWidget* frame, const QRect& rectInFrame)
{
    QWidget* parent = viewer->parentWidget();
    QPoint topLeft = rectInFrame.topLeft();
    // The rectangle is in the frame's coordinates; a viewer parented elsewhere is mapped through
    // global coordinates. Frame at global (100,50), parent at (110,60), rectangle at (0,0): the
    // viewer goes to (-10,-10) in its parent.
    if (parent && parent != frame)
        topLeft = parent->mapFromGlobal(frame->mapToGlobal(topLeft));
    viewer->setGeometry(QRect(topLeft, rectInFrame.size()));
}

QRect rectInFrame(const QWidget* viewer, const QWidget* frame)
{
    QWidget* parent = viewer->parentWidget();
    QPoint topLeft = viewer->pos();
    // The inverse of placeInFrame: the viewer's place is read back in the frame's coordinates.
    if (parent && parent != frame)
        topLeft = frame->mapFromGlobal(parent->mapToGlobal(topLeft));
    return QRect(topLeft, viewer->size());
}

void companionStep(bool heldBackOnFirstShowing)
{
    // An entry without a companion file plays nothing here.
    if (listModel().HasWith != True)
        return;
    // The companion is classified into flags of its own: it only ever plays, and
    // never changes what the showing does with the main file.
    KindFlags kinds = showingState().Kinds;
    CheckWithMediaKind(kinds, showingState().RiffVideo);
    // On the first showing, while full mode or list opening is pending and the entry is not the
    // first, the companion's sound is not started.
    const bool heldBack = heldBackOnFirstShowing
                          && (showingState().FullModePending == True || showingState().ListOpenPending == True)
                          && listModel().currentIndex() != 1;
    const QString companion = column(1);
    if (kinds.KindWave == True && showingState().WaveHidden != True && !heldBack)
        soundPlayer().playWave(companion);
    // A MIDI companion hides the second player even when its music is held back.
    if (kinds.KindMidi == True && showingState().WaveHidden != True) {
        mediaPlayer2().setVisible(false);
        if (!heldBack)
            soundPlayer().openMusic(companion);
    }
}

void commentStep(MainView& main)
{
    if (listModel().HasComment != True || showingState().CommentHidden == True)
        return;
    main.showCommentWindow();
}

void threeDHint(MainView& main)
{
    // The box is coloured as a hint only while it is unticked; a ticked box keeps its colour.
    if (!main.threeDViewTicked())
        main.setThreeDBoxColour(0xFFFF);
}

bool optionWordKeepsFullScreen()
{
    // The word in force for this showing, as the showing chose it.
    QString word = column(4);
    // Later assignments win: a pending list opening beats a pending full mode, which beats column
    // 4. The word is compared after stripping, without upper-casing.
    if (showingState().FullModePending == True)
        word = CommandWord()[SlotFormMaximamSize];
    if (showingState().ListOpenPending == True)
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
    // "viewer" counts as bare and is searched in PATH; anything with a backslash, colon or slash
    // is mapped as a virtual path.
    const bool bare = !name.contains(u'\\') && !name.contains(u':') && !name.contains(u'/');
    const QString hostPath = bare ? findProgramInPath(name) : regularHostFile(name);
    if (hostPath.isEmpty())
        return QString();
    const QFileInfo info(hostPath);
    // Directories and files without execute permission give an empty path, so startProgram starts
    // nothing.
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

// The programs started from entries, by command, so that paging does not start a
// program again that is still running from its last visit.
std::map<QString, std::int64_t>& startedPrograms()
{
    // Keyed by the joined command, holding the process id the launcher reported.
    static std::map<QString, std::int64_t> started;
    return started;
}

} // namespace

void forgetStartedPrograms()
{
    startedPrograms().clear();
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    const QString hostProgram = executableHostPath(program);
    if (hostProgram.isEmpty())
        return false;
    QStringList hostArguments;
    for (const QString& argument : arguments) {
        const QString word = stripBlanks(argument);
        // Only an argument with a colon is taken as a virtual path; one that maps to nothing is
        // passed as typed.
        const QString hostPath = word.contains(u':') ? toHostPath(word) : QString();
        hostArguments << (hostPath.isEmpty() ? word : hostPath);
    }
    // Joining with a NUL character keeps "a b"+"c" apart from "a"+"b c".
    const QString key = (QStringList{hostProgram} + hostArguments).join(QChar(0));
    auto& started = startedPrograms();
    // Repeats are refused only during automatic paging; a manual showing always starts a new
    // process, overwriting the remembered id.
    if (playState().AutoPagingRunning == True) {
        const auto found = started.find(key);
        if (found != started.end() && processExists(found->second))
            return false;
    }
    std::int64_t processId = 0;
    const bool ok = services().launcher->startIn(hostProgram, hostArguments,
                                                 QFileInfo(hostProgram).absolutePath(), &processId);
    // Only successful launches are recorded; a failure leaves any earlier entry as it was.
    if (ok)
        started[key] = processId;
    return ok;
}

} // namespace media

using namespace media;

std::function<void(const QString& call)>& displayCallObserver()
{
    // Empty until a caller sets it, so LoggedCall reports nothing before then.
    static std::function<void(const QString& call)> observer;
    return observer;
}


// ---- text ---------------------------------------------------------------------

void ShowText()
{
    LoggedCall call(QStringLiteral("ShowText"));
    // The watch is tested again after the file read, which can bring up a progress window; once
    // the window is gone the rest is skipped.
    MainViewWatch main;
    if (!main)
        return;
    CleareDisp(*main, QStringLiteral("TXT"));
    showingState().TextLoading = True;

    SettingsRecord& record = DirecData();
    const QString fontName = stripBlanks(TrimCrLfNull(record.TextFontName));
    const QString fontSize = stripBlanks(TrimCrLfNull(record.TextFontSize));
    const QString backColour = stripBlanks(TrimCrLfNull(record.TextBackColor));
    const QString foreColour = stripBlanks(TrimCrLfNull(record.TextForeColor));
    // An empty name or size keeps the current one; a colour stays unset unless its text parses to
    // a valid colour.
    TextStyle style{fontName, fontSize, std::nullopt, std::nullopt};
    if (!backColour.isEmpty()) {
        const QColor colour = colourFromText(backColour);
        if (colour.isValid())
            style.backColour = colourToBgr(colour);
    }
    if (!foreColour.isEmpty()) {
        const QColor colour = colourFromText(foreColour);
        if (colour.isValid())
            style.foreColour = colourToBgr(colour);
    }
    main->applyTextViewStyle(style);

    companionStep(true);
    showingState().Kinds.KindText = True;
    commentStep(*main);
    main->pictureScrollBar(Qt::Horizontal)->hide();
    main->pictureScrollBar(Qt::Vertical)->hide();

    main->picture2()->resize(main->picture1()->size());
    main->picture2()->show();

    // When Picture1 spans the whole window width, or full mode is pending, the text view fills
    // only Picture2's contents rectangle, inside its border; otherwise it takes Picture2's whole
    // size.
    const bool inner = main->picture1()->width() == main->windowSize().width() || showingState().FullModePending == True;
    const QSize size = inner ? main->picture2()->contentsRect().size() : main->picture2()->size();
    main->textView()->show();
    main->textView()->raise();
    placeInFrame(main->textView(), main->picture1(), QRect(QPoint(0, 0), size));

    // Cleared before the read so the previous entry's text is not shown while a long file loads.
    main->textView()->setPlainText(QString());
    // Only a regular file is read: a path mapped to a device or a pipe would block.
    const QString path = column(0);
    // A path that is not a regular host file shows an empty text rather than failing.
    const QString text = regularHostFile(path).isEmpty() ? QString() : ReadTextFile(path);
    if (!main)
        return;
    main->textView()->setPlainText(text);
    // A long read shows the progress window; it goes with the read.
    forms().unload(QStringLiteral("FormStop"));
    showingState().TextLoading = False;
    showingState().Kinds.KindText = True;
}

// ---- 3D models ------------------------------------------------------------------

namespace {

void showModel(const QString& viewer, bool vrml)
{
    MainView* main = mainView();
    if (!main)
        return;
    CleareDisp(*main, QString());
    // The viewer program starts only with the 3D box ticked; unticked, threeDHint colours the box
    // instead.
    if (main->threeDViewTicked())
        startProgram(viewer, {column(0)});
    companionStep(false);
    if (vrml)
        showingState().Kinds.KindWrl = True;
    else
        showingState().Kinds.KindNff = True;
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
    MainViewWatch main;
    if (!main)
        return;
    CleareDisp(*main, QStringLiteral("MIDI"));
    MediaPlayerControl& player = mediaPlayer2();
    player.stop();
    // Only the size is set from the twips constants; the player keeps its top-left corner.
    const QSize playerSize(twipsToPixels(kMusicPlayerWidthTwips), twipsToPixels(kMusicPlayerHeightTwips));
    player.setGeometry(QRect(player.geometry().topLeft(), playerSize));
    main->picture2()->move(0, 0);
    player.open(column(0));
    // The wait lets the player take its size before Picture2 is resized to it; the window may
    // close meanwhile, hence the check.
    WaitTime(500);
    if (!main)
        return;
    main->picture2()->resize(player.geometry().size());
    PrepareShow(*main);
    // The player sits over Picture2: placed after Picture2 found its place.
    if (QWidget* host = player.host())
        placeInFrame(host, main->picture2(), QRect(QPoint(0, 0), playerSize));
    main->picture2()->show();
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
    MainView* main = mainView();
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
    MainView* main = mainView();
    const QString path = column(0);
    if (!main || stripBlanks(path).isEmpty())
        return;
    CleareDisp(*main, QStringLiteral("MPL"));
    MediaPlayerControl& player = mediaPlayer1();
    player.setVisible(true);
    // Full screen that this showing's option word asked for stays; any other
    // showing starts at the default size.
    if (!optionWordKeepsFullScreen())
        player.setDisplaySize(0);
    player.open(path);
    const QSize size = player.geometry().size();
    if (QWidget* host = player.host()) {
        // Centred in Picture1: a 320x240 player in an 800x600 frame goes to (240,180); a player
        // larger than the frame gets negative offsets.
        placeInFrame(host, main->picture1(),
                     QRect(QPoint((main->picture1()->width() - size.width()) / 2,
                                  (main->picture1()->height() - size.height()) / 2),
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
void showMovieInPlayer(MainView& main, const QString& path)
{
    MediaPlayerControl& player = mediaPlayer1();
    if (!optionWordKeepsFullScreen())
        player.setDisplaySize(0);
    player.setVisible(true);
    if (QWidget* host = player.host()) {
        placeInFrame(host, main.picture1(), rectInFrame(main.webBrowserPlace(), main.picture1()));
        host->raise();
    }
    player.open(path);
}

} // namespace

void ShowInternet()
{
    LoggedCall call(QStringLiteral("ShowInternet"));
    MainViewWatch main;
    if (!main)
        return;
    // The kinds are copied before the display is cleared; this copy decides the branches below.
    const KindFlags kinds = showingState().Kinds;
    if (kinds.KindXv3 == True || kinds.KindCo == True)
        threeDHint(*main);
    CleareDisp(*main, QStringLiteral("WEB"));

    // Picture2 takes Picture1's geometry, and the browser place is then set over Picture2's area.
    main->picture2()->setGeometry(main->picture1()->geometry());
    SetScrollBars(*main);
    placeInFrame(main->webBrowserPlace(), main->picture1(), rectInFrame(main->picture2(), main->picture1()));

    const QString path = column(0);
    const QString upper = path.toUpper();
    bool browserShows = true;
    if (browserCannotShow(kinds, path)) {
        webBrowser().showNotice(unsupportedMediumNotice());
    } else if (upper.contains(QStringLiteral(".MOV"))) {
        // The wrapper page is written as before; the movie itself plays in the
        // first player, which plays MOV here. A ".mov" in a folder name leaves
        // the page to the browser.
        const QString page = dataFilePath(u"TempHTML.HTML");
        MakeQuickTimeHtml(path, page);
        WaitTime(100);
        if (!main)
            return;
        // The test runs after stripping: "a.mov " goes to the player, while "x.mov\page.htm" stays
        // with the browser.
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
    // When the movie plays in the player, the browser place stays hidden.
    if (browserShows) {
        main->webBrowserPlace()->show();
        main->webBrowserPlace()->raise();
    }

    companionStep(false);
    showingState().Kinds.KindInternet = True;
    // Checked again against the kinds as they stand after the companion step.
    if (!main->threeDViewTicked() && (showingState().Kinds.KindXv3 == True || showingState().Kinds.KindCo == True))
        threeDHint(*main);
    commentStep(*main);
    setWebShown(true);
}

// ---- programs and sounds -------------------------------------------------------------

void RunExeFile()
{
    LoggedCall call(QStringLiteral("RunExeFile"));
    MainView* main = mainView();
    if (!main)
        return;
    QStringList arguments;
    // A companion, when there is one, is the program's only argument.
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
    // A blank address clears the browser instead of navigating.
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
    if (MainView* main = mainView()) {
        // The showing that asked reads these even when no entry is shown yet and the
        // window itself stays as it is.
        showingState().FullModePending = True;
        // Cleared because a pending list opening would otherwise win in optionWordKeepsFullScreen
        // over the full-mode word.
        showingState().ListOpenPending = False;
        main->CommandFull_Click();
    }
}

void FORMNORMALSIZE()
{
    LoggedCall call(QStringLiteral("FORMNORMALSIZE"));
    if (MainView* main = mainView())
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

void hideItemEditorPanels()
{
    LoggedCall call(QStringLiteral("hideItemEditorPanels"));
    if (MainView* main = mainView())
        main->hideItemEditorPanels();
}
void CommandWriteCommentOnPic_Click()
{
    LoggedCall call(QStringLiteral("CommandWriteCommentOnPic_Click"));
    if (MainView* main = mainView())
        main->CommandWriteCommentOnPic_Click();
}

void installPictureDisplayHooks()
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    // The hooks let the picture display reach the display clearing, the players and the comment
    // window; clearDisplay uses the CleareDisp form that takes only a tag.
    hooks.clearDisplay = [](const QString& tag) { CleareDisp(tag); };
    hooks.playWave = [](const QString& path) { soundPlayer().playWave(path); };
    hooks.hideMusicPlayer = [] { mediaPlayer2().setVisible(false); };
    hooks.openMusic = [](const QString& path) { soundPlayer().openMusic(path); };
    // The comment window is filled by the showing; a re-display only shows it again,
    // and never brings up an empty one.
    hooks.showComment = [] {
        if (MainView* main = mainView())
            main->showCommentWindow();
    };
}

} // namespace vt
