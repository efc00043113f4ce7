/*
 * Sets up, on first run, the external programs the viewer starts. Form_Load guesses a program for
 * each role (the first existing Windows path, else the first Linux program found on the search
 * path, else a fixed Windows path) and stores the guesses in the settings record. ShowApliState
 * then colours each path box blue or red by whether its stored path exists. The user can replace
 * any guess with a file dialog. Exit copies the boxes back into the record, fills fixed style
 * defaults and sets SetupDone; only then does Form_Unload let the window close, write the record,
 * run the start callback and show the main window.
 */
#include "corewindows/FormSetAccessDirectry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {


// The record field each path box stands for, by index.
QString& recordField(int index)
{
    // Returns a reference into the record, so assigning to the result writes the field; any index
    // other than 0 to 4, negative ones included, gives PictureDirectry.
    SettingsRecord& r = DirecData();
    switch (index) {
    case 0: return r.CommentDirectry;
    case 1: return r.TextDirectry;
    case 2: return r.AnimationDirectry;
    case 3: return r.SoundDirectry;
    case 4: return r.IntExpDirectry;
    default: return r.PictureDirectry;
    }
}

// Both tables use the same index order as recordField, descriptiveText and the path boxes.
const char* const kCaptions[] = {"コメント", "テキスト", "メディア", "サウンド", "IE", "画像"};

const char* const kFilters[] = {
    "コメント用エディター (*.exe)|*.exe",
    "テキストエディター (*.exe)|*.exe",
    "メディアプレーヤー (*.exe)|*.exe",
    "サウンドプレーヤー(Sndrec32.exeに固定) (*.exe)|*.exe",
    "インターネットファイルエディター (*.exe)|*.exe",
    "画像エディター (*.exe)|*.exe",
};

// The first of `places` that exists; else the first Linux program of the role;
// else `fallback` without a test.
QString firstFound(const QStringList& places, const QStringList& linuxNames, const QString& fallback)
{
    // For example, when the Windows path is missing, "mousepad" is not found and "gedit" is, the
    // result is gedit's virtual path. The fallback is returned without a test, and ShowApliState
    // later marks it red when it is missing.
    for (const QString& place : places) {
        if (FileExists(place) == True)
            return place;
    }
    const QString installed = findInstalledProgram(linuxNames);
    return installed.isEmpty() ? fallback : installed;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    moveTwips(l, left, top, width, height);
    return l;
}

} // namespace

QString findInstalledProgram(const QStringList& names)
{
    // Names are tried in order; the first host path found is converted to a virtual path, and an
    // empty result means none of them was found.
    for (const QString& name : names) {
        const QString host = findProgramInPath(name);
        if (!host.isEmpty())
            return toVirtualPath(host);
    }
    return {};
}

FormSetAccessDirectry::FormSetAccessDirectry() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("☆　編集作業のための、アプリケーション指定　☆"));
    createControls();
}

// Text shown in each box until a real path replaces it; CommandExit_Click compares against it to
// tell an untouched box.
QString FormSetAccessDirectry::descriptiveText(int index)
{
    switch (index) {
    case 0: return QStringLiteral("コメントテキスト編集用のエディター (Notepad.exe等)");
    case 1: return QStringLiteral("テキスト編集用エディター (Notepad.exe等)");
    case 2: return QStringLiteral("Midiやアニメを見るための\"MPLAYER2.EXE\"等");
    case 3: return QStringLiteral("音の録音、放音のために\"SNDREC32.EXE\" (別の選択はできません)");
    case 4: return QStringLiteral("インターネットのデータ表示用ビューワ (Iexplore.exe等)");
    default: return QStringLiteral("画像編集のためのエディター (Pbrush.exe,MsPaint.exe等)");
    }
}

void FormSetAccessDirectry::createControls()
{
    moveTwips(this, 0, 0, 9600, 7200);
    setFixedSize(size());

    label(this, QStringLiteral("下記の表示用のアプリケーションの指定が正しくない場合は、手動で再設定してください。"), 240, 120,
          9100, 300);
    label(this, QStringLiteral("↓全部青色の表示になっていれば設定は完了できます"), 240, 420, 9100, 300);

    constexpr int top0 = 780;
    constexpr int rowStep = 480;
    for (int i = 0; i < kBoxCount; ++i) {
        // Rows are 480 twips apart from top 780, so the box at index 2 sits at 1740. Each
        // chooser's lambda captures its own index.
        const int top = top0 + i * rowStep;
        Label11[static_cast<std::size_t>(i)] = label(this, QString::fromUtf8(kCaptions[i]), 240, top + 60, 1000, 300);
        auto* box = new QLineEdit(this);
        moveTwips(box, 1260, top, 6600, 360);
        box->setText(descriptiveText(i));
        paths_[static_cast<std::size_t>(i)] = box;
        auto* chooser = new QPushButton(QStringLiteral("選択"), this);
        moveTwips(chooser, 7980, top, 1300, 360);
        CommandApliPos[static_cast<std::size_t>(i)] = chooser;
        connect(chooser, &QPushButton::clicked, this, [this, i] { CommandApliPos_Click(i); });
    }
    // The named pointers alias entries of paths_, so both reach the same boxes.
    TextComment = paths_[0];
    TextText = paths_[1];
    TextMpl2 = paths_[2];
    TextSnd = paths_[3];
    TextIE = paths_[4];
    TextPic = paths_[5];
    const char* const names[] = {"TextComment", "TextText", "TextMpl2", "TextSnd", "TextIE", "TextPic"};
    for (int i = 0; i < kBoxCount; ++i)
        paths_[static_cast<std::size_t>(i)]->setObjectName(QString::fromLatin1(names[i]));

    // The lower half of the form is laid out relative to the first row under the last box.
    const int below = top0 + kBoxCount * rowStep;
    label(this, QStringLiteral("↑赤色表示された所は、アプリケーションが見つからなかりませんでした。"), 240, below, 9100, 300);
    label(this, QStringLiteral("↓下記の設定は固定されて変更することはできません。"), 240, below + 420, 9100, 300);
    label(this, QStringLiteral("プログラムが最初にアプローチするディレクトリー"), 240, below + 780, 4200, 300);
    TextIntialAccessDirectry = new QLineEdit(this);
    // Read-only because they show folders derived from the system drive, not choices.
    TextIntialAccessDirectry->setReadOnly(true);
    moveTwips(TextIntialAccessDirectry, 4500, below + 720, 4780, 360);
    label(this, QStringLiteral("使用者が設定した値を格納しているディレクトリー"), 240, below + 1200, 4200, 300);
    TextDirectryProgramRunning = new QLineEdit(this);
    TextDirectryProgramRunning->setReadOnly(true);
    moveTwips(TextDirectryProgramRunning, 4500, below + 1140, 4780, 360);

    CommandExit = new QPushButton(QStringLiteral("設定/完了"), this);
    CommandExit->setObjectName(QStringLiteral("CommandExit"));
    moveTwips(CommandExit, 3600, below + 1680, 2400, 480);
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

QString FormSetAccessDirectry::GetSystemDir()
{
    return shared().SystemDir;
}

QString FormSetAccessDirectry::GetSystemDrive()
{
    const QString system = GetSystemDir();
    // For example, "C:\Windows\System32" gives the part "C:"; a system folder without a colon
    // gives an empty drive.
    const qsizetype colon = system.indexOf(u':');
    if (colon < 0)
        return {};
    return CutTailYen(system.left(colon + 1));
}

void FormSetAccessDirectry::Form_Load()
{
    move(0, 0);
    // The guesses overwrite the record fields on every load, and SetupDone is cleared so that
    // closing is refused until Exit.
    SetDefaultApplications();
    SetupDone = False;
}

void FormSetAccessDirectry::SetDefaultApplications()
{
    const QString sys = GetSystemDir();
    const QString win = GetWindowsDir();
    const QString drv = GetSystemDrive();
    SettingsRecord& r = DirecData();

    // For example, the system drive "C:" gives "C:\Vellumtroves".
    TextIntialAccessDirectry->setText(drv + QStringLiteral("\\Vellumtroves"));
    TextDirectryProgramRunning->setText(drv + QStringLiteral("\\Vellumtroves\\ForProgramRun_ZQX"));

    const QString editor = firstFound({sys + QStringLiteral("\\Notepad.exe")},
                                      {QStringLiteral("mousepad"), QStringLiteral("gedit"), QStringLiteral("kate"),
                                       QStringLiteral("xed")},
                                      win + QStringLiteral("\\Notepad.exe"));
    // The comment and text editors share one guess, as do the animation and MIDI players below;
    // every stored path is fitted to kPathFieldWidth.
    r.CommentDirectry = fixedText(editor, kPathFieldWidth);
    r.TextDirectry = fixedText(editor, kPathFieldWidth);

    const QString painter = firstFound(
        {sys + QStringLiteral("\\pbrush.exe"), sys + QStringLiteral("\\MsPaint.exe"), win + QStringLiteral("\\pbrush.exe")},
        {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("gimp")},
        win + QStringLiteral("\\MsPaint.exe"));
    r.PictureDirectry = fixedText(painter, kPathFieldWidth);

    const QString recorder = firstFound({sys + QStringLiteral("\\Sndrec32.exe")}, {QStringLiteral("audacity")},
                                        win + QStringLiteral("\\Sndrec32.exe"));
    r.SoundDirectry = fixedText(recorder, kPathFieldWidth);

    const QString vrml = drv + QStringLiteral("\\Program Files\\Vrml_Viewer\\vrmlview.exe");
    // The VRML and browser fallbacks are the same Windows paths that were tested first, so with
    // nothing found the record still holds those paths.
    r.WrlDirectry = fixedText(firstFound({vrml}, {QStringLiteral("view3dscene")}, vrml), kPathFieldWidth);
    r.PrismcastDirectry = fixedText(drv + QStringLiteral("\\Prismcast\\Prismcast.exe"), kPathFieldWidth);

    const QString playerFolder = drv + QStringLiteral("\\Program Files\\Windows Media Player");
    const QString player = firstFound({playerFolder + QStringLiteral("\\WMPLAYER.EXE")},
                                      {QStringLiteral("vlc"), QStringLiteral("mpv"), QStringLiteral("totem")},
                                      playerFolder + QStringLiteral("\\MPLAYER2.EXE"));
    r.AnimationDirectry = fixedText(player, kPathFieldWidth);
    r.MidiDirectry = fixedText(player, kPathFieldWidth);

    const QString browser = drv + QStringLiteral("\\Program Files\\Internet Explorer\\Iexplore.exe");
    r.IntExpDirectry = fixedText(
        firstFound({browser}, {QStringLiteral("firefox-esr"), QStringLiteral("firefox"), QStringLiteral("chromium")},
                   browser),
        kPathFieldWidth);

    ShowApliState();
}

void FormSetAccessDirectry::ShowApliState()
{
    // Every box is reset to blue first, so a red from an earlier check does not linger.
    for (QLineEdit* box : paths_)
        setForeColor(box, kSoftBlue);
    bool allFound = true;
    // The order in which missing programs are reported.
    for (int index : {0, 1, 2, 3, 4, 5}) {
        QLineEdit* box = pathBox(index);
        const QString path = TrimFixStr(recordField(index));
        // A found path replaces the description in its box; a missing one keeps the description,
        // turns red and beeps once, so each missing program gives one beep.
        if (FileExists(path) == True) {
            box->setText(path);
        } else {
            setForeColor(box, kRed);
            Beep();
            allFound = false;
        }
    }
    // The Exit button is yellow when every role was found and green otherwise.
    if (allFound) {
        Beep();
        setBackColor(CommandExit, kYellow);
    } else {
        setBackColor(CommandExit, kGreen);
    }
}

void FormSetAccessDirectry::CommandApliPos_Click(int index)
{
    if (index < 0 || index >= kBoxCount)
        return;
    // The dialog opens at a place derived from the role's stored path.
    const QString start = programChooserStart(TrimCrLfNull(recordField(index)));
    const QString chosen = dialogs().openFile(this, QString(), start, programChooserFilter(QString::fromUtf8(kFilters[index])));
    if (chosen.isEmpty())
        return;
    QLineEdit* box = pathBox(index);
    box->setText(chosen);
    // For role 3 a file other than the required recorder only draws a warning; the choice is kept
    // in the box.
    if (index == 3 && !chosen.toUpper().contains(QStringLiteral("SNDREC32.EXE")))
        messages().message(QStringLiteral("必ず、SNDREC32.EXEを使用してください。"));
    // The colour is set from the chosen path, as in ShowApliState.
    if (FileExists(box->text()) == True) {
        setForeColor(box, kSoftBlue);
    } else {
        setForeColor(box, kRed);
        Beep();
    }
}

void FormSetAccessDirectry::CommandExit_Click()
{
    SettingsRecord& r = DirecData();
    for (int index = 0; index < kBoxCount; ++index) {
        QString value = pathBox(index)->text().trimmed();
        // A box that still shows its description holds no program: store nothing,
        // so that no later start tries to run the description.
        if (value == descriptiveText(index))
            value.clear();
        recordField(index) = fixedText(value, kPathFieldWidth);
    }
    // Every style field is fitted to kStyleFieldWidth; these fixed defaults replace whatever the
    // record held each time Exit is pressed.
    auto style = [](const char* text) { return fixedText(QString::fromLatin1(text), kStyleFieldWidth); };
    r.CommentFontName = style("MS UI Gothic");
    r.CommentFontSize = style("9");
    r.CommentBackColor = style("&H00FF8080&");
    r.CommentForeColor = style("0");
    r.TextFontName = style("MS UI Gothic");
    r.TextFontSize = style("9");
    r.TextBackColor = style("8421440");
    r.TextForeColor = style("0");
    r.EditTextFontName = style("MS UI Gothic");
    r.EditTextFontSize = style("9");
    r.EditTextBackColor = style("16041559");
    r.EditTextForeColor = style("0");
    r.PictBackColor = style("12632256");
    r.AutoPageInterval = 3;
    // Set before the unload, so Form_Unload lets the window close instead of cancelling.
    SetupDone = True;
    forms().unload(QString::fromLatin1(kFormName));
}

void FormSetAccessDirectry::Form_Unload(int& cancel)
{
    if (SetupDone != True) {
        // Any close before Exit is cancelled, which keeps the window open until setup is finished.
        cancel = 1;
        return;
    }
    // The record is written before the notice and before the start callback, so both run with the
    // settings already saved.
    WriteDirecData();
    messages().message(QStringLiteral(" デジタルカメラで良く使われているMOVファイルを見るためにはQuickTimeが、\r\n"
                                      "3D画像を見るためにはLattice Viewerが必要です。インストールしてありますか？"));
    // The start shows the main window, whose load runs once.
    if (startWhenDone_)
        startWhenDone_();
    QWidget* main = port<MainWindowPort>().widget();
    // The main window is restored from a minimized or maximized state and made visible, even if
    // the callback already showed it.
    main->showNormal();
    main->setVisible(true);
}

} // namespace vt
