/*
 * Builds a narrow tool panel with a column of eight launcher buttons. Each launcher opens the same
 * launcher file in the program stored for its kind in DirecData, and the small red choosers beside
 * the launchers set those programs through a file dialog. The style buttons open the font and
 * colour window, a right click on a launcher opens the settings popup for that kind, and hovering
 * over a small button shows a hint next to the panel. The clear button deletes the settings files
 * of the data folder and ends the program. The constructor creates the controls before it installs
 * the mouse handlers, because the handlers attach to the buttons that createControls makes.
 */
#include "apps/FormEdit2.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "apps/FormRClick.h"
#include "apps/FormSetFontAndColor.h"
#include "apps/FormViewerSelect.h"
#include "apps/ProgramLaunch.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "corewindows/HoverHelp.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WindowHints.h"
#include "ports/Ports.h"
#include "ports/SelectionPanelPort.h"

namespace vt {
namespace {

// Layout in twips: one column of launchers; the choosers stand over the upper
// right edge of their launcher, the style buttons over the lower right edge.
constexpr int kClientWidth = 900;
constexpr int kClientHeight = 7920;
constexpr int kColumnLeft = 15;
constexpr int kColumnTop = 15;
constexpr int kLauncherWidth = 855;
constexpr int kLauncherHeight = 800;
constexpr int kSmallWidth = 165;
constexpr int kSmallHeight = 285;
constexpr int kViewerChooserHeight = 255;
constexpr int kSmallInset = 20;
// Worked numbers: Do Exe starts below the eight rows at 15 + 8*800 + 30 = 6445, the label at 6445
// + 405 + 15 = 6865 (ending at 7300), and Clear at 7920 - 405 - 30 = 7485, so the three never
// overlap.
constexpr int kDoExeTop = kColumnTop + 8 * kLauncherHeight + 30;
constexpr int kLabelTop = kDoExeTop + 405 + 15;
constexpr int kClearTop = kClientHeight - 405 - 30;


// The gap between the viewer choice and the panel.
constexpr int kViewerChoiceGap = 10;

// A chooser filter has the form "description|pattern"; programChooserFilter turns it into what the
// dialog takes.
const QString kProgramFilter = QStringLiteral("Aplication Programs to use.(*.exe)|*.exe");
// The picture editor's chooser keeps a stored program under this spelling.
const QString kPictureProgramFilter = QStringLiteral("Aplication Programs to use. (*.exe)|*.exe");

// Creates a button in the panel's colour scheme; every button of the panel is made through this
// helper.
QPushButton* panelButton(QWidget* parent, const char* name, const QString& caption, std::uint32_t face)
{
    QPushButton* b = controls::button(parent, name, caption);
    setBackColor(b, face);
    return b;
}

} // namespace

// createControls must run first, because installMouseHandlers reads button pointers that are null
// until then.
FormEdit2::FormEdit2() : Form(QString::fromLatin1(kFormName))
{
    // A narrow tool window without caption text, with a small title bar and a close
    // box: the window manager can close it, and it stays above its owner only.
    setFixedWindowFlags(*this, Qt::Tool);
    setWindowTitle(QString());
    setBackColor(this, kGrey);
    createControls();
    installMouseHandlers();
}

void FormEdit2::createControls()
{
    // Frame1 is created first and fills the whole client area as the pale blue background. Qt
    // stacks later siblings above earlier ones, so every button drawn afterwards lies on top of
    // it.
    Frame1 = controls::frame(this, "Frame1", QFrame::NoFrame);
    setBackColor(Frame1, kPaleBlue);
    moveTwips(Frame1, 0, 0, kClientWidth, kClientHeight);

    CommandMsPaint = panelButton(this, "CommandMsPaint", QStringLiteral("画像"), kSoftBlue);
    CommandNotePad = panelButton(this, "CommandNotePad", QStringLiteral("ｺﾒﾝﾄ"), kSoftBlue);
    CommandSoundPlayer = panelButton(this, "CommandSoundPlayer", QStringLiteral("ｻｳﾝﾄﾞ"), kSoftBlue);
    CommandText = panelButton(this, "CommandText", QStringLiteral("ﾃｷｽﾄ"), kSoftBlue);
    CommandPrismcast = panelButton(this, "CommandPrismcast", QStringLiteral("3D View"), kSoftBlue);
    CommandAVI = panelButton(this, "CommandAVI", QString(), kSoftBlue);
    CommandMidi = panelButton(this, "CommandMidi", QString(), kSoftBlue);
    CommandIntExp = panelButton(this, "CommandIntExp", QStringLiteral("IE"), kSoftBlue);
    // The two players are known by their icons.
    CommandAVI->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
    CommandMidi->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaVolume));
    // Row r sits at top 15 + r*800, so the IE launcher (row 7) spans 5615 to 6415, just above Do
    // Exe at 6445.
    const QPushButton* const column[] = {CommandMsPaint, CommandNotePad, CommandSoundPlayer, CommandText,
                                         CommandPrismcast, CommandAVI, CommandMidi, CommandIntExp};
    for (int row = 0; row < 8; ++row)
        moveTwips(const_cast<QPushButton*>(column[row]), kColumnLeft, kColumnTop + row * kLauncherHeight,
                  kLauncherWidth, kLauncherHeight);

    // 15 + 855 - 165 = 705, so a small button's right edge lines up with the launcher's right edge
    // at 870.
    const int smallLeft = kColumnLeft + kLauncherWidth - kSmallWidth;
    auto chooser = [&](const char* name, int row) {
        QPushButton* b = panelButton(this, name, QString(), kRed);
        // A chooser sits 20 twips below its row's top; for example, the sound chooser in row 2 is
        // at 15 + 1600 + 20 = 1635.
        moveTwips(b, smallLeft, kColumnTop + row * kLauncherHeight + kSmallInset, kSmallWidth, kSmallHeight);
        return b;
    };
    CommandPictureDirectry = chooser("CommandPictureDirectry", 0);
    CommandCommentDirectry = chooser("CommandCommentDirectry", 1);
    CommandSoundDirectry = chooser("CommandSoundDirectry", 2);
    CommandTextDirectry = chooser("CommandTextDirectry", 3);
    CommandWrlDirectry = chooser("CommandWrlDirectry", 4);
    // Both viewer choosers are first placed on row 4. They are then reshaped below into two
    // shorter boxes stacked beside the single [3D View] launcher.
    CommandPrismcastDirectry = chooser("CommandPrismcastDirectry", 4);
    CommandAnimationDirectry = chooser("CommandAnimationDirectry", 5);
    CommandMidiDirectry = chooser("CommandMidiDirectry", 6);
    CommandIntExpDirectry = chooser("CommandIntExpDirectry", 7);
    // The WRL chooser above the NFF chooser beside [3D View].
    const int viewerTop = kColumnTop + 4 * kLauncherHeight + kSmallInset;
    moveTwips(CommandWrlDirectry, smallLeft, viewerTop, kSmallWidth, kViewerChooserHeight);
    moveTwips(CommandPrismcastDirectry, smallLeft, viewerTop + kViewerChooserHeight + kSmallInset, kSmallWidth,
              kViewerChooserHeight);

    auto styleButton = [&](const char* name, int row) {
        QPushButton* b = panelButton(this, name, QString(), kSoftBlue);
        // A style button's bottom sits 20 twips above the row's bottom; for row 0 the top is 815 -
        // 285 - 20 = 510. Only rows 0, 1 and 3 get a style button.
        moveTwips(b, smallLeft, kColumnTop + (row + 1) * kLauncherHeight - kSmallHeight - kSmallInset, kSmallWidth,
                  kSmallHeight);
        return b;
    };
    CommandSetPictBackCol = styleButton("CommandSetPictBackCol", 0);
    CommandSetComentFont = styleButton("CommandSetComentFont", 1);
    CommandSetTextFont = styleButton("CommandSetTextFont", 3);

    CommandDoExe = panelButton(this, "CommandDoExe", QStringLiteral("Do Exe"), kSoftBlue);
    moveTwips(CommandDoExe, kColumnLeft, kDoExeTop, kLauncherWidth, 405);
    Label1 = controls::label(this, "Label1", QStringLiteral("右ｸﾘｯｸで設定機能"));
    Label1->setWordWrap(true);
    moveTwips(Label1, kColumnLeft, kLabelTop, kLauncherWidth, 435);
    CommandClear = panelButton(this, "CommandClear", QStringLiteral("設定ｸﾘｱ"), kMagenta);
    moveTwips(CommandClear, kColumnLeft, kClearTop, kLauncherWidth, 405);

    // The panel cannot be resized, so the twip layout above always matches the window.
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    // Every button is wired through this one table; a button left out of it does nothing on click.
    const std::pair<QPushButton*, void (FormEdit2::*)()> clicks[] = {
        {CommandMsPaint, &FormEdit2::CommandMsPaint_Click},
        {CommandNotePad, &FormEdit2::CommandNotePad_Click},
        {CommandSoundPlayer, &FormEdit2::CommandSoundPlayer_Click},
        {CommandText, &FormEdit2::CommandText_Click},
        {CommandPrismcast, &FormEdit2::CommandPrismcast_Click},
        {CommandAVI, &FormEdit2::CommandAVI_Click},
        {CommandMidi, &FormEdit2::CommandMidi_Click},
        {CommandIntExp, &FormEdit2::CommandIntExp_Click},
        {CommandPictureDirectry, &FormEdit2::CommandPictureDirectry_Click},
        {CommandCommentDirectry, &FormEdit2::CommandCommentDirectry_Click},
        {CommandSoundDirectry, &FormEdit2::CommandSoundDirectry_Click},
        {CommandTextDirectry, &FormEdit2::CommandTextDirectry_Click},
        {CommandWrlDirectry, &FormEdit2::CommandWrlDirectry_Click},
        {CommandPrismcastDirectry, &FormEdit2::CommandPrismcastDirectry_Click},
        {CommandAnimationDirectry, &FormEdit2::CommandAnimationDirectry_Click},
        {CommandMidiDirectry, &FormEdit2::CommandMidiDirectry_Click},
        {CommandIntExpDirectry, &FormEdit2::CommandIntExpDirectry_Click},
        {CommandSetPictBackCol, &FormEdit2::CommandSetPictBackCol_Click},
        {CommandSetComentFont, &FormEdit2::CommandSetComentFont_Click},
        {CommandSetTextFont, &FormEdit2::CommandSetTextFont_Click},
        {CommandDoExe, &FormEdit2::CommandDoExe_Click},
        {CommandClear, &FormEdit2::CommandClear_Click},
    };
    // The handler is copied by an init capture because a structured binding cannot be captured
    // directly by a lambda before C++20.
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}

void FormEdit2::installMouseHandlers()
{
    // Only right presses matter here (see launcher_MouseDown). The lambda passes on which launcher
    // was pressed, so one handler serves all eight.
    for (QPushButton* launcher : {CommandMsPaint, CommandNotePad, CommandSoundPlayer, CommandText, CommandPrismcast,
                                  CommandAVI, CommandMidi, CommandIntExp})
        new controls::MousePresses(launcher,
                                   [this, launcher](Qt::MouseButton button) { launcher_MouseDown(launcher, button); });

    // shift is how far left of the button the hint starts, in twips. Longer texts use 2000 so they
    // clear the panel.
    const struct {
        QPushButton* button;
        int shift;
        QString text;
    } hints[] = {
        {CommandPictureDirectry, 1500, QStringLiteral(" 画像ｴﾃﾞｨﾀｰの選択 ")},
        {CommandCommentDirectry, 1500, QStringLiteral(" ｺﾒﾝﾄｴﾃﾞｨﾀｰの選択 ")},
        {CommandSoundDirectry, 1500, QStringLiteral(" ｻｳﾝﾄﾞｴﾃﾞｨﾀｰの選択 ")},
        {CommandTextDirectry, 1500, QStringLiteral(" ﾃｷｽﾄｴﾃﾞｨﾀｰの選択 ")},
        {CommandWrlDirectry, 2000, QStringLiteral(" 3DViewer(WRL) の選択 ")},
        {CommandPrismcastDirectry, 2000, QStringLiteral(" 3DViewer(NFF) の選択 ")},
        {CommandAnimationDirectry, 1500, QStringLiteral(" ｱﾆﾒﾌﾟﾚｲﾔｰの選択 ")},
        {CommandMidiDirectry, 1500, QStringLiteral(" MIDIﾌﾟﾚｲﾔｰの選択 ")},
        {CommandIntExpDirectry, 2000, QStringLiteral(" ｲﾝﾀｰﾈｯﾄｴｸｽﾌﾟﾛｰﾗｰの選択")},
        {CommandSetComentFont, 1500, QStringLiteral(" ｺﾒﾝﾄのﾌｫﾝﾄ､色設定 ")},
        {CommandSetTextFont, 1500, QStringLiteral(" ﾃｷｽﾄのﾌｫﾝﾄ､色設定 ")},
        {CommandSetPictBackCol, 1500, QStringLiteral(" ﾋﾟｸﾁｬｰの背景色設定 ")},
        {CommandDoExe, 2000, QStringLiteral(" Exeﾌｧｲﾙの実行用 ")},
        {CommandClear, 2000, QStringLiteral(" ｱﾌﾟﾘｹｰｼｮﾝとﾌｫﾝﾄなどの情報の再設定用 ")},
    };
    for (const auto& hint : hints) {
        new controls::MouseMoves(hint.button, [this, button = hint.button, shift = hint.shift, text = hint.text] {
            showHint(button, shift, text);
        });
    }
}

// The hint's left edge is the panel's left edge plus the button's x offset, minus the shift. For a
// chooser at 705 in a panel at 3000 with shift 1500, that gives 2205, so the hint opens to the
// left of the panel. Each coordinate passes through hintPosition.
void FormEdit2::showHint(QPushButton* button, int shiftTwips, const QString& text)
{
    const QRect panel = outerTwips(*this);
    const int left = panel.left() + pixelsToTwips(button->x()) - shiftTwips;
    const int top = panel.top() + pixelsToTwips(button->y());
    ShowMouseMessage(hintPosition(left), hintPosition(top), text);
}

// The close is never cancelled. If the selection panel is loaded, it is brought forward when it is
// shown.
void FormEdit2::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    if (SelectionPanelPort* select = portIfLoaded<SelectionPanelPort>())
        select->activateIfShown();
}

// ---- launchers ---------------------------------------------------------------------

void FormEdit2::CommandMsPaint_Click()
{
    // All launchers open the same launcherFile() and differ only in which stored program field
    // they pass.
    launchWithFile(DirecData().PictureDirectry, launcherFile());
}

void FormEdit2::CommandNotePad_Click()
{
    launchWithFile(DirecData().CommentDirectry, launcherFile());
}

void FormEdit2::CommandSoundPlayer_Click()
{
    launchWithFile(DirecData().SoundDirectry, launcherFile());
}

void FormEdit2::CommandText_Click()
{
    launchWithFile(DirecData().TextDirectry, launcherFile());
}

void FormEdit2::CommandAVI_Click()
{
    launchWithFile(DirecData().AnimationDirectry, launcherFile());
}

void FormEdit2::CommandMidi_Click()
{
    launchWithFile(DirecData().MidiDirectry, launcherFile());
}

void FormEdit2::CommandIntExp_Click()
{
    launchWithFile(DirecData().IntExpDirectry, launcherFile());
}

void FormEdit2::CommandDoExe_Click()
{
    // Do Exe runs the launcher file itself as the program, with no stored program involved.
    runProgramFile(launcherFile());
}

void FormEdit2::CommandPrismcast_Click()
{
    // The viewer choice window opens to the left of the panel, 10 twips away, with its top level
    // with [3D View]. Its width is read after showOwned.
    FormViewerSelect& choice = forms().get<FormViewerSelect>();
    const QRect panel = outerTwips(*this);
    choice.showOwned(this);
    const int left = panel.left() - outerTwips(choice).width() - kViewerChoiceGap;
    const int top = panel.top() + pixelsToTwips(CommandPrismcast->y());
    choice.move(twipsToPixels(left), twipsToPixels(top));
}

// ---- program choosers ----------------------------------------------------------------

void FormEdit2::chooseProgram(QString& field, const QString& defaultName, bool pictureEditor)
{
    // The kinds' default names are Windows programs, which are never there: the
    // dialog opens on the stored program when it is there, else among the installed
    // programs, which have no ".exe" and show under the first filter.
    const bool keepStored = namesProgram(field);
    const QString filter = pictureEditor && keepStored ? kPictureProgramFilter : kProgramFilter;
    const QString start = programChooserStart(FixDoubleYen(keepStored ? field : defaultName));
    // An empty result means the dialog was cancelled, and the field keeps its old value.
    const QString chosen = dialogs().openFile(this, QString(), start, programChooserFilter(filter));
    if (chosen.isEmpty())
        return;
    // The chosen path is trimmed and then fitted to kPathFieldWidth before it is stored in
    // DirecData.
    field = fixedText(chosen.trimmed(), kPathFieldWidth);
}

void FormEdit2::CommandPictureDirectry_Click()
{
    // Each chooser passes its DirecData field by reference, so the choice is written straight into
    // the settings record.
    chooseProgram(DirecData().PictureDirectry, QStringLiteral("c:\\windows\\pbrush.exe"), true);
}

void FormEdit2::CommandCommentDirectry_Click()
{
    chooseProgram(DirecData().CommentDirectry, QStringLiteral("c:\\windows\\Notepad.exe"), false);
}

void FormEdit2::CommandSoundDirectry_Click()
{
    chooseProgram(DirecData().SoundDirectry, QStringLiteral("c:\\windows\\Sndrec32.exe"), false);
}

void FormEdit2::CommandTextDirectry_Click()
{
    chooseProgram(DirecData().TextDirectry, QStringLiteral("c:\\windows\\notepad.exe"), false);
}

void FormEdit2::CommandWrlDirectry_Click()
{
    chooseProgram(DirecData().WrlDirectry, QStringLiteral("C:\\Program Files\\Viewer\\vrmlview.exe "), false);
}

void FormEdit2::CommandPrismcastDirectry_Click()
{
    chooseProgram(DirecData().PrismcastDirectry, QStringLiteral("c:\\Prismcast\\Prismcast.exe "), false);
}

void FormEdit2::CommandAnimationDirectry_Click()
{
    chooseProgram(DirecData().AnimationDirectry,
                  QStringLiteral("C:\\Program Files\\Windows Media Player\\MPLAYER2.EXE "), false);
}

void FormEdit2::CommandMidiDirectry_Click()
{
    chooseProgram(DirecData().MidiDirectry, QStringLiteral("C:\\Program Files\\Windows Media Player\\MPLAYER2.EXE "),
                  false);
}

void FormEdit2::CommandIntExpDirectry_Click()
{
    chooseProgram(DirecData().IntExpDirectry, QStringLiteral("C:\\Program Files\\Internet Explorer\\Iexplore.exe"),
                  false);
}

// ---- style buttons -------------------------------------------------------------------

void FormEdit2::CommandSetComentFont_Click()
{
    // The three style buttons share one window, which opens on the kind passed here.
    showStyleWindow(StyleKind::Comment);
}

void FormEdit2::CommandSetTextFont_Click()
{
    showStyleWindow(StyleKind::Text);
}

void FormEdit2::CommandSetPictBackCol_Click()
{
    showStyleWindow(StyleKind::PictBack);
}

// ---- the popup -----------------------------------------------------------------------

void FormEdit2::launcher_MouseDown(QPushButton* launcher, Qt::MouseButton button)
{
    // Left clicks reach the launchers through the clicked signal, so this handler reacts only to
    // the right button.
    if (button != Qt::RightButton)
        return;
    // Opener stays 0 only for a launcher missing from this chain. All eight launchers hooked in
    // installMouseHandlers are listed.
    std::uint16_t opener = 0;
    if (launcher == CommandMsPaint)
        opener = RClickForPicture;
    else if (launcher == CommandNotePad)
        opener = RClickForComment;
    else if (launcher == CommandSoundPlayer)
        opener = RClickForSound;
    else if (launcher == CommandText)
        opener = RClickForText;
    else if (launcher == CommandPrismcast)
        opener = RClickForViewer;
    else if (launcher == CommandAVI)
        opener = RClickForAnimation;
    else if (launcher == CommandMidi)
        opener = RClickForMidi;
    else if (launcher == CommandIntExp)
        opener = RClickForIntExp;
    // The opener is set before the popup is shown, so the popup knows which kind it is for.
    setPopupOpener(opener);

    FormRClick& popup = forms().get<FormRClick>();
    popup.SetVisible();
    // The popup's right edge at the launcher's left edge.
    const QRect panel = frameGeometry();
    const QRect outer = popup.frameGeometry();
    popup.showOwned(this);
    // The popup's right edge meets the launcher's left edge, and it is centred on the launcher
    // vertically. For example, a popup 200 pixels tall beside a 53-pixel launcher starts 73 pixels
    // above the launcher's top.
    popup.move(panel.left() + launcher->x() - outer.width(),
               panel.top() + launcher->y() + (outer.height() - launcher->height()) / 2);
}

// ---- clearing every setting ----------------------------------------------------------

const QStringList& FormEdit2::settingsFileNames()
{
    // The list is built once and holds the only files that clearing deletes; a settings file not
    // named here survives.
    static const QStringList names = {
        QStringLiteral("DirecData.ran"),     QStringLiteral("CommandList.txt"),
        QStringLiteral("ExtType.dat"),       QStringLiteral("SendToList.txt"),
        QStringLiteral("AccessLockDir.dat"), QStringLiteral("AccessPass.dat"),
        QStringLiteral("PictureSizeAllowVal.dat"),
    };
    return names;
}

void FormEdit2::CommandClear_Click()
{
    const QString question = QStringLiteral("すべてのｱﾌﾟﾘｹｰｼｮﾝとﾌｫﾝﾄなどの情報を持つﾌｧｲﾙを消去します。\r\n"
                                            "(これを実行しても重大な問題は起きません)\r\n"
                                            "継続しますか？ ");
    // Answering No leaves everything untouched.
    if (!messages().askYesNo(question))
        return;

    // From here on nothing may write the settings record again in this run, not
    // even a window closed while the last message is up: the next start must find
    // no record and set everything up anew.
    markSettingsCleared();

    // Exactly the named files of the data folder go, one by one: no pattern, and
    // nothing at all when the data folder is unknown (the names would otherwise land
    // at the root of a drive).
    const QString& dataDir = shared().DataDir;
    // Deletion needs a data folder that is not blank and a DirecData file that exists there.
    // Otherwise nothing is deleted, but the program still ends below.
    if (!dataDir.trimmed().isEmpty() && FileExists(DirecDataPath()) == True) {
        for (const QString& name : settingsFileNames())
            KillFileChecked(dataFilePath(name));
    }

    // The user is told to start the program again. The next start finds no settings record.
    messages().message(QStringLiteral("一度プログラムを終了します。\r\n再度プログラムを実行してください。"));
    // The program ends here without unloading a window.
    EndProgram(0);
}

} // namespace vt
