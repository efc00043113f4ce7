/*
 * Tests for copying, deleting and restoring the shown file from the main window, and for the
 * pieces these rely on: the delete record's line format, the copy's serial naming and the
 * file-name extension. FilesWorld maps drives C:, D: and Z: onto the test's temporary folders,
 * loads FormMain and gives path helpers in drive notation. The tests put a path in TextFileName
 * and call CommandCopy_Click, CommandDeleate_Click and CommandRecov_Click on the window's
 * handlers. They then check the files, the beeps and the messages through the test environment. In
 * the parameterised case the three steps run in that order on one world, so each step's
 * expectations depend on what the step before it left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/Shared.h"
#include "core/DeleteRecord.h"
#include "engine/PlayState.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

using namespace vt;

namespace {

using test::u8;

// The inode of a host path. A second hard link keeps the original inode alive, so a
// file that was deleted and put back cannot come back under the same number.
ino_t inodeOf(const QString& host)
{
    // The stat buffer is zeroed and a failed stat returns 0, so a missing file gives inode 0 and
    // never matches a real earlier inode.
    struct stat st {};
    return ::stat(QFile::encodeName(host).constData(), &st) == 0 ? st.st_ino : 0;
}

// The data folder, the delete record inside it, and the exact message the delete is expected to
// show when it refuses a multi-file model.
const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");
const QString kRecord = kData + QStringLiteral("\\DelTempFName.txt");
const QString kModelRefused = u8("複数のﾌｧｲﾙを含むため消去はしません。別の方法で削除してください");

// The main window on a world with a second drive D:, both rooted in the test's
// temporary folder.
class FilesWorld {
public:
    // C: is the test root and D: is a sibling folder ending in "_d". Z: maps to the host root.
    FilesWorld()
    {
        setDrives(DriveTable({{u'C', env.root()}, {u'D', env.root() + QStringLiteral("_d")}, {u'Z', QStringLiteral("/")}}));
        // D:'s host folder is created here so that files can be put on D:.
        QDir().mkpath(env.root() + QStringLiteral("_d"));
        main = &forms().get<FormMain>();
        // Cleared after FormMain is loaded, so any beep made while the window loads is not counted
        // by the tests.
        env.beeper.beeps = 0;
    }

    // Paths are given in drive notation; the environment maps them onto host files.
    void put(const QString& path, const QByteArray& bytes) const { env.writeBytes(path, bytes); }
    QByteArray read(const QString& path) const { return env.readBytes(path); }
    bool exists(const QString& path) const { return env.exists(path); }
    // The handlers act on whatever path TextFileName holds, so this is how a test picks the file.
    void show(const QString& path) const { ui(*main).TextFileName->setText(path); }
    QString recordLine() const
    {
        // The record is decoded with the program's text codec. An empty string is returned when it
        // has no lines, so comparisons never index an empty list.
        const QStringList lines = splitLines(textcodec::decodeFile(read(kRecord)));
        return lines.isEmpty() ? QString() : lines.first();
    }

    test::TestEnvironment env;
    FormMain* main = nullptr;
};

// What stands in the way of one step of a case.
enum class Twist {
    // No obstacle: copy, delete and restore run unhindered.
    None,
    BackupPathIsFolder,   // DataDir\DelTempF.<ext> is a folder: the backup cannot be made
    RestoreTargetBlocked, // a folder took the deleted file's place: the copy back fails
    SecondDelete,         // another file is deleted before the restore
};

// Strings are UTF-8 and are converted with u8. An empty copyName or backup means none is expected.
struct FileCase {
    const char* name;
    const char* shown;     // the shown file, made with the case's bytes
    Twist twist;
    const char* copyName;  // the copy in BaseDir; "" when the copy is refused with a message
    bool deleted;          // the delete removes the file
    bool deleteMessage;    // the delete shows a message
    const char* backup;    // the backup's name in DataDir after the delete, "" for none
    bool restored;         // the restore brings the file back
    bool restoreMessage;   // the restore shows a message (and keeps backup and record)
};

// gtest prints the parameter by its case name instead of its raw bytes.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyDeleteRestore : public ::testing::TestWithParam<FileCase> {};

TEST_P(CopyDeleteRestore, CopiesDeletesAndRestoresWithoutLosingTheFile)
{
    const FileCase& c = GetParam();
    FilesWorld w;
    const QString shown = u8(c.shown);
    // The case name is part of the bytes, so each case's file is distinct and a wrong file can't
    // compare equal.
    const QByteArray bytes = QByteArray("picture bytes of ") + c.name;
    w.put(shown, bytes);

    // An older delete whose record and backup a failing delete must keep.
    const QString olderFile = QStringLiteral("D:\\old\\earlier.bmp");
    // The older backup uses .bmp so it never shares a name with the .jpg or .png backup a case
    // makes.
    const QString olderBackup = kData + QStringLiteral("\\DelTempF.bmp");
    w.put(olderBackup, "earlier");
    // One record line "deleted,backup" ending in CRLF, written as Latin-1 bytes.
    w.put(kRecord, (olderFile + u',' + olderBackup + QStringLiteral("\r\n")).toLatin1());
    // A folder already stands where DelTempF.jpg must go. The delete is then expected to fail with
    // a message, leave the file and keep the older record.
    if (c.twist == Twist::BackupPathIsFolder)
        QDir().mkpath(w.env.host(kData + QStringLiteral("\\DelTempF.jpg")));

    // Copy.
    w.show(shown);
    // Head name plus "_", the serial and the source's extension make the copy name. With the start
    // serial "001" this gives MyPicture_001.jpg and advances the serial to "002".
    ui(*w.main).TextHeadName->setText(QStringLiteral("MyPicture"));
    w.env.messages.shown.clear();
    handlers(*w.main).CommandCopy_Click();
    if (*c.copyName) {
        EXPECT_EQ(w.read(QStringLiteral("C:\\Vellumtroves\\") + u8(c.copyName)), bytes);
        EXPECT_EQ(ui(*w.main).TextNum->text(), QStringLiteral("002"));
        EXPECT_EQ(w.env.beeper.beeps, 1);
        EXPECT_TRUE(w.env.messages.shown.isEmpty());
    } else {
        // Only CopyOntoItself refuses: the shown file already is MyPicture_001.jpg in the base
        // folder. One message is shown, there is no beep and the serial stays "001".
        EXPECT_EQ(w.env.messages.shown.size(), 1);
        EXPECT_EQ(ui(*w.main).TextNum->text(), QStringLiteral("001"));
        EXPECT_EQ(w.env.beeper.beeps, 0);
    }
    EXPECT_EQ(w.read(shown), bytes) << "the copy must leave the shown file whole";
    // Each button's back colour is expected to be kGrey again once its handler returns.
    EXPECT_EQ(backColor(ui(*w.main).CommandCopy), kGrey);

    // Delete.
    const QString witness = w.env.root() + QStringLiteral("_d/witness");
    QFile::remove(witness);
    // The witness is a second hard link on D:. It keeps the original inode allocated, so a file
    // removed and rewritten would get a new inode and fail the comparison below.
    ASSERT_EQ(::link(QFile::encodeName(w.env.host(shown)).constData(), QFile::encodeName(witness).constData()), 0);
    const ino_t inodeBefore = inodeOf(w.env.host(shown));
    w.env.messages.shown.clear();
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_EQ(w.exists(shown), !c.deleted);
    if (!c.deleted) {
        EXPECT_EQ(inodeOf(w.env.host(shown)), inodeBefore) << "a refused delete never touches the file";
    }
    // The shown messages are joined into the failure output to help diagnose a wrong count.
    EXPECT_EQ(!w.env.messages.shown.isEmpty(), c.deleteMessage) << w.env.messages.shown.join(u'|').toStdString();
    EXPECT_EQ(backColor(ui(*w.main).CommandDeleate), kGrey);
    // A made backup holds the file's bytes, and the record's first line names the deleted file and
    // the backup joined by a comma, e.g.
    // D:\photo\cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg.
    if (*c.backup) {
        const QString backup = kData + u'\\' + u8(c.backup);
        EXPECT_EQ(w.read(backup), bytes);
        EXPECT_EQ(w.recordLine(), shown + u',' + backup);
    } else {
        // When no backup is made, both the older record and the older backup are expected
        // untouched.
        EXPECT_EQ(w.recordLine(), olderFile + u',' + olderBackup) << "the previous record stays";
        EXPECT_EQ(w.read(olderBackup), QByteArray("earlier"));
    }

    // Restore brings back the file named in the record. That is the shown file when this delete
    // made a backup, otherwise the older D:\old\earlier.bmp.
    QString restoredPath = *c.backup ? shown : olderFile;
    QByteArray restoredBytes = *c.backup ? bytes : QByteArray("earlier");
    if (c.twist == Twist::RestoreTargetBlocked)
        QDir().mkpath(w.env.host(shown));
    // A second delete replaces the record, so the restore brings back second.png. cat.jpg stays
    // deleted and its DelTempF.jpg backup is left in place.
    if (c.twist == Twist::SecondDelete) {
        const QString second = QStringLiteral("D:\\photo\\second.png");
        w.put(second, "second");
        w.show(second);
        handlers(*w.main).CommandDeleate_Click();
        EXPECT_FALSE(w.exists(second));
        restoredPath = second;
        restoredBytes = "second";
    }

    // Restore.
    w.env.messages.shown.clear();
    handlers(*w.main).CommandRecov_Click();
    EXPECT_EQ(!w.env.messages.shown.isEmpty(), c.restoreMessage) << w.env.messages.shown.join(u'|').toStdString();
    EXPECT_EQ(backColor(ui(*w.main).CommandRecov), kGrey);
    // A successful restore sets SelectedFileName and removes the record and the backup. The
    // backup's name is rebuilt from the restored file's suffix.
    if (c.restored) {
        EXPECT_EQ(w.read(restoredPath), restoredBytes);
        EXPECT_EQ(shared().SelectedFileName, restoredPath);
        EXPECT_FALSE(w.exists(kRecord));
        EXPECT_FALSE(w.exists(kData + QStringLiteral("\\DelTempF.") + QFileInfo(w.env.host(restoredPath)).suffix()));
    } else {
        EXPECT_TRUE(w.exists(kRecord)) << "a failed restore keeps its record";
        // Only RestoreFails reaches this branch; its backup is DelTempF.jpg.
        EXPECT_EQ(w.read(kData + u'\\' + u8(c.backup)), bytes) << "a failed restore keeps its backup";
    }
    if (c.twist == Twist::SecondDelete) {
        EXPECT_FALSE(w.exists(shown)) << "only the last deleted file comes back";
        EXPECT_EQ(w.read(kData + QStringLiteral("\\DelTempF.jpg")), bytes) << "the earlier backup stays";
    }
}

// A name without an extension, even one with a dot in its folder, is not deleted and shows no
// message. The restore then brings back the older record's file. A .WrL model is refused with a
// message. CopyOntoItself refuses the copy but still deletes.
const FileCase kFileCases[] = {
    {"NormalPicture", R"(D:\photo\cat.jpg)", Twist::None, "MyPicture_001.jpg", true, false, "DelTempF.jpg", true, false},
    {"NameWithoutExtension", R"(D:\photo\readme)", Twist::None, "MyPicture_001", false, false, "", true, false},
    {"DotInFolderOnly", R"(D:\shots.2004\readme)", Twist::None, "MyPicture_001", false, false, "", true, false},
    {"DotInFolderAndName", R"(D:\shots.2004\a.jpg)", Twist::None, "MyPicture_001.jpg", true, false, "DelTempF.jpg", true, false},
    {"CommaInPath", R"(D:\a,b\cat,1.png)", Twist::None, "MyPicture_001.png", true, false, "DelTempF.png", true, false},
    {"BackupPlaceUnwritable", R"(D:\photo\cat.jpg)", Twist::BackupPathIsFolder, "MyPicture_001.jpg", false, true, "", true, false},
    {"RestoreFails", R"(D:\photo\cat.jpg)", Twist::RestoreTargetBlocked, "MyPicture_001.jpg", true, false, "DelTempF.jpg", false, true},
    {"CopyOntoItself", R"(C:\Vellumtroves\MyPicture_001.jpg)", Twist::None, "", true, false, "DelTempF.jpg", true, false},
    {"SecondDeleteBeforeRestore", R"(D:\photo\cat.jpg)", Twist::SecondDelete, "MyPicture_001.jpg", true, false, "DelTempF.jpg", true, false},
    {"MultiFileModel", R"(D:\models\ball.WrL)", Twist::None, "MyPicture_001.WrL", false, true, "", true, false},
};

// Test names come from the case names.
INSTANTIATE_TEST_SUITE_P(Cases, CopyDeleteRestore, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The backup itself: deleting it is refused even under another spelling.

TEST(DeleteRecordFile, DeleteOfTheBackupLeavesBackupAndRecordAlone)
{
    FilesWorld w;
    const QString backup = kData + QStringLiteral("\\DelTempF.bmp");
    w.put(backup, "earlier");
    w.put(kRecord, (QStringLiteral("D:\\old\\earlier.bmp,") + backup + QStringLiteral("\r\n")).toLatin1());
    // The shown path is the backup itself in different letter case. The delete is refused with one
    // message, and the backup and record keep their contents.
    w.show(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\delTEMPf.BMP"));
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_EQ(w.read(backup), QByteArray("earlier"));
    EXPECT_EQ(w.env.messages.shown.size(), 1);
    EXPECT_EQ(w.recordLine(), QStringLiteral("D:\\old\\earlier.bmp,") + backup);
}

TEST(DeleteRecordFile, ModelMessageIsTheOnlyTraceOfARefusedModel)
{
    FilesWorld w;
    // An .nff model is refused: the one message is the only effect, with no backup and no record.
    w.put(QStringLiteral("D:\\m\\ball.nff"), "model");
    w.show(QStringLiteral("D:\\m\\ball.nff"));
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_EQ(w.env.messages.shown, QStringList{kModelRefused});
    EXPECT_FALSE(w.exists(kData + QStringLiteral("\\DelTempF.nff")));
    EXPECT_FALSE(w.exists(kRecord));
}

// A read-only file is deleted only when the user agrees; on No nothing changes.
TEST(DeleteRecordFile, ReadOnlyFileKeptOnNoWithoutNewRecord)
{
    FilesWorld w;
    const QString path = QStringLiteral("D:\\photo\\locked.jpg");
    w.put(path, "locked");
    // Owner read-only. The single queued answer, false, answers the one expected question with No.
    QFile::setPermissions(w.env.host(path), QFileDevice::ReadOwner);
    w.env.messages.answers = {false};
    w.show(path);
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_TRUE(w.exists(path));
    EXPECT_EQ(w.env.messages.questions.size(), 1);
    EXPECT_FALSE(w.exists(kRecord));
    EXPECT_FALSE(w.exists(kData + QStringLiteral("\\DelTempF.jpg")));
    // A refused delete must leave no hidden ".vellumtrove*" file in the data folder.
    EXPECT_TRUE(QDir(w.env.host(kData)).entryList({QStringLiteral(".vellumtrove*")}, QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file is left behind";
}

// A symbolic link is deleted as a link: its target stays.
TEST(DeleteRecordFile, LinkIsDeletedAsALink)
{
    FilesWorld w;
    const QString target = QStringLiteral("D:\\photo\\real.jpg");
    w.put(target, "real");
    const QString link = QStringLiteral("D:\\photo\\link.jpg");
    // On the host this makes a symbolic link; its path is built from the D:\photo host folder.
    ASSERT_TRUE(QFile::link(w.env.host(target), w.env.host(QStringLiteral("D:\\photo")) + QStringLiteral("/link.jpg")));
    w.show(link);
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_FALSE(w.exists(link));
    EXPECT_EQ(w.read(target), QByteArray("real"));
    // The backup holds the target's bytes, read through the link, while the target itself stays.
    EXPECT_EQ(w.read(kData + QStringLiteral("\\DelTempF.jpg")), QByteArray("real"));
}

// ---------------------------------------------------------------------------
// The record: written whole, split at its last comma, checked before it is used.

struct RecordCase {
    const char* name;
    const char* line;
    bool accepted;
    const char* deletedPath;
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeleteRecordLine : public ::testing::TestWithParam<RecordCase> {
protected:
    test::TestEnvironment env;
};

// parseDeleteRecord returns an empty optional for a rejected line; for an accepted line only the
// deleted path is checked.
TEST_P(DeleteRecordLine, IsAcceptedOnlyWithAnAbsolutePathAndTheBackupOfDataDir)
{
    const RecordCase& c = GetParam();
    const auto entry = parseDeleteRecord(u8(c.line));
    ASSERT_EQ(entry.has_value(), c.accepted);
    if (entry) {
        EXPECT_EQ(entry->deletedPath, u8(c.deletedPath));
    }
}

// The line splits at its last comma, so commas in the first path survive, and blanks around fields
// are trimmed. The deleted path must start with a drive letter, a colon and a backslash. The
// backup must be DelTempF directly in the data folder with a non-empty extension or none at all,
// and must not be the deleted path itself.
const RecordCase kRecordCases[] = {
    {"Plain", R"(D:\photo\cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg)", true, R"(D:\photo\cat.jpg)"},
    {"BlanksAroundFields", R"(  D:\photo\cat.jpg , C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg  )", true, R"(D:\photo\cat.jpg)"},
    {"CommaInPath", R"(D:\a,b\cat,1.png,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.png)", true, R"(D:\a,b\cat,1.png)"},
    {"JapaneseName", "D:\\写真\\猫.jpg,C:\\Vellumtroves\\ForProgramRun_ZQX\\DelTempF.jpg", true, "D:\\写真\\猫.jpg"},
    {"NoComma", R"(D:\photo\cat.jpg)", false, ""},
    {"BackupElsewhere", R"(D:\photo\cat.jpg,C:\Vellumtroves\DelTempF.jpg)", false, ""},
    {"BackupIntoSubfolder", R"(D:\photo\cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.x\y)", false, ""},
    {"BackupWithoutExtension", R"(D:\photo\cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.)", false, ""},
    {"BackupOfANameWithoutExtension", R"(D:\photo\readme,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF)", true, R"(D:\photo\readme)"},
    {"BackupNameLonger", R"(D:\photo\readme,C:\Vellumtroves\ForProgramRun_ZQX\DelTempFx)", false, ""},
    {"RelativePath", R"(photo\cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg)", false, ""},
    {"DriveWithoutBackslash", R"(D:cat.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg)", false, ""},
    {"EmptyFirstField", R"(,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg)", false, ""},
    {"BackupNamedAsItself", R"(C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg,C:\Vellumtroves\ForProgramRun_ZQX\DelTempF.jpg)", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, DeleteRecordLine, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record written with a comma in the path (CP932 on disk) restores that path.
TEST(DeleteRecordFile, RestoresFromARecordWithACommaInThePath)
{
    FilesWorld w;
    // The fixture is CP932 on disk, and the decoded path contains commas in both folder and file
    // name.
    w.put(kRecord, test::fixture(QStringLiteral("delete-record-comma-in-path.txt")));
    w.put(kData + QStringLiteral("\\DelTempF.jpg"), "kept");
    handlers(*w.main).CommandRecov_Click();
    EXPECT_EQ(w.read(u8("D:\\旅行,2004\\港,夜.jpg")), QByteArray("kept"));
    EXPECT_FALSE(w.exists(kRecord));
    // One beep marks a successful restore.
    EXPECT_EQ(w.env.beeper.beeps, 1);
}

TEST(DeleteRecordFile, RestoreWithoutRecordOrWithMissingBackupChangesNothing)
{
    FilesWorld w;
    // With no record the restore shows nothing, does not beep and only resets the button colour.
    handlers(*w.main).CommandRecov_Click();
    EXPECT_TRUE(w.env.messages.shown.isEmpty());
    EXPECT_EQ(w.env.beeper.beeps, 0);
    EXPECT_EQ(backColor(ui(*w.main).CommandRecov), kGrey);

    // A record whose backup does not exist gives one message and keeps the record.
    w.put(kRecord, "D:\\photo\\cat.jpg,C:\\Vellumtroves\\ForProgramRun_ZQX\\DelTempF.jpg\r\n");
    handlers(*w.main).CommandRecov_Click();
    EXPECT_EQ(w.env.messages.shown.size(), 1);
    EXPECT_TRUE(w.exists(kRecord)) << "the record stays for a later try";
    EXPECT_FALSE(w.exists(QStringLiteral("D:\\photo\\cat.jpg")));
}

TEST(DeleteRecordFile, SecondRestoreDoesNothing)
{
    FilesWorld w;
    w.put(QStringLiteral("D:\\p\\a.png"), "a");
    w.show(QStringLiteral("D:\\p\\a.png"));
    handlers(*w.main).CommandDeleate_Click();
    handlers(*w.main).CommandRecov_Click();
    ASSERT_EQ(w.read(QStringLiteral("D:\\p\\a.png")), QByteArray("a"));
    const int beeps = w.env.beeper.beeps;
    // The first restore removed the record, so the second must neither overwrite this changed file
    // nor beep.
    w.put(QStringLiteral("D:\\p\\a.png"), "changed since");
    handlers(*w.main).CommandRecov_Click();
    EXPECT_EQ(w.read(QStringLiteral("D:\\p\\a.png")), QByteArray("changed since"));
    EXPECT_EQ(w.env.beeper.beeps, beeps);
}

// ---------------------------------------------------------------------------
// Copy naming: the serial, the typed name parts and failures.

struct SerialCase {
    const char* name;
    const char* serial;
    const char* copyName;
    const char* nextSerial;
};

class CopySerial : public ::testing::TestWithParam<SerialCase> {};

TEST_P(CopySerial, NamesTheCopyAndAdvances)
{
    const SerialCase& c = GetParam();
    FilesWorld w;
    w.put(QStringLiteral("D:\\photo\\cat.jpg"), "cat");
    w.show(QStringLiteral("D:\\photo\\cat.jpg"));
    ui(*w.main).TextNum->setText(u8(c.serial));
    handlers(*w.main).CommandCopy_Click();
    EXPECT_EQ(w.read(QStringLiteral("C:\\Vellumtroves\\") + u8(c.copyName)), QByteArray("cat"));
    EXPECT_EQ(ui(*w.main).TextNum->text(), u8(c.nextSerial));
}

// The tests expect the serial's leading number to be incremented and padded to three digits, with
// no upper limit, so 999 becomes 1000 and "12x" becomes "013". "abc" restarts at "001". A blank
// serial drops "_" and the serial from the name and stays unchanged.
const SerialCase kSerialCases[] = {
    {"First", "001", "MyPicture_001.jpg", "002"},
    {"CarryToHundred", "099", "MyPicture_099.jpg", "100"},
    {"PastThreeDigits", "999", "MyPicture_999.jpg", "1000"},
    {"NotANumber", "abc", "MyPicture_abc.jpg", "001"},
    {"Blank", "  ", "MyPicture.jpg", "  "},
    {"NumberThenText", "12x", "MyPicture_12x.jpg", "013"},
};

INSTANTIATE_TEST_SUITE_P(Serials, CopySerial, ::testing::ValuesIn(kSerialCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnsafeNameCase {
    const char* name;
    const char* head;
    const char* serial;
};

class CopyUnsafeName : public ::testing::TestWithParam<UnsafeNameCase> {};

TEST_P(CopyUnsafeName, IsRefusedAndWritesNothing)
{
    const UnsafeNameCase& c = GetParam();
    FilesWorld w;
    w.put(QStringLiteral("D:\\photo\\cat.jpg"), "cat");
    w.show(QStringLiteral("D:\\photo\\cat.jpg"));
    ui(*w.main).TextHeadName->setText(u8(c.head));
    ui(*w.main).TextNum->setText(u8(c.serial));
    // Listings, hidden entries included, are taken before and after to prove a refused copy writes
    // nothing in the root or the base folder.
    const QStringList before = QDir(w.env.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList beforeBase = QDir(w.env.host(QStringLiteral("C:\\Vellumtroves"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    handlers(*w.main).CommandCopy_Click();
    EXPECT_EQ(w.env.messages.shown.size(), 1);
    EXPECT_EQ(w.env.beeper.beeps, 0);
    EXPECT_EQ(ui(*w.main).TextNum->text(), u8(c.serial));
    EXPECT_EQ(QDir(w.env.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(w.env.host(QStringLiteral("C:\\Vellumtroves"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beforeBase);
}

// Each case puts a path part, a wildcard, a quote, a control character or nothing at all into the
// name built from head and serial.
const UnsafeNameCase kUnsafeNames[] = {
    {"ParentInHead", "..\\escape", "001"},
    {"DotsInSerial", "x", "..001"},
    {"SlashInHead", "a/b", "001"},
    {"DriveInHead", "D:evil", "001"},
    {"WildcardInHead", "a*", "001"},
    {"QuoteInSerial", "x", "0\"1"},
    {"ControlCharacter", "a\tb", "001"},
    {"NothingTyped", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, CopyUnsafeName, ::testing::ValuesIn(kUnsafeNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyShownFile, MissingSourceShowsAMessageWithoutBeepOrAdvance)
{
    FilesWorld w;
    w.show(QStringLiteral("D:\\photo\\gone.jpg"));
    handlers(*w.main).CommandCopy_Click();
    // The message names both files.
    EXPECT_EQ(w.env.messages.shown,
              QStringList{u8("ｺﾋﾟｰできませんでした。\r\nD:\\photo\\gone.jpg\r\n→ C:\\Vellumtroves\\MyPicture_001.jpg")});
    EXPECT_EQ(w.env.beeper.beeps, 0);
    EXPECT_EQ(ui(*w.main).TextNum->text(), QStringLiteral("001"));
    EXPECT_FALSE(w.exists(QStringLiteral("C:\\Vellumtroves\\MyPicture_001.jpg")));
}

TEST(CopyShownFile, ReplacesAnEarlierCopyOfTheSameName)
{
    FilesWorld w;
    w.put(QStringLiteral("C:\\Vellumtroves\\MyPicture_001.jpg"), "old copy");
    w.put(QStringLiteral("D:\\photo\\cat.jpg"), "cat");
    w.show(QStringLiteral("D:\\photo\\cat.jpg"));
    handlers(*w.main).CommandCopy_Click();
    EXPECT_EQ(w.read(QStringLiteral("C:\\Vellumtroves\\MyPicture_001.jpg")), QByteArray("cat"));
}

TEST(CopyShownFile, TypingAHeadNameRestartsTheSerial)
{
    FilesWorld w;
    ui(*w.main).TextNum->setText(QStringLiteral("017"));
    ui(*w.main).TextHeadName->setText(QStringLiteral("Trip"));
    // Changing TextHeadName alone resets the serial to "001".
    EXPECT_EQ(ui(*w.main).TextNum->text(), QStringLiteral("001"));
}

// Without an entry shown nothing happens; during automatic paging only Copy is silent.
TEST(CopyShownFile, PlaceholderTextDoesNothingAndPagingSilencesOnlyTheCopy)
{
    FilesWorld w;
    w.put(QStringLiteral("D:\\photo\\cat.jpg"), "cat");
    // "File Nam" stands in TextFileName when no entry is shown; both handlers then do nothing.
    w.show(QStringLiteral("File Nam"));
    handlers(*w.main).CommandCopy_Click();
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_EQ(w.env.beeper.beeps, 0);
    EXPECT_TRUE(w.env.messages.shown.isEmpty());
    EXPECT_FALSE(w.exists(QStringLiteral("C:\\Vellumtroves\\MyPicture_001.jpg")));

    // While automatic paging runs, the copy still writes its file but does not beep, and the
    // delete still beeps.
    setAutoPagingRunning(true);
    w.show(QStringLiteral("D:\\photo\\cat.jpg"));
    handlers(*w.main).CommandCopy_Click();
    EXPECT_TRUE(w.exists(QStringLiteral("C:\\Vellumtroves\\MyPicture_001.jpg")));
    EXPECT_EQ(w.env.beeper.beeps, 0);
    handlers(*w.main).CommandDeleate_Click();
    EXPECT_EQ(w.env.beeper.beeps, 1);
}

TEST(CopyShownFile, ExtensionComesFromTheFileNameOnly)
{
    // Only the dot in the last path part counts. The found flag reports whether an extension
    // exists, and the case of the extension is kept as written.
    EXPECT_EQ(fileNameExtension(QStringLiteral("D:\\shots.2004\\readme")), QString());
    EXPECT_EQ(fileNameExtension(QStringLiteral("D:\\shots.2004\\a.JPG")), QStringLiteral("JPG"));
    bool found = true;
    fileNameExtension(QStringLiteral("D:\\shots.2004\\readme"), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(fileNameExtension(QStringLiteral("D:\\x\\photo.2004.png")), QStringLiteral("png"));
}

} // namespace
