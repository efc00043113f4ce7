// Clearing every settings file from the main window's reset label: a question
// first; on Yes exactly the settings files of the data folder go and the program
// ends without writing anything.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

#include "apps/FormEdit2.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\");
const QStringList kSettingsFiles = {
    QStringLiteral("DirecData.ran"),     QStringLiteral("CommandList.txt"), QStringLiteral("ExtType.dat"),
    QStringLiteral("SendToList.txt"),    QStringLiteral("AccessLockDir.dat"), QStringLiteral("AccessPass.dat"),
    QStringLiteral("PictureSizeAllowVal.dat"),
};
// Files that share the folder or the names but are none of the settings files.
const QStringList kOtherFiles = {
    kData + QStringLiteral("COMMENTSET1.dat"),
    kData + QStringLiteral("TempList.Lst"),
    kData + QStringLiteral("DirecData.ran.bak"),
    QStringLiteral("C:\\Vellumtroves\\DirecData.ran"),
    QStringLiteral("C:\\Vellumtroves\\ExtType.dat"),
    kData + QStringLiteral("Old\\CommandList.txt"),
};

const QString kQuestion = QStringLiteral(
    "すべてのｱﾌﾟﾘｹｰｼｮﾝとﾌｫﾝﾄなどの情報を持つﾌｧｲﾙを消去します。\r\n"
    "(これを実行しても重大な問題は起きません)\r\n"
    "継続しますか？ ");
const QString kEndMessage = QStringLiteral("一度プログラムを終了します。\r\n再度プログラムを実行してください。");

class ResetSettingsTest : public ::testing::Test {
protected:
    ResetSettingsTest()
    {
        for (const QString& name : kSettingsFiles)
            env().writeBytes(kData + name, "x");
        for (const QString& path : kOtherFiles)
            env().writeBytes(path, "keep");
    }

    test::TestEnvironment& env() { return world.env; }

    // A click on the reset label: the left button released inside it.
    void clickResetLabel()
    {
        QLabel* label = ui(*world.main).LabelReset;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    }

    QStringList remainingSettingsFiles()
    {
        QStringList left;
        for (const QString& name : kSettingsFiles) {
            if (env().exists(kData + name))
                left << name;
        }
        return left;
    }

    test::ShowingWorld world;
};

TEST_F(ResetSettingsTest, NoChangesNothing)
{
    DirecData().FullLeft = 4321;
    clickResetLabel();

    EXPECT_EQ(env().messages.questions, QStringList{kQuestion});
    EXPECT_EQ(remainingSettingsFiles(), kSettingsFiles);
    EXPECT_TRUE(env().messages.shown.isEmpty());
    EXPECT_FALSE(env().programEnd.ended);
    // The panel was only loaded to ask; it is not shown.
    ASSERT_NE(forms().ifLoaded<FormEdit2>(), nullptr);
    EXPECT_FALSE(forms().ifLoaded<FormEdit2>()->isVisible());
}

TEST_F(ResetSettingsTest, YesDeletesExactlyTheSettingsFilesAndEnds)
{
    env().messages.answers = {true};
    DirecData().FullLeft = 4321;
    clickResetLabel();

    EXPECT_TRUE(remainingSettingsFiles().isEmpty()) << remainingSettingsFiles().join(u' ').toStdString();
    for (const QString& path : kOtherFiles)
        EXPECT_EQ(env().readBytes(path), QByteArray("keep")) << path.toStdString();
    EXPECT_EQ(env().messages.shown, QStringList{kEndMessage});
    EXPECT_TRUE(env().programEnd.ended);
    // Nothing is written on the way out: the next start is a first run.
    EXPECT_FALSE(env().exists(DirecDataPath()));
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormMain")));
}

// Without the settings record nothing is deleted, yet the program still ends.
TEST_F(ResetSettingsTest, YesWithoutTheRecordDeletesNothingButEnds)
{
    QFile::remove(env().host(kData + QStringLiteral("DirecData.ran")));
    env().messages.answers = {true};
    handlers(*world.main).LabelReset_Click();

    EXPECT_EQ(remainingSettingsFiles(), kSettingsFiles.mid(1));
    EXPECT_EQ(env().messages.shown, QStringList{kEndMessage});
    EXPECT_TRUE(env().programEnd.ended);
}

// A read-only settings file is deleted only when the user confirms it.
TEST_F(ResetSettingsTest, ReadOnlyFileStaysWhenTheUserKeepsIt)
{
    const QString locked = env().host(kData + QStringLiteral("AccessPass.dat"));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    env().messages.answers = {true, false};
    handlers(*world.main).LabelReset_Click();

    EXPECT_EQ(remainingSettingsFiles(), QStringList{QStringLiteral("AccessPass.dat")});
    EXPECT_EQ(env().messages.questions.size(), 2);
    EXPECT_TRUE(env().programEnd.ended);
}

} // namespace
} // namespace vt
