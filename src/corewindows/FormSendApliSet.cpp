/*
 * Edits the send-to list file and offers a browser for finding program paths. The constructor
 * builds the shared settings-editor controls plus drive, folder and file lists linked drive to
 * folder to file; clicking a file puts its full path into the top box for the user to copy.
 * Form_Load reads the list file into the text, Set writes it back and refreshes the Send window,
 * and Reset deletes the file before both loads run. Because the Send window's load writes the
 * default file when it is missing, this window then reads the default again.
 */
#include "corewindows/FormSendApliSet.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/AutoStart.h"
#include "core/FileOps.h"
#include "corewindows/FormSendTo.h"
#include "core/PathText.h"
#include "corewindows/SettingsFileEditor.h"
#include "core/SettingsRecord.h"
#include "core/TextFiles.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"

namespace vt {

FormSendApliSet::FormSendApliSet() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ設定"));
    moveTwips(this, 0, 0, 12000, 8400);

    TextDirectry = new QLineEdit(this);
    setBackColor(TextDirectry, kPaleGreen);
    moveTwips(TextDirectry, 120, 120, 11760, 360);
    Label1 = new QLabel(
        QStringLiteral("一番上の緑色のﾃｷｽﾄに表示されたｱﾌﾟﾘｹｰｼｮﾝをｺﾋﾟｰして、青色のﾃｷｽﾄの希望する所にﾍﾟｰｽﾄしてください。"), this);
    Label1->setWordWrap(true);
    moveTwips(Label1, 120, 540, 11760, 480);

    const SettingsFileEditorControls c = createSettingsFileEditor(this, 120, 1080, 7560, 6000, 7200);
    Text1 = c.text;
    Frame2 = c.frame;
    CommandDo = c.set;
    CommandReset = c.reset;
    CommandExit = c.exit;

    Label2 = new QLabel(QStringLiteral("追加するｱﾌﾟﾘｹｰｼｮﾝを選んでください"), this);
    moveTwips(Label2, 7800, 1080, 4080, 300);
    Drive1 = new DriveListBox(this);
    moveTwips(Drive1, 7800, 1440, 4080, 360);
    Dir1 = new DirListBox(this);
    moveTwips(Dir1, 7800, 1860, 4080, 2400);
    File1 = new FileListBox(this);
    moveTwips(File1, 7800, 4320, 4080, 2160);
    OptionZenbuHyouji = new QRadioButton(QStringLiteral("全部表示"), this);
    moveTwips(OptionZenbuHyouji, 7800, 6600, 4080, 360);

    // The browser always starts at the root of C:, whatever the settings hold.
    Drive1->setDrive(QStringLiteral("C:"));
    Dir1->setPath(QStringLiteral("C:\\"));
    File1->setPath(QStringLiteral("C:\\"));

    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(File1, &FileListBox::Click, this, [this] { File1_Click(); });
    connect(OptionZenbuHyouji, &QRadioButton::clicked, this, [this] { OptionZenbuHyouji_Click(); });
    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandReset, &QPushButton::clicked, this, [this] { CommandReset_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormSendApliSet::Form_Load()
{
    const QString fontName = TrimFixStr(DirecData().EditTextFontName);
    const QString fontSize = TrimFixStr(DirecData().EditTextFontSize);
    for (QWidget* control : {static_cast<QWidget*>(TextDirectry), static_cast<QWidget*>(Text1),
                             static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)})
        applyFontTexts(control, fontName, fontSize);
    File1->setPattern(QStringLiteral("*.exe"));
    setCrLfText(Text1, ReadTextFile(sendToListPath()));
}

void FormSendApliSet::Drive1_Change()
{
    // The backslash opens the folder list at the drive root, e.g. "D:" becomes "D:\".
    Dir1->setPath(Drive1->drive() + u'\\');
}

void FormSendApliSet::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void FormSendApliSet::File1_Click()
{
    const QString folder = File1->path();
    const QString name = File1->fileName();
    // With no file selected, the path box keeps its last path.
    if (name.isEmpty())
        return;
    // Joins with exactly one backslash: "C:\" with "a.exe" gives "C:\a.exe", and "C:\Tools" gives
    // "C:\Tools\a.exe".
    TextDirectry->setText(folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name);
}

void FormSendApliSet::OptionZenbuHyouji_Click()
{
    // The caption names the mode a click switches to, so a caption of "Exe表示" means all files are
    // listed now and this click goes back to *.exe.
    if (OptionZenbuHyouji->text() == QStringLiteral("Exe表示")) {
        File1->setPattern(QStringLiteral("*.exe"));
        OptionZenbuHyouji->setText(QStringLiteral("全部表示"));
    } else {
        File1->setPattern(QStringLiteral("*.*"));
        OptionZenbuHyouji->setText(QStringLiteral("Exe表示"));
    }
    // Back to unselected, so that the button can be clicked again.
    OptionZenbuHyouji->setAutoExclusive(false);
    OptionZenbuHyouji->setChecked(false);
    OptionZenbuHyouji->setAutoExclusive(true);
}

void FormSendApliSet::CommandDo_Click()
{
    // The write replaces the whole file; CheckAuto_With and the Send window's refresh then run on
    // the file just written.
    markSaving(CommandDo);
    WriteTextFile(crLfText(Text1), sendToListPath());
    markSaved(CommandDo);
    CheckAuto_With();
    reloadSendTo();
}

void FormSendApliSet::CommandReset_Click()
{
    // The file is deleted only if it exists, so Reset on a missing file still refreshes both
    // windows.
    if (FileExists(sendToListPath()) == True)
        KillFileChecked(sendToListPath());
    reloadSendTo();
    Form_Load();
}

void FormSendApliSet::CommandExit_Click()
{
    forms().unload(QString::fromLatin1(kFormName));
    // The main window is shown again because FormSendTo::CommandSetting_Click hid it before
    // opening this editor.
    port<MainWindowPort>().widget()->show();
}

} // namespace vt
