#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "corewindows/FormSetAccessDirectry.h"
#include "corewindows/FormStop.h"
#include "core/PlaceholderDrives.h"
#include "core/PathText.h"
#include "core/PictureSizeAllow.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "fileselect/AccessLock.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "support/FormMainTestAccess.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::TestEnvironment;

namespace {

const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\");

void writeSetUpRecord(TestEnvironment& env)
{
    Q_UNUSED(env);
    resetDirecData();
    DirecData().CommentFontName = fixedText(QStringLiteral("MS UI Gothic"), kStyleFieldWidth);
    DirecData().EditTextFontName = fixedText(QStringLiteral("MS UI Gothic"), kStyleFieldWidth);
    QDir().mkpath(toHostPath(kData));
    ASSERT_TRUE(WriteDirecData());
    resetDirecData();
}

} // namespace

TEST(StartUp, FirstStartOnAnEmptyMachineShowsTheSetupWindow)
{
    TestEnvironment env;
    vt::test::ScopedProgramPath path;
    resetDirecData();

    Main();

    EXPECT_TRUE(QFileInfo(env.host(QStringLiteral("C:\\Vellumtroves"))).isDir());
    EXPECT_TRUE(QFileInfo(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"))).isDir());
    const QByteArray where = env.readBytes(kData + QStringLiteral("StartFromWhere.dat"));
    EXPECT_TRUE(where.endsWith(".exe\r\n")) << where.constData();
    EXPECT_TRUE(where.startsWith("Z:\\")) << where.constData();

    auto* setup = forms().ifLoaded<FormSetAccessDirectry>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_EQ(shared().StartupInProgress, True);
    for (const char* name : {"PictureSizeAllowVal.dat", "AccessPass.dat", "AccessLockDir.dat"})
        EXPECT_FALSE(env.exists(kData + QString::fromLatin1(name))) << name;
}

TEST(StartUp, SetUpRecordWithoutOtherFilesWritesTheDefaults)
{
    TestEnvironment env;
    writeSetUpRecord(env);

    Main();

    ASSERT_NE(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_TRUE(forms().ifLoaded<FormMain>()->isVisible());
    EXPECT_EQ(shared().StartupInProgress, False);
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("PictureSizeAllowVal.dat")), QByteArray("20\r\n"));
    EXPECT_EQ(pictureSizeAllowVal(), 20);
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("AccessPass.dat")), QByteArray("C:\\Vellumtroves\r\n"));
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("AccessLockDir.dat")), QByteArray("C:\\Vellumtroves\r\n1\r\n"));
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\Vellumtroves"));
    EXPECT_EQ(accessLockDir(), QStringLiteral("C:\\Vellumtroves"));
    for (const char* name : {"SendToList.txt", "CommandList.txt", "ExtType.dat"})
        EXPECT_TRUE(env.exists(kData + QString::fromLatin1(name))) << name;
    // The lock box is not touched, so the selection window is not even loaded.
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
}

TEST(StartUp, ExistingStartFilesAreReadAsDelimitedFields)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    env.writeBytes(kData + QStringLiteral("PictureSizeAllowVal.dat"), "  35  \r\n");
    env.writeBytes(kData + QStringLiteral("AccessPass.dat"), "C:\\pics,more\r\n");

    Main();

    EXPECT_EQ(pictureSizeAllowVal(), 35);
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\pics"));
}

class LockFlag : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(LockFlag, SecondLineTicksTheLockBoxOnlyWhenItIsOne)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    env.writeBytes(kData + QStringLiteral("AccessLockDir.dat"), GetParam().first);

    Main();

    auto* select = forms().ifLoaded<FormSelectFile>();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isVisible());
    EXPECT_EQ(select->CheckDirectryLock->isChecked(), GetParam().second);
    EXPECT_EQ(accessLockDir(), QStringLiteral("C:\\lock"));
}

// The start leaves the selection window's load, and the making ready of the windows
// it shows next, to its first wait, before any window is on the screen. Whether
// that wait's pumps run the event loop (the real clock) or not (this clock runs
// waits at once), and whether the main window was loaded before the start, the
// start ends with the same windows: the selection window loaded hidden with its
// lock box ticked as the file says, the main window shown, the progress window gone.
enum class FirstWait { RunsTheEventLoop, RunsAtOnce, MainWindowLoadedBefore };

class StartWithTheFirstWait : public ::testing::TestWithParam<FirstWait> {};

TEST_P(StartWithTheFirstWait, EndsWithTheSameWindows)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    env.writeBytes(kData + QStringLiteral("AccessLockDir.dat"), "C:\\lock\r\n1\r\n");
    if (GetParam() == FirstWait::RunsTheEventLoop) {
        for (std::int64_t pump = 1; pump <= 400; ++pump)
            env.clock.atPump[pump] = [] { QCoreApplication::processEvents(); };
    }
    if (GetParam() == FirstWait::MainWindowLoadedBefore)
        forms().get<FormMain>();

    Main();

    auto* select = forms().ifLoaded<FormSelectFile>();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isVisible());
    EXPECT_TRUE(select->CheckDirectryLock->isChecked());
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\lock"));
    auto* main = forms().ifLoaded<FormMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StartUp, StartWithTheFirstWait,
                         ::testing::Values(FirstWait::RunsTheEventLoop, FirstWait::RunsAtOnce,
                                           FirstWait::MainWindowLoadedBefore));

// The selection window, loaded at start, opens on the access folder of the start,
// not on a folder that the main window's list dialog recorded afterwards.
TEST(StartUp, SelectionWindowStartsOnTheAccessFolderOfTheStart)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    QDir().mkpath(env.host(QStringLiteral("C:\\start")));
    QDir().mkpath(env.host(QStringLiteral("C:\\later")));
    env.writeBytes(QStringLiteral("C:\\later\\b.lst"), "C:\\later\\b.jpg\r\n");
    env.writeBytes(kData + QStringLiteral("AccessPass.dat"), "C:\\start\r\n");
    env.writeBytes(kData + QStringLiteral("AccessLockDir.dat"), "C:\\lock\r\n0\r\n");

    Main();
    // The list dialog starts on the last list, so it needs no look at the lock box.
    DirecData().LastListFile = fixedText(QStringLiteral("C:\\later\\b.lst"), kPathFieldWidth);
    env.dialogs.paths.push_back(QStringLiteral("C:\\later\\b.lst"));
    handlers(forms().get<FormMain>()).CommandOpenFileList_Click();
    ASSERT_EQ(accessDir(), QStringLiteral("C:\\later"));

    handlers(forms().get<FormMain>()).CommandMakeList_Click();
    EXPECT_EQ(forms().get<FormSelectFile>().Dir1->path(), QStringLiteral("C:\\start"));
}

// The selection window keeps its list text in SelectFile.txt when it closes. The
// start loads it hidden; a session that never opened it must leave the text kept by
// an earlier one.
TEST(StartUp, SessionWithoutTheSelectionWindowKeepsItsListText)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    env.writeBytes(kData + QStringLiteral("AccessLockDir.dat"), "C:\\lock\r\n1\r\n");
    const QByteArray kept("C:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n");
    env.writeBytes(kData + QStringLiteral("SelectFile.txt"), kept);

    Main();
    UnloadAllForms();

    EXPECT_EQ(env.readBytes(kData + QStringLiteral("SelectFile.txt")), kept);
}

INSTANTIATE_TEST_SUITE_P(StartUp, LockFlag,
                         ::testing::Values(std::make_pair("C:\\lock\r\n1\r\n", true),
                                           std::make_pair("C:\\lock\r\n0\r\n", false),
                                           std::make_pair("C:\\lock\r\n2\r\n", false),
                                           std::make_pair("C:\\lock\r\n", false),
                                           std::make_pair("  C:\\lock\n1\n", true)));

TEST(StartUp, RemovesTheTemporariesOfWritesThatAKillCutShort)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    const QString base = QStringLiteral("C:\\Vellumtroves\\");
    const struct {
        QString path;
        bool removed;
    } rows[] = {
        {kData + QStringLiteral("DirecData.ran.vttmp-qCEZzq"), true},
        {kData + QStringLiteral("TempList.Lst.vttmp-A1b2C3"), true},
        {base + QStringLiteral("TempList.lst.vttmp-zz9YY8"), true},
        // Names of the user's own, or of other programs: kept, even where they look
        // like a temporary of some other writer.
        {kData + QStringLiteral("notes.backup"), false},
        {base + QStringLiteral("photo.jpg.backup"), false},
        {base + QStringLiteral("photo.jpg.old"), false},
        {base + QStringLiteral("DirecData.ran.qCEZzq"), false},
        {base + QStringLiteral("photo.jpg.vttmp-ab-123"), false},
        {base + QStringLiteral("photo.jpg.vttmp-abc1234"), false},
        {base + QStringLiteral("sub\\DirecData.ran.vttmp-qCEZzq"), false},
    };
    for (const auto& row : rows)
        env.writeBytes(row.path, "left over");

    Main();

    for (const auto& row : rows)
        EXPECT_EQ(env.exists(row.path), !row.removed) << row.path.toStdString();
    EXPECT_TRUE(env.exists(kData + QStringLiteral("DirecData.ran")));
}

TEST(StartUp, ReopensTheLastListOnlyWhenAskedAndPresent)
{
    const struct {
        const char* lastFile;
        bool create;
        const char* opened;      // the list the reader was handed ("" = nothing)
        const char* runFile;     // RunFile.Lst content ("" = not written)
    } rows[] = {
        {"C:\\pics\\book.LsT", true, "C:\\pics\\book.LsT", ""},
        {"C:\\pics\\photo.jpg", true, "C:\\Vellumtroves\\RunFile.Lst", "C:\\pics\\photo.jpg\r\n"},
        {"C:\\pics\\gone.lst", false, "", ""},
    };
    for (const auto& row : rows) {
        TestEnvironment env;
        writeSetUpRecord(env);
        ReadDirecData();
        const QString lastFile = QString::fromLatin1(row.lastFile);
        DirecData().LastListFile = fixedText(lastFile, kPathFieldWidth);
        DirecData().ListAutoStart = True;
        WriteDirecData();
        if (row.create)
            env.writeBytes(lastFile, "C:\\pics\\photo.jpg\r\n");

        Main();

        // The start-up names the last list as the current one; the reader records
        // what it was handed as the last list.
        EXPECT_EQ(currentListFile(), lastFile);
        const QString opened = QString::fromLatin1(row.opened);
        EXPECT_EQ(TrimFixStr(DirecData().LastListFile), opened.isEmpty() ? lastFile : opened) << row.lastFile;
        const QByteArray runFile = env.readBytes(QStringLiteral("C:\\Vellumtroves\\RunFile.Lst"));
        EXPECT_EQ(runFile, QByteArray(row.runFile)) << row.lastFile;
    }
}

TEST(StartUp, ClosingTheMainWindowSavesTheRecordAndUnloadsInOrder)
{
    TestEnvironment env;
    writeSetUpRecord(env);
    Main();
    FormMain* main = forms().ifLoaded<FormMain>();
    ASSERT_NE(main, nullptr);
    forms().get<FormSelectFile>();
    ui(*main).CheckOriginalSize->setChecked(true);
    ui(*main).CheckUsePrismcast->setChecked(false);

    EXPECT_TRUE(forms().unload(QStringLiteral("FormMain")));

    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    resetDirecData();
    ASSERT_TRUE(ReadDirecData());
    EXPECT_EQ(DirecData().OriginalSizeChecked, True);
    EXPECT_EQ(DirecData().Use3DViewChecked, False);
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("DirecData.ran")).size(), kSettingsRecordLength);
}

TEST(StartUp, UnloadOrderHasTheThirtyEightWindowsWithoutTheMainWindow)
{
    const QStringList& order = unloadOrder();
    EXPECT_EQ(order.size(), 38);
    EXPECT_EQ(order.first(), QStringLiteral("FormRightLeftNorm"));
    EXPECT_EQ(order.last(), QStringLiteral("FormModPic"));
    EXPECT_FALSE(order.contains(QStringLiteral("FormMain")));
    EXPECT_FALSE(order.contains(QStringLiteral("FormOmake")));
    QStringList copy = order;
    EXPECT_EQ(copy.removeDuplicates(), 0);
}
