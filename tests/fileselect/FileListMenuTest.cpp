/*
 * Exercises the file-list right-click menu (FormRClick3) in a SelectWindowWorld. Its actions are
 * delete one with a restorable backup, restore, delete every listed file with a stop button, show
 * one file at once in the main window, refresh and close. Delete-one copies the file into the data
 * folder as DelTempF plus its extension and writes a "path,backup" line to the record file.
 * Restore reads that record, copies the backup back and removes both. The record is shared with
 * the main window's delete. Messages, answers, beeps and pump callbacks are recorded or scripted
 * through the world's environment.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/DeleteRecord.h"
#include "core/ListModel.h"
#include "core/StopToken.h"
#include "fileselect/FormRClick3.h"
#include "fileselect/ShowListNow.h"
#include "platform/FileListControls.h"
#include "platform/Values.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/SelectWindowWorld.h"

namespace vt {
namespace {

using test::u8;
using World = test::SelectWindowWorld;

// Restore record: its first line pairs the deleted file with its backup.
const QString kRecord = World::kData + QStringLiteral("\\DelTempFName.txt");

// First line of the record, or an empty string when it has no lines.
QString recordLine(World& w)
{
    const QStringList lines = splitLines(w.fileText(kRecord));
    return lines.isEmpty() ? QString() : lines.first();
}

// ---- delete one and restore ------------------------------------------------------------

enum class Twist {
    None,
    BackupPathIsFolder,   // DataDir\DelTempF.<ext> is a folder: no backup can be made
    RestoreTargetBlocked, // a folder took the deleted file's place: the copy back fails
};

struct DeleteCase {
    const char* name;
    const char* path;
    Twist twist;
    bool deleted;        // the file is gone after delete-one
    bool deleteMessage;  // delete-one shows a message
    const char* backup;  // the backup in DataDir, "" for none
    bool restored;       // restore brings the file back (and removes backup and record)
    bool restoreMessage; // restore shows a message
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileListDeleteOne : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(FileListDeleteOne, KeepsAVerifiedBackupAndRestoresOnlyWhatCameBack)
{
    const DeleteCase& c = GetParam();
    World w;
    const QString path = u8(c.path);
    // Contents differ per row, so a backup or restore is matched to its own case.
    const QByteArray bytes = QByteArray("bytes of ") + c.name;
    w.put(path, bytes);
    // A folder at the backup path blocks the copy, and the delete must then be refused.
    if (c.twist == Twist::BackupPathIsFolder)
        QDir().mkpath(w.env().host(World::kData + QStringLiteral("\\DelTempF.jpg")));
    FormRClick3& menu = forms().get<FormRClick3>();

    shared().SelectedFileName = path;
    menu.CommandDel1_Click();
    EXPECT_EQ(w.exists(path), !c.deleted);
    EXPECT_EQ(w.env().messages.shown.size(), c.deleteMessage ? 1 : 0) << w.env().messages.shown.join(u'|').toStdString();
    // One beep for a delete that went ahead; a refused delete beeps none.
    EXPECT_EQ(w.env().beeper.beeps, c.deleted ? 1 : 0);
    if (*c.backup) {
        const QString backup = World::kData + u'\\' + QString::fromLatin1(c.backup);
        EXPECT_EQ(w.env().readBytes(backup), bytes);
        // The record pairs the original path and the backup path even when the path itself holds
        // commas, as the CommaInPath row shows.
        EXPECT_EQ(recordLine(w), path + u',' + backup);
    } else {
        EXPECT_FALSE(w.exists(kRecord)) << "no record without a backup";
    }
    if (!c.deleted) {
        EXPECT_EQ(w.env().readBytes(path), bytes) << "a refused delete leaves the file whole";
        return;
    }

    // A folder made where the deleted file stood makes the copy back fail.
    if (c.twist == Twist::RestoreTargetBlocked)
        QDir().mkpath(w.env().host(path));
    w.env().messages.shown.clear();
    // Any non-blank selection will do: the restore replaces it with the record's path.
    shared().SelectedFileName = QStringLiteral("C:\\pics\\a.jpg");
    menu.CommandRecover_Click();
    EXPECT_EQ(w.env().messages.shown.size(), c.restoreMessage ? 1 : 0);
    EXPECT_EQ(shared().SelectedFileName, path) << "the restore targets the record's file";
    const QString backup = World::kData + u'\\' + QString::fromLatin1(c.backup);
    if (c.restored) {
        EXPECT_EQ(w.env().readBytes(path), bytes);
        EXPECT_FALSE(w.exists(kRecord));
        EXPECT_FALSE(w.exists(backup));
        // The second beep comes from the restore; a failed restore adds none.
        EXPECT_EQ(w.env().beeper.beeps, 2);
    } else {
        EXPECT_EQ(w.env().readBytes(backup), bytes) << "a failed restore keeps the only backup";
        EXPECT_TRUE(w.exists(kRecord));
        EXPECT_EQ(w.env().beeper.beeps, 1);
    }
}

// A file name without a dot is refused even when a folder name has one (DotInFolderOnly), and the
// backup keeps the file's own extension (png, wrl).
const DeleteCase kDeleteCases[] = {
    {"Normal", R"(D:\photo\cat.jpg)", Twist::None, true, false, "DelTempF.jpg", true, false},
    {"DotInFolder", R"(D:\shots.2004\a.jpg)", Twist::None, true, false, "DelTempF.jpg", true, false},
    {"DotInFolderOnly", R"(D:\shots.2004\readme)", Twist::None, false, false, "", false, false},
    {"NoDotAnywhere", R"(D:\photo\readme)", Twist::None, false, false, "", false, false},
    {"CommaInPath", R"(D:\a,b\cat,1.png)", Twist::None, true, false, "DelTempF.png", true, false},
    {"UnwritableBackup", R"(D:\photo\cat.jpg)", Twist::BackupPathIsFolder, false, true, "", false, false},
    {"FailedRestore", R"(D:\photo\cat.jpg)", Twist::RestoreTargetBlocked, true, false, "DelTempF.jpg", false, true},
    {"SingleModelFile", R"(D:\models\ball.wrl)", Twist::None, true, false, "DelTempF.wrl", true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileListDeleteOne, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileListMenu, DeleteOneRefusesAFolderAndNothingSelectedDoesNothing)
{
    World w;
    FormRClick3& menu = forms().get<FormRClick3>();
    // With nothing selected, nothing is shown.
    shared().SelectedFileName = QString();
    menu.CommandDel1_Click();
    EXPECT_TRUE(w.env().messages.shown.isEmpty());

    // The folder name holds a dot, so the menu must see that it is a folder rather than a file
    // with extension 2004.
    QDir().mkpath(w.env().host(QStringLiteral("D:\\album.2004")));
    w.put(QStringLiteral("D:\\album.2004\\keep.jpg"), "keep");
    shared().SelectedFileName = QStringLiteral("D:\\album.2004");
    menu.CommandDel1_Click();
    EXPECT_EQ(w.env().readBytes(QStringLiteral("D:\\album.2004\\keep.jpg")), QByteArray("keep"));
    EXPECT_FALSE(w.exists(kRecord));
    EXPECT_EQ(w.env().beeper.beeps, 0);
}

// The main window and the file list share the record: the last delete of either is
// the one restored.
TEST(FileListMenu, RestoresTheLastDeleteOfTheMainWindowToo)
{
    World w;
    w.put(QStringLiteral("D:\\p\\first.jpg"), "first");
    w.put(QStringLiteral("D:\\p\\second.jpg"), "second");
    FormRClick3& menu = forms().get<FormRClick3>();
    shared().SelectedFileName = QStringLiteral("D:\\p\\first.jpg");
    menu.CommandDel1_Click();
    // The main window deletes the file named in its TextFileName box, and that delete overwrites
    // the menu's record.
    ui(*w.world.main).TextFileName->setText(QStringLiteral("D:\\p\\second.jpg"));
    handlers(*w.world.main).CommandDeleate_Click();

    menu.CommandRecover_Click();
    EXPECT_EQ(w.env().readBytes(QStringLiteral("D:\\p\\second.jpg")), QByteArray("second"));
    EXPECT_FALSE(w.exists(QStringLiteral("D:\\p\\first.jpg"))) << "its backup was replaced by the second";
    // Beeps are counted first so the second restore can be shown to do nothing.
    const int beeps = w.env().beeper.beeps;
    menu.CommandRecover_Click();
    EXPECT_EQ(w.env().beeper.beeps, beeps) << "a second restore finds no record";
}

TEST(FileListMenu, RestoreWithoutAClickedFileDoesNothing)
{
    World w;
    w.put(QStringLiteral("D:\\p\\cat.jpg"), "cat");
    shared().SelectedFileName = QStringLiteral("D:\\p\\cat.jpg");
    FormRClick3& menu = forms().get<FormRClick3>();
    menu.CommandDel1_Click();
    // A selection that is blank once trimmed counts as no clicked file, so the restore is skipped
    // and the record is kept.
    shared().SelectedFileName = QStringLiteral("  ");
    menu.CommandRecover_Click();
    EXPECT_FALSE(w.exists(QStringLiteral("D:\\p\\cat.jpg")));
    EXPECT_TRUE(w.exists(kRecord));
}

// ---- delete all --------------------------------------------------------------------

class FileListDeleteAll : public ::testing::Test {
protected:
    // Three listed .jpg files, a .txt file the pattern hides, and a folder named like a .jpg whose
    // contents must survive the run.
    FileListDeleteAll()
    {
        for (const char* name : {"C:\\del\\1.jpg", "C:\\del\\2.jpg", "C:\\del\\3.jpg"})
            w.put(QString::fromLatin1(name), "x");
        w.put(QStringLiteral("C:\\del\\other.txt"), "kept");
        w.put(QStringLiteral("C:\\del\\sub.jpg\\inner.jpg"), "inner");
        w.select->Dir1->setPath(QStringLiteral("C:\\del"));
        w.select->File1->setPattern(QStringLiteral("*.jpg"));
        menu = &forms().get<FormRClick3>();
        // Beeps made during set-up are zeroed so only the run's beeps count.
        w.env().beeper.beeps = 0;
    }

    World w;
    FormRClick3* menu = nullptr;
};

TEST_F(FileListDeleteAll, DeletesEveryListedFileLastToFirstAfterNamingTheirNumber)
{
    // Only the one confirming question is answered Yes.
    w.env().messages.answers = {true};
    menu->CommandDelAll_Click();
    ASSERT_EQ(w.env().messages.questions.size(), 1);
    // The question names the folder and the count, 3.
    EXPECT_EQ(w.env().messages.questions.first(), deleteAllQuestion(QStringLiteral("C:\\del"), 3));
    EXPECT_TRUE(w.env().messages.questions.first().contains(QStringLiteral("3個")));
    for (const char* name : {"C:\\del\\1.jpg", "C:\\del\\2.jpg", "C:\\del\\3.jpg"})
        EXPECT_FALSE(w.exists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(w.env().readBytes(QStringLiteral("C:\\del\\other.txt")), QByteArray("kept"));
    EXPECT_EQ(w.env().readBytes(QStringLiteral("C:\\del\\sub.jpg\\inner.jpg")), QByteArray("inner"));
    // Files go from the last listed to the first, so the selection ends on 1.jpg.
    EXPECT_EQ(shared().SelectedFileName, QStringLiteral("C:\\del\\1.jpg")) << "the first entry goes last";
    EXPECT_EQ(w.env().beeper.beeps, 3);
    EXPECT_EQ(w.select->File1->count(), 0);
    // After the run, the stop request is cleared and the stop button goes grey.
    EXPECT_FALSE(userStop().requested());
    EXPECT_EQ(backColor(w.select->CommandStop), kGrey);
    EXPECT_FALSE(w.exists(kRecord)) << "delete all keeps no backup";
}

TEST_F(FileListDeleteAll, NoDeletesNothingAndLeavesTheStopStateAlone)
{
    // A stop request and a red button are set first; with no Yes queued nothing is deleted, and
    // neither of them is reset.
    userStop().request();
    setBackColor(w.select->CommandStop, kRed);
    menu->CommandDelAll_Click();
    EXPECT_EQ(w.env().messages.questions.size(), 1);
    EXPECT_EQ(w.select->File1->count(), 3);
    EXPECT_TRUE(userStop().requested());
    EXPECT_EQ(backColor(w.select->CommandStop), kRed);
    EXPECT_EQ(w.env().beeper.beeps, 0);
}

TEST_F(FileListDeleteAll, StopEndsTheRunBetweenTwoFiles)
{
    w.env().messages.answers = {true};
    // The first pump comes before the first delete, the second before the next.
    w.env().clock.atPump[w.env().clock.pumps + 2] = [this] { w.select->CommandStop_Click(); };
    menu->CommandDelAll_Click();
    // Only 3.jpg, which is deleted first, is gone; stopping also clears the request and greys the
    // button.
    EXPECT_FALSE(w.exists(QStringLiteral("C:\\del\\3.jpg")));
    EXPECT_TRUE(w.exists(QStringLiteral("C:\\del\\2.jpg")));
    EXPECT_TRUE(w.exists(QStringLiteral("C:\\del\\1.jpg")));
    EXPECT_FALSE(userStop().requested());
    EXPECT_EQ(backColor(w.select->CommandStop), kGrey);
}

// A read-only file is asked about; No keeps it and the run goes on.
TEST_F(FileListDeleteAll, ReadOnlyFileKeptOnNoWhileTheOthersGo)
{
    // Read-only 2.jpg brings a second question; its No keeps that file while the run goes on to
    // 1.jpg.
    QFile::setPermissions(w.env().host(QStringLiteral("C:\\del\\2.jpg")), QFileDevice::ReadOwner);
    // The first answer confirms the whole run and the second declines the read-only file.
    w.env().messages.answers = {true, false};
    menu->CommandDelAll_Click();
    EXPECT_EQ(w.env().messages.questions.size(), 2);
    EXPECT_TRUE(w.exists(QStringLiteral("C:\\del\\2.jpg")));
    EXPECT_FALSE(w.exists(QStringLiteral("C:\\del\\1.jpg")));
    EXPECT_FALSE(w.exists(QStringLiteral("C:\\del\\3.jpg")));
}

TEST_F(FileListDeleteAll, EmptyListAsksNothing)
{
    // No file matches *.png, so a message is shown instead of the question.
    w.select->File1->setPattern(QStringLiteral("*.png"));
    menu->CommandDelAll_Click();
    EXPECT_TRUE(w.env().messages.questions.isEmpty());
    EXPECT_EQ(w.env().messages.shown.size(), 1);
}

// ---- see now, refresh, close ----------------------------------------------------------

TEST(FileListMenu, SeeNowShowsTheClickedFileAloneInTheMainWindow)
{
    World w;
    FormRClick3& menu = forms().get<FormRClick3>();
    shared().SelectedFileName = QString();
    menu.CommandOpen_Click();
    // With nothing selected a message is shown and the menu stays loaded.
    EXPECT_EQ(w.env().messages.shown, QStringList{QStringLiteral("対象となるファイルが選択されていません")});
    EXPECT_NE(forms().ifLoaded<FormRClick3>(), nullptr);

    // CheckQuiCkWork is on and the select window is shown, so the test can see the select window
    // hide afterwards.
    ui(*w.world.main).CheckQuiCkWork->setChecked(true);
    w.select->show();
    // The name is trimmed and written alone, with CRLF, to the view-now list. The list model then
    // holds one item, the select window hides, the main window shows and the menu unloads.
    shared().SelectedFileName = QStringLiteral(" C:\\pics\\a.jpg ");
    menu.CommandOpen_Click();
    EXPECT_EQ(w.env().readBytes(viewNowListPath()), QByteArray("C:\\pics\\a.jpg\r\n"));
    EXPECT_EQ(listModel().itemCount(), 1);
    EXPECT_FALSE(w.select->isVisible());
    EXPECT_TRUE(w.world.main->isVisible());
    EXPECT_EQ(forms().ifLoaded<FormRClick3>(), nullptr);
}

TEST(FileListMenu, RefreshShowsFilesMadeSinceAndCloseUnloads)
{
    World w;
    FormRClick3& menu = forms().get<FormRClick3>();
    // The count is taken before a file is added on disk; refresh must pick that file up.
    const int before = w.select->File1->count();
    w.put(QStringLiteral("C:\\pics\\new.jpg"), "new");
    menu.CommandRefresh_Click();
    EXPECT_EQ(w.select->File1->count(), before + 1);
    menu.CommandClose_Click();
    EXPECT_EQ(forms().ifLoaded<FormRClick3>(), nullptr);
}

} // namespace
} // namespace vt
