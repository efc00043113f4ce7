/*
 * Builds the drive window and applies the drive pair the user picks. The constructor lays out a
 * drive, folder and list-file browser that starts at the shared current folder, and two editable
 * combos that hold the drive to replace and the drive to use instead. Form_Load fills those combos
 * from the browser's drive and from the drive of the entry on show. CommandDo_Click hands the pair
 * to setDrivePair, renames the shown entry's drive from the state that results, and flashes the
 * button during a long beep. CommandExit_Click keeps the window open while a drive question is
 * pending and no forced drive is set; otherwise it unloads the window, and shows the current entry
 * again when a question was pending.
 */
#include "corewindows/FormHatenaDrive.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/ShowEntry.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"
#include "ports/ShownPathPort.h"

namespace vt {
namespace {

// The drive part of a combo text: trimmed, upper case, up to and including the
// first ":"; empty when it holds none.
QString drivePartOf(const QString& text)
{
    // Trims before upper-casing, so "  d:\lists " becomes "D:\LISTS" with the colon at 1 and gives
    // "D:", "?:" stays "?:", and "E" with no colon gives an empty text.
    const QString upper = text.trimmed().toUpper();
    const qsizetype colon = upper.indexOf(u':');
    return colon < 0 ? QString() : upper.left(colon + 1);
}

// The parent owns the new label, so it is deleted with the window; the position and size are in
// twips.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    moveTwips(result, left, top, width, height);
    return result;
}

// The items are added before the edit text is set because adding items to an editable combo puts
// the first item into the edit box; setEditText then shows `text` even when it is not one of the
// items. Every combo made here shares the same top and size, so only `left` differs.
QComboBox* driveCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text, int left)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->addItems(items);
    combo->setEditText(text);
    moveTwips(combo, left, 3840, 900, 330);
    return combo;
}

// The range includes both ends: drivesFrom('C', 'N') gives the 12 entries "C:" through "N:", and a
// first letter after the last gives an empty list.
QStringList drivesFrom(QChar first, QChar last)
{
    QStringList result;
    for (char16_t letter = first.unicode(); letter <= last.unicode(); ++letter)
        result << QString(QChar(letter)) + u':';
    return result;
}

} // namespace

FormHatenaDrive::FormHatenaDrive() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ドライブ設定"));
    // The size is fixed, so the twips layout below never has to follow a resize.
    setFixedSize(twipsToPixels(6600), twipsToPixels(5160));
    createControls();
}

void FormHatenaDrive::createControls()
{
    FrameHatenaDrive = new QFrame(this);
    FrameHatenaDrive->setObjectName(QStringLiteral("FrameHatenaDrive"));
    FrameHatenaDrive->setFrameStyle(QFrame::Box | QFrame::Sunken);
    moveTwips(FrameHatenaDrive, 120, 120, 6360, 3600);

    CommandExit = new QPushButton(QStringLiteral("終了"), this);
    CommandExit->setObjectName(QStringLiteral("CommandExit"));
    moveTwips(CommandExit, 5160, 4440, 1200, 480);

    CommandDo = new QPushButton(QStringLiteral("設定"), this);
    CommandDo->setObjectName(QStringLiteral("CommandDo"));
    moveTwips(CommandDo, 3840, 4440, 1200, 480);

    // The lists start where the program's folder operations are: that folder's
    // drive, the folder itself, and its list files.
    const QString start = shared().CurrentFolder;
    Dir1 = new DirListBox(FrameHatenaDrive);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    moveTwips(Dir1, 120, 600, 3000, 2400);
    Dir1->setPath(start);

    Drive1 = new DriveListBox(FrameHatenaDrive);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    moveTwips(Drive1, 120, 180, 3000, 330);
    // The first two characters are taken as the drive, so the current folder must begin with a
    // drive letter and colon, e.g. "D:\Lists" gives "D:".
    Drive1->setDrive(start.left(2));

    File1 = new FileListBox(FrameHatenaDrive);
    File1->setObjectName(QStringLiteral("File1"));
    moveTwips(File1, 3240, 180, 3000, 2820);
    File1->setPattern(QStringLiteral("*.Lst"));
    // The file list follows the folder Dir1 actually settled on, not `start` itself.
    File1->setPath(Dir1->path());

    Label2 = label(FrameHatenaDrive, "Label2", QStringLiteral(".LST ﾌｧｲﾙのある所はここで調べてください"), 120, 3120,
                   6120, 330);

    Label1 = label(this, "Label1", QStringLiteral("ﾄﾞﾗｲﾌﾞ"), 120, 3900, 720, 300);
    // Only the first combo offers "?:", the placeholder drive, ahead of C: to N:, and it starts on
    // it; the second offers real drives only and starts on "E:" until Form_Load replaces it.
    ComboHatenaDrive = driveCombo(this, "ComboHatenaDrive",
                                  QStringList{QStringLiteral("?:")} + drivesFrom(u'C', u'N'), QStringLiteral("?:"), 840);
    Label3 = label(this, "Label3", QStringLiteral("の名前を"), 1800, 3900, 900, 300);
    ComboNewDrive = driveCombo(this, "ComboNewDrive", drivesFrom(u'C', u'N'), QStringLiteral("E:"), 2700);
    Label4 = label(this, "Label4", QStringLiteral("に置き換えて実行します"), 3660, 3900, 2820, 300);

    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
    // Together these two links make a chain: a drive change moves the folder list, and a folder
    // change moves the file list.
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
}

void FormHatenaDrive::Form_Load()
{
    const SettingsRecord& record = DirecData();
    const QString fontName = TrimFixStr(record.EditTextFontName);
    const QString fontSize = TrimFixStr(record.EditTextFontSize);
    for (QWidget* control : {static_cast<QWidget*>(ComboHatenaDrive), static_cast<QWidget*>(ComboNewDrive),
                             static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)})
        applyFontTexts(control, fontName, fontSize);

    // The new-drive box follows the browser, so the drive the user browses to is the one offered
    // as the replacement.
    ComboNewDrive->setEditText(Drive1->drive().toUpper());
    // The drive of the entry on show is the one most likely to need replacing.
    if (const ShownPathPort* main = portIfLoaded<ShownPathPort>()) {
        const QString shown = main->shownPath();
        // For example, a shown path "d:\pics\a.jpg" sets the first box to "D:"; a shown path with
        // no colon leaves the box as it was.
        const qsizetype colon = shown.indexOf(u':');
        if (colon >= 0)
            ComboHatenaDrive->setEditText(shown.left(colon + 1).toUpper());
    }
    File1->setPattern(QStringLiteral("*.Lst"));
}

void FormHatenaDrive::Drive1_Change()
{
    const QString drive = Drive1->drive().toUpper();
    // The folder list is moved to the new drive first, so that the file list reads the folder Dir1
    // ends on; the new-drive box then takes the drive.
    Dir1->setPath(drive);
    File1->setPath(Dir1->path());
    ComboNewDrive->setEditText(drive);
}

void FormHatenaDrive::Dir1_Change()
{
    File1->setPath(Dir1->path());
    // The new-drive box is set from Drive1 again, so a drive typed into it is replaced whenever
    // the user browses.
    ComboNewDrive->setEditText(Drive1->drive().toUpper());
}

void FormHatenaDrive::CommandDo_Click()
{
    // Both boxes pass through drivePartOf, so a box with no colon gives an empty part. The state
    // is read after setDrivePair, so ForcedDrive is whatever that call stored.
    setDrivePair(drivePartOf(ComboHatenaDrive->currentText()), drivePartOf(ComboNewDrive->currentText()));
    const PlaceholderDriveState& s = placeholderDrives();

    // The entry on show is renamed at once, so that its path shows the new drive.
    if (ShownPathPort* main = portIfLoaded<ShownPathPort>()) {
        const QString shown = main->shownPath();
        const qsizetype colon = shown.indexOf(u':');
        if (colon >= 0)
            main->setShownPath(s.ForcedDrive + shown.mid(colon + 1));
    }

    // Yellow while BeepLong sounds and during the 300 ms wait, in which events are still handled;
    // light green afterwards marks the pair as applied.
    setBackColor(CommandDo, kYellow);
    BeepLong();
    WaitTime(300);
    setBackColor(CommandDo, kLightGreen);
}

void FormHatenaDrive::CommandExit_Click()
{
    const PlaceholderDriveState& s = placeholderDrives();
    // Without a pending question the window just closes below.
    if (s.AskDriveRequested == True) {
        if (s.ForcedDrive.trimmed().isEmpty()) {
            messages().message(QStringLiteral("ﾄﾞﾗｲﾌﾞがまだ指定されていませんので指定してください"), {}, true);
            return;
        }
        // The window is unloaded before the entry is shown again, and it is unloaded here only
        // when a forced drive exists.
        forms().unload(formName());
        // The entry that asked for the drive is shown again, now with its drive.
        TakeMainAction(listModel().currentIndex());
    }
    // The window is unloaded only if the registry's window under this name is still this one,
    // which keeps the pending-question path from unloading it a second time.
    if (forms().find(formName()) == this)
        forms().unload(formName());
}

namespace {

// Lets the placeholder-drive code ask through this window without depending on it: ask loads or
// reuses the window, and close unloads it by name.
class DriveWindowQuestion : public DriveQuestion {
public:
    void ask() override
    {
        FormHatenaDrive& window = forms().get<FormHatenaDrive>();
        // The question is about "?:", whatever drive the entry shown before had.
        window.ComboHatenaDrive->setEditText(QStringLiteral("?:"));
        MainWindowPort* main = portIfLoaded<MainWindowPort>();
        // With no main window loaded, the window opens with no owner.
        window.showOwned(main ? main->widget() : nullptr);
    }
    void close() override { forms().unload(QString::fromLatin1(FormHatenaDrive::kFormName)); }
};

} // namespace

void installDriveQuestion()
{
    // A function-level static: one object lives for the whole run, so the pointer given to
    // setDriveQuestion stays valid, and calling this again registers the same object.
    static DriveWindowQuestion question;
    setDriveQuestion(&question);
}

} // namespace vt
