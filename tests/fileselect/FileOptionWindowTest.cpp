/*
 * Drives the file-operations window (FormFileOption) over a three-file list in C:\Src. It copies,
 * deletes and serially renames the list's files into a target folder, either straight through or
 * row by row with confirmation. It also covers making and deleting folders and the target-folder
 * file menu. A confirmed run waits on each row inside CommandDo_Click while the fake clock pumps
 * events. The script helper queues steps and plays one per waiting row from a pump callback,
 * answering with OK, Skip, Cancel or End. State kept between runs lives in fileOptionState(),
 * which is reset per test; the main window's list and TextFileName box supply the rows and the
 * current file.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/BatchFileOps.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormRClick6.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;
using Step = std::function<void(FormFileOption&)>;

// Message shown when the main window has no file shown.
const QString kNoFile = QStringLiteral("処理の対象となるファイルがないと機能しません");
// Back colour the Do button ends with after a run that went ahead; a run declined at the question
// leaves 0xC0C0C0 instead.
constexpr std::uint32_t kButtonFace = 0x8000000F;
// Back colour of Shape1 while the window is idle.
constexpr std::uint32_t kShapeIdle = 0x80FF80;

// The file-operations window over a list of three text files in C:\Src, with the
// first entry shown in the main window and C:\Dst as the target folder.
class FileOptionTest : public ::testing::Test {
protected:
    FileOptionTest()
    {
        // Resets the shared option state so a stored serial start or flags from another test
        // cannot leak in.
        fileOptionState() = FileOptionState{};
        for (const char* name : {R"(C:\Src\one.txt)", R"(C:\Src\two.txt)", R"(C:\Src\three.txt)"})
            world.put(name, QByteArray("text of ") + name);
        QDir().mkpath(world.env.host(u8(R"(C:\Dst)")));
        // The list rows match the main window's total of 3 and its shown file, one.txt.
        world.setRows({test::ShowingWorld::entry(R"(C:\Src\one.txt)"), test::ShowingWorld::entry(R"(C:\Src\two.txt)"),
                       test::ShowingWorld::entry(R"(C:\Src\three.txt)")});
        ui(*world.main).TextTotal->setText(QStringLiteral("3"));
        ui(*world.main).TextFileName->setText(u8(R"(C:\Src\one.txt)"));
        window = &forms().get<FormFileOption>();
        // The target box is set after the window loads, so it is not overwritten by the window's
        // own start-up.
        window->TextDirectry->setText(u8(R"(C:\Dst)"));
    }
    ~FileOptionTest() override
    {
        // Both windows are unloaded so the next test's forms().get builds fresh ones.
        forms().unload<FormRClick6>();
        forms().unload<FormFileOption>();
    }

    // Plays the steps one by one, each at the first pump at which a row waits.
    void script(std::vector<Step> steps)
    {
        // The steps go into one shared queue consumed by every callback; a callback is registered
        // for each of the next 5000 pumps.
        auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
        // The QPointer becomes null if the window is destroyed, so later pumps do nothing instead
        // of touching a dead window.
        const QPointer<FormFileOption> w(window);
        for (int i = 1; i <= 5000; ++i)
            world.env.clock.atPump[world.env.clock.pumps + i] = [queue, w] {
                // A step runs only while the window waits on a row with no answer yet. Pumps
                // during processing or after an answer pass by, and each step meets exactly one
                // waiting row.
                if (w && w->waiting() && w->answer == FormFileOption::Answer::None && !queue->empty()) {
                    const Step step = queue->front();
                    queue->pop_front();
                    step(*w);
                }
            };
    }

    void choose(QRadioButton* rows, QRadioButton* operation, bool confirm)
    {
        rows->setChecked(true);
        // Picks which rows, which operation, and whether each row waits for confirmation or all
        // run at once.
        operation->setChecked(true);
        (confirm ? window->OptionConfirm : window->OptionDoAll)->setChecked(true);
    }

    QStringList namesIn(const char* folder) const
    {
        // Only files, hidden ones included, sorted by name so expectations do not depend on
        // directory order.
        return QDir(world.env.host(u8(folder))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void expectIdle() const
    {
        // Idle means not running, only Do enabled, and Shape1 in its idle colour.
        EXPECT_FALSE(window->running());
        EXPECT_TRUE(window->CommandDo->isEnabled());
        EXPECT_FALSE(window->CommandOK->isEnabled());
        EXPECT_FALSE(window->CommandCancel->isEnabled());
        EXPECT_EQ(backColor(window->Shape1), kShapeIdle);
    }
    // After a run that started: the caption it showed is cleared.
    void expectEnded() const
    {
        expectIdle();
        EXPECT_EQ(window->windowTitle(), QString());
    }

    test::ShowingWorld world;
    FormFileOption* window = nullptr;
};

TEST_F(FileOptionTest, OpensWithNoRowsOrOperationChosenAndConfirmationOn)
{
    EXPECT_EQ(window->windowTitle(),
              u8("必要な項目をクリックしてください。送り先はディレクトリーをダブルクリックしてください"));
    EXPECT_FALSE(window->OptionAll->isChecked());
    EXPECT_FALSE(window->OptionInclude->isChecked());
    EXPECT_TRUE(window->OptionConfirm->isChecked());
    // Replace starts disabled, and its line Line2 is hidden.
    EXPECT_FALSE(window->OptionReplace->isEnabled());
    EXPECT_FALSE(window->Line2->isVisibleTo(window));
    EXPECT_EQ(window->TextNom->text(), QStringLiteral("000"));
    EXPECT_EQ(window->ComboWordScanner->count(), 14);

    // Choosing Include enables Replace, and checking Replace shows Line2.
    window->OptionInclude->setChecked(true);
    window->OptionReplace->setChecked(true);
    EXPECT_TRUE(window->Line2->isVisibleTo(window));
    // Choosing every row takes the replacement away: no operation is left chosen.
    window->OptionAll->setChecked(true);
    EXPECT_FALSE(window->OptionReplace->isChecked());
    EXPECT_FALSE(window->OptionReplace->isEnabled());
    // ReadOptionFlags copies the radio buttons into flags; with Replace cleared, none of the four
    // operations is set.
    window->ReadOptionFlags();
    EXPECT_FALSE(window->flags.copy || window->flags.deleate || window->flags.serial || window->flags.replace);
}

TEST_F(FileOptionTest, NothingShownInTheMainWindowStopsTheRunWithItsMessage)
{
    // An empty TextFileName stops the run before the question, with only the kNoFile message.
    ui(*world.main).TextFileName->setText(QString());
    choose(window->OptionAll, window->OptionJustCopy, false);
    window->CommandDo_Click();
    EXPECT_EQ(world.env.messages.shown, QStringList{kNoFile});
    EXPECT_TRUE(world.env.messages.questions.isEmpty());
}

TEST_F(FileOptionTest, ConfirmedRunShowsEachRowAndActsOnTheAnswer)
{
    // The script answers OK, Skip, OK, so only one.txt and three.txt reach C:\Dst, and the only
    // question is the run's opening one.
    choose(window->OptionAll, window->OptionJustCopy, true);
    world.env.messages.answers = {true};
    QStringList shownPaths;
    script({[&](FormFileOption& w) {
                shownPaths << ui(*world.main).TextFileName->text();
                // While a row waits, the Do button shows 0x00FF00 and the title carries the
                // question text.
                EXPECT_EQ(backColor(w.CommandDo), 0x00FF00u);
                EXPECT_EQ(w.windowTitle(), u8("すべてのファイルをコピーします"));
                w.CommandOK_Click();
            },
            [&](FormFileOption& w) {
                shownPaths << ui(*world.main).TextFileName->text();
                w.CommandSkip_Click();
            },
            [&](FormFileOption& w) {
                shownPaths << ui(*world.main).TextFileName->text();
                // At the third row the current index is 3, and the target box shows the file under
                // C:\Dst.
                EXPECT_EQ(listModel().currentIndex(), 3);
                EXPECT_EQ(w.TextNew->text(), u8(R"(C:\Dst\three.txt)"));
                w.CommandOK_Click();
            }});
    window->CommandDo_Click();
    EXPECT_EQ(shownPaths, (QStringList{u8(R"(C:\Src\one.txt)"), u8(R"(C:\Src\two.txt)"), u8(R"(C:\Src\three.txt)")}));
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"one.txt", "three.txt"}));
    EXPECT_EQ(world.env.messages.questions, QStringList{u8("すべてのファイルをコピーします")});
    expectEnded();
    EXPECT_EQ(backColor(window->CommandDo), kButtonFace);
}

TEST_F(FileOptionTest, ConfirmedRunMovesTheEntrySliderToEachRowItShows)
{
    // The slider starts at 1 and must follow each shown row: 1, 2, 3.
    ui(*world.main).HScrollPicNom->setRange(0, 3);
    ui(*world.main).HScrollPicNom->setValue(1);
    choose(window->OptionAll, window->OptionJustCopy, true);
    world.env.messages.answers = {true};
    QList<int> sliderAt;
    const auto record = [&](FormFileOption& w) {
        sliderAt << ui(*world.main).HScrollPicNom->value();
        w.CommandSkip_Click();
    };
    script({record, record, record});
    window->CommandDo_Click();
    EXPECT_EQ(sliderAt, (QList<int>{1, 2, 3}));
    expectEnded();
}

TEST_F(FileOptionTest, AnEditedTargetOutsideTheTargetFolderWaitsForAnotherName)
{
    choose(window->OptionAll, window->OptionJustCopy, true);
    world.env.messages.answers = {true};
    QDir().mkpath(world.env.host(u8(R"(C:\Other)")));
    // A target in another folder, and one that climbs out of C:\Dst with .., are each refused with
    // a message while the row keeps waiting. A name inside C:\Dst is then trimmed and used.
    script({[](FormFileOption& w) {
                w.TextNew->setText(u8(R"(C:\Other\moved.txt)"));
                w.CommandOK_Click();
            },
            [](FormFileOption& w) {
                w.TextNew->setText(u8(R"(C:\Dst\..\Other\x.txt)"));
                w.CommandOK_Click();
            },
            [](FormFileOption& w) {
                EXPECT_EQ(w.TextOriginal->text(), u8(R"(C:\Src\one.txt)"));
                w.TextNew->setText(u8(R"( C:\Dst\renamed.txt )"));
                w.CommandOK_Click();
            },
            [](FormFileOption& w) { w.CommandCancel_Click(); }});
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"), QStringList{"renamed.txt"});
    EXPECT_TRUE(namesIn(R"(C:\Other)").isEmpty());
    EXPECT_EQ(world.env.messages.shown.size(), 2);
    expectEnded();
}

TEST_F(FileOptionTest, AListOpenedDuringAConfirmedRunEndsItAsCancel)
{
    world.put(R"(C:\New\other.txt)", "other");
    choose(window->OptionAll, window->OptionDeleate, true);
    world.env.messages.answers = {true};
    script({[](FormFileOption& w) {
                // A second run cannot start inside this one.
                EXPECT_FALSE(w.CommandDo->isEnabled());
                // The click is ignored, and OK then deletes row 1, one.txt.
                w.CommandDo_Click();
                w.CommandOK_Click();
            },
            [this](FormFileOption&) {
                // Another list is opened while row 2 waits; its first row sits where
                // row 2 of the old list stood.
                world.setRows({test::ShowingWorld::entry(R"(C:\New\other.txt)"),
                               test::ShowingWorld::entry(R"(C:\New\other.txt)")});
            }});
    window->CommandDo_Click();
    // Only the opening question was asked. one.txt alone is gone, the new list's file survives,
    // and the run ends with the list-changed message.
    EXPECT_EQ(world.env.messages.questions.size(), 1);
    EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"three.txt", "two.txt"}));
    EXPECT_EQ(namesIn(R"(C:\New)"), QStringList{"other.txt"});
    EXPECT_EQ(world.env.messages.shown, QStringList{u8("読み込まれているリストが変わったため、処理を中止しました。")});
    expectEnded();
}

// Deleting "all files" deletes the list's own files, not those of the target folder
// the window shows: the question says how many and where they are.
TEST_F(FileOptionTest, TheDeleteQuestionNamesTheListsFilesAndTheirFolders)
{
    world.put(R"(C:\Dst\kept.txt)", "kept");
    world.put(R"(C:\Pics\cat.jpg)", "cat");
    world.setRows({test::ShowingWorld::entry(R"(C:\Src\one.txt)"), test::ShowingWorld::entry(R"(C:\Src\two.txt)"),
                   test::ShowingWorld::entry(R"(C:\Pics\cat.jpg)")});
    // A No answer first: the question is recorded, but nothing is deleted.
    choose(window->OptionAll, window->OptionDeleate, false);
    world.env.messages.answers = {false};
    window->CommandDo_Click();
    EXPECT_EQ(world.env.messages.questions,
              QStringList{u8("すべてのファイルを消去します\r\n消去するファイル: 3 個 (場所: C:\\Src、C:\\Pics)")});
    EXPECT_TRUE(world.env.exists(u8(R"(C:\Pics\cat.jpg)")));

    QString caption;
    world.env.messages.answers = {true};
    // The first pump after Yes catches the caption while the run is going.
    world.env.clock.atPump[world.env.clock.pumps + 1] = [&] { caption = window->windowTitle(); };
    window->CommandDo_Click();
    // The caption of the run keeps the question's first line.
    EXPECT_EQ(caption, u8("すべてのファイルを消去します"));
    EXPECT_EQ(namesIn(R"(C:\Src)"), QStringList{"three.txt"});
    EXPECT_FALSE(world.env.exists(u8(R"(C:\Pics\cat.jpg)")));
    // Files in the target folder are left alone.
    EXPECT_EQ(namesIn(R"(C:\Dst)"), QStringList{"kept.txt"});
}

TEST_F(FileOptionTest, CancelEndsTheRunAndLeavesEarlierRowsDone)
{
    choose(window->OptionAll, window->OptionJustCopy, true);
    world.env.messages.answers = {true};
    // OK copies row 1, and Cancel at row 2 ends the run.
    script({[](FormFileOption& w) { w.CommandOK_Click(); }, [](FormFileOption& w) { w.CommandCancel_Click(); }});
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"), QStringList{"one.txt"});
    // At least one beep is made; the exact count is not checked.
    EXPECT_GE(world.env.beeper.beeps, 1);
    expectEnded();
    EXPECT_EQ(backColor(window->CommandDo), kButtonFace);
}

TEST_F(FileOptionTest, ClosingTheWindowWhileARowWaitsEndsTheRun)
{
    choose(window->OptionAll, window->OptionDeleate, true);
    world.env.messages.answers = {true};
    // CommandEnd at the first waiting row ends the run before anything is deleted.
    script({[](FormFileOption& w) { w.CommandEnd_Click(); }});
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"one.txt", "three.txt", "two.txt"}));
    EXPECT_FALSE(window->running());
}

TEST_F(FileOptionTest, OkWithStraightThroughChosenRunsTheRestWithoutStopping)
{
    choose(window->OptionAll, window->OptionAutoRename, true);
    window->TextFileName->setText(u8("pic"));
    world.env.messages.answers = {true};
    int waits = 0;
    script({[&](FormFileOption& w) {
        ++waits;
        // Before "R" was ever pressed a confirmed row takes 000.
        EXPECT_EQ(w.TextNew->text(), u8(R"(C:\Dst\pic000.txt)"));
        // Switching to OptionDoAll before OK lets rows 2 and 3 run without waiting, so the step
        // runs only once.
        w.OptionDoAll->setChecked(true);
        w.CommandOK_Click();
    }});
    window->CommandDo_Click();
    EXPECT_EQ(waits, 1);
    // Numbers run 000, 001, 002, padded to three digits, and keep the source extension .txt.
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"pic000.txt", "pic001.txt", "pic002.txt"}));
}

TEST_F(FileOptionTest, RWhileASerialRowWaitsRenumbersFromThatRowOn)
{
    choose(window->OptionAll, window->OptionAutoRename, true);
    window->TextFileName->setText(u8("pic"));
    world.env.messages.answers = {true};
    script({[](FormFileOption& w) {
                // R stores 10 and previews the waiting row as pic010; the later rows continue with
                // 011 and 012.
                w.TextNom->setText(u8("10"));
                w.CommandReset_Click();
                EXPECT_EQ(w.TextNew->text(), u8(R"(C:\Dst\pic010.txt)"));
                w.CommandOK_Click();
            },
            [](FormFileOption& w) { w.CommandOK_Click(); }, [](FormFileOption& w) { w.CommandOK_Click(); }});
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"pic010.txt", "pic011.txt", "pic012.txt"}));
}

TEST_F(FileOptionTest, StraightThroughSerialRunNumbersFromTheNumberBox)
{
    choose(window->OptionAll, window->OptionAutoRename, false);
    window->TextFileName->setText(u8("pic"));
    // With no confirmation, numbering starts from the number box (8), giving 008 to 010, and the
    // question states the prefix and the start.
    window->TextNom->setText(u8("8"));
    window->CheckChangeChara->setChecked(true);
    world.env.messages.answers = {true};
    window->CommandDo_Click();
    EXPECT_EQ(world.env.messages.questions,
              QStringList{u8("すべてのファイルを　pic に 8 から始まる連続番号を付けて、全ファイルをコピーします")});
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"pic008.txt", "pic009.txt", "pic010.txt"}));
    expectEnded();
}

TEST_F(FileOptionTest, ACopyRunFirstRemovesTheTemporariesOfAKilledRun)
{
    // The two names ending in .vttmp- and six characters are removed before copying;
    // notes.vttmp-1, with a shorter suffix, stays, as does keep.txt.
    world.put(R"(C:\Dst\one.txt.vttmp-Ab12Cd)", "torn copy");
    world.put(R"(C:\Dst\big.mov.vttmp-000000)", "torn copy");
    world.put(R"(C:\Dst\notes.vttmp-1)", "the user's");
    world.put(R"(C:\Dst\keep.txt)", "the user's");
    choose(window->OptionAll, window->OptionJustCopy, false);
    world.env.messages.answers = {true};
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"),
              (QStringList{"keep.txt", "notes.vttmp-1", "one.txt", "three.txt", "two.txt"}));
    expectEnded();
}

// A run without questions lists the target folder at most every 40 ms of the run
// and once at its end; a confirmed row lists it as soon as it is answered.
TEST_F(FileOptionTest, TargetListsFollowAStraightRunPacedAndEveryAnsweredRow)
{
    // Each case sets confirmation, how far the clock moves per pump, and the File1 counts expected
    // at the three rows' own pumps.
    struct Case {
        const char* what;
        bool confirm;
        std::int64_t msPerPump;
        QList<int> listedAtPumps; // the file list's rows at each row's pump
    };
    // At 25 ms, rows 1 and 2 fall within the first 40 ms, so both see 0, and row 3 at 50 ms sees
    // 2. At 50 ms each row sees the copies before it. With the clock still, nothing is listed
    // until the end.
    for (const Case& c : {Case{"clock standing still", false, 0, {0, 0, 0}},
                          Case{"25 ms a row", false, 25, {0, 0, 2}},
                          Case{"50 ms a row", false, 50, {0, 1, 2}},
                          Case{"confirmed, clock standing still", true, 0, {0, 1, 2}}}) {
        SCOPED_TRACE(c.what);
        // C:\Dst is emptied and File1 pointed at it before each case.
        QDir(world.env.host(u8(R"(C:\Dst)"))).removeRecursively();
        QDir().mkpath(world.env.host(u8(R"(C:\Dst)")));
        window->File1->setPath(u8(R"(C:\Dst)"));
        choose(window->OptionAll, window->OptionJustCopy, c.confirm);
        world.env.messages.answers = {true};
        QList<int> listed;
        auto seen = std::make_shared<QList<int>>();
        for (int i = 1; i <= 5000; ++i)
            world.env.clock.atPump[world.env.clock.pumps + i] = [&, seen] {
                FormFileOption* w = forms().ifLoaded<FormFileOption>();
                if (!w || !w->running())
                    return;
                // A row's own pump comes first, before it is shown or waits.
                if (!w->waiting())
                    seen->append(static_cast<int>(w->File1->count()));
                else if (w->answer == FormFileOption::Answer::None)
                    w->CommandOK_Click();
                // Time moves only in pumps of a running window, so msPerPump alone paces the
                // listing.
                world.env.clock.now += c.msPerPump;
            };
        window->CommandDo_Click();
        // Leftover callbacks are cleared so they cannot fire in the next case.
        world.env.clock.atPump.clear();
        // The pumps of a confirmed row's wait also count; the rows' own come first
        // in each row and are the ones looked at.
        for (int n : *seen)
            if (listed.isEmpty() || n != listed.last() || !c.confirm)
                listed.append(n);
        EXPECT_EQ(listed.mid(0, 3), c.listedAtPumps);
        // The final listing shows all three copies.
        EXPECT_EQ(window->File1->names(), (QStringList{"one.txt", "three.txt", "two.txt"}));
        // The boxes end on the last row, as they would had every row been shown.
        EXPECT_EQ(window->TextOriginal->text(), u8(R"(C:\Src\three.txt)"));
        EXPECT_EQ(window->TextNew->text(), u8(R"(C:\Dst\three.txt)"));
        expectEnded();
    }
}

TEST_F(FileOptionTest, CopiesOntoTheirOwnSourcesAreRefusedAndCounted)
{
    choose(window->OptionAll, window->OptionJustCopy, false);
    // c:\src differs from C:\Src only in case, so every copy would land on its own source. All
    // three are refused, the failure message counts 3, and the sources are unchanged.
    window->TextDirectry->setText(u8(R"(c:\src)"));
    world.env.messages.answers = {true};
    window->CommandDo_Click();
    EXPECT_EQ(world.env.messages.shown, QStringList{batchFailureMessage(3)});
    EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"one.txt", "three.txt", "two.txt"}));
    EXPECT_EQ(world.env.readBytes(u8(R"(C:\Src\two.txt)")), QByteArray(R"(text of C:\Src\two.txt)"));
    expectEnded();
}

TEST_F(FileOptionTest, BadInputIsRefusedWithAMessageBeforeTheQuestion)
{
    struct Row {
        const char* name;
        // Pointer to member, so each row can pick its operation button on the fixture's window.
        QRadioButton* FormFileOption::*operation;
        const char* prefix;
        const char* start;
        const char* target;
    };
    // Rows: a start that is not a number, a start of 1000000000, a prefix holding a path, and a
    // missing target folder. Each gets one message before the question and leaves the window idle.
    for (const Row& r : std::vector<Row>{{"start no number", &FormFileOption::OptionAutoRename, "p", "abc", R"(C:\Dst)"},
                                         {"start too big", &FormFileOption::OptionAutoRename, "p", "1000000000", R"(C:\Dst)"},
                                         {"prefix a path", &FormFileOption::OptionAutoRename, R"(..\p)", "1", R"(C:\Dst)"},
                                         {"missing target", &FormFileOption::OptionJustCopy, "", "1", R"(C:\Nowhere)"}}) {
        world.env.messages.shown.clear();
        choose(window->OptionAll, window->*r.operation, false);
        window->TextFileName->setText(u8(r.prefix));
        window->TextNom->setText(u8(r.start));
        window->TextDirectry->setText(u8(r.target));
        window->CommandDo_Click();
        EXPECT_EQ(world.env.messages.shown.size(), 1) << r.name;
        EXPECT_TRUE(world.env.messages.questions.isEmpty()) << r.name;
        EXPECT_TRUE(namesIn(R"(C:\Dst)").isEmpty()) << r.name;
        expectIdle();
    }
}

TEST_F(FileOptionTest, NoToTheQuestionDoesNothingAndReturnsToIdle)
{
    choose(window->OptionAll, window->OptionDeleate, false);
    window->CommandDo_Click();
    EXPECT_EQ(namesIn(R"(C:\Src)").size(), 3);
    // Declining leaves the Do button at 0xC0C0C0 rather than kButtonFace.
    EXPECT_EQ(backColor(window->CommandDo), 0xC0C0C0u);
    expectEnded();

    // A blank required box starts nothing and says nothing.
    choose(window->OptionAll, window->OptionJustCopy, false);
    // A blank target box asks no new question (the count stays at the earlier 1) and shows no
    // message.
    window->TextDirectry->setText(QStringLiteral("  "));
    window->CommandDo_Click();
    EXPECT_EQ(world.env.messages.questions.size(), 1);
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

TEST_F(FileOptionTest, RStoresTheStartAndPreviewsTheNextName)
{
    window->TextFileName->setText(u8("pic"));
    window->TextNom->setText(u8("5"));
    window->TextOriginal->setText(u8(R"(C:\a\photo.jpg)"));
    // R pads the start to 005, stores 5 in the shared state, and previews the name in C:\Dst with
    // the original's extension .jpg.
    window->CommandReset_Click();
    EXPECT_EQ(window->TextNom->text(), u8("005"));
    EXPECT_EQ(window->TextNew->text(), u8(R"(C:\Dst\pic005.jpg)"));
    EXPECT_EQ(fileOptionState().serial.storedStart, 5);

    window->TextNom->setText(u8("x"));
    // An invalid start shows the refusal and keeps the stored 5.
    window->CommandReset_Click();
    EXPECT_EQ(world.env.messages.shown, QStringList{serialStartRefusal()});
    EXPECT_EQ(fileOptionState().serial.storedStart, 5);
}

TEST_F(FileOptionTest, MakingAFolderByNameMakesItInTheListedFolder)
{
    QDir().mkpath(world.env.host(u8(R"(C:\Work)")));
    window->Dir1->setPath(u8(R"(C:\Work)"));
    // Choosing a folder in Dir1 writes its path into TextDirectry.
    EXPECT_EQ(window->TextDirectry->text(), u8(R"(C:\Work)"));
    // A bare name is made inside the listed folder C:\Work after a question, and the box then
    // shows the full path.
    window->TextDirectry->setText(u8("new"));
    world.env.messages.answers = {true};
    window->CommandMakeDirectry_Click();
    EXPECT_EQ(world.env.messages.questions, QStringList{u8(R"(C:\Work\new のディレクトリーを作成します。継続しますか？)")});
    EXPECT_TRUE(QFileInfo(world.env.host(u8(R"(C:\Work\new)"))).isDir());
    EXPECT_EQ(window->TextDirectry->text(), u8(R"(C:\Work\new)"));

    // .. is refused with a message and no question.
    window->TextDirectry->setText(u8(".."));
    window->CommandMakeDirectry_Click();
    EXPECT_EQ(world.env.messages.questions.size(), 1);
    EXPECT_EQ(world.env.messages.shown.size(), 1);
}

// The drive root chosen in the folder list puts "C:" into the box; "新Dir作成" then
// asks for a name instead of making "C:\C:", and a name typed next goes into the root.
TEST_F(FileOptionTest, MakingAFolderAfterChoosingTheDriveRootAsksForAName)
{
    QDir().mkpath(world.env.host(u8(R"(C:\Work)")));
    window->Dir1->setPath(u8(R"(C:\Work)"));
    const QList<QListWidgetItem*> root = window->Dir1->findItems(u8(R"(C:\)"), Qt::MatchExactly);
    ASSERT_EQ(root.size(), 1);
    // Activating the root item writes the drive alone, C:, into the box.
    emit window->Dir1->itemActivated(root.first());
    EXPECT_EQ(window->TextDirectry->text(), u8("C:"));

    window->CommandMakeDirectry_Click();
    EXPECT_EQ(window->TextDirectry->text(), u8("C:"));
    EXPECT_TRUE(world.env.messages.questions.isEmpty());
    EXPECT_EQ(world.env.messages.shown,
              QStringList{u8(R"(C:\ はドライブです。作成するディレクトリーの名前を入力してください。)")});

    window->TextDirectry->setText(u8("new"));
    world.env.messages.answers = {true};
    window->CommandMakeDirectry_Click();
    EXPECT_EQ(world.env.messages.questions, QStringList{u8(R"(C:\new のディレクトリーを作成します。継続しますか？)")});
    EXPECT_TRUE(QFileInfo(world.env.host(u8(R"(C:\new)"))).isDir());
}

TEST_F(FileOptionTest, FolderDeleteNamesItsFilesAndRefusesRoots)
{
    // A drive alone is refused with a message and no question.
    window->TextDirectry->setText(u8("C:"));
    window->CommandDelDir_Click();
    EXPECT_EQ(world.env.messages.shown.size(), 1);
    EXPECT_TRUE(world.env.messages.questions.isEmpty());

    world.put(R"(C:\Dst\Sub\a.txt)", "a");
    world.put(R"(C:\Dst\Sub\b.txt)", "b");
    window->Dir1->setPath(u8(R"(C:\Dst\Sub)"));
    world.env.messages.answers = {true};
    window->CommandDelDir_Click();
    // The question counts the folder's two files; after the delete, both the box and the list move
    // to the parent, C:\Dst.
    EXPECT_EQ(world.env.messages.questions,
              QStringList{u8(R"(C:\Dst\Sub のディレクトリーを消去します。中のファイル 2 個も消去されます。継続しますか？)")});
    EXPECT_FALSE(QFileInfo::exists(world.env.host(u8(R"(C:\Dst\Sub)"))));
    EXPECT_EQ(window->TextDirectry->text(), u8(R"(C:\Dst)"));
    EXPECT_EQ(window->Dir1->path(), u8(R"(C:\Dst)"));
}

TEST_F(FileOptionTest, TheFileListMenuDeletesAndRenamesTheChosenFile)
{
    world.put(R"(C:\Dst\keep.txt)", "keep");
    world.put(R"(C:\Dst\old.txt)", "old");
    world.put(R"(C:\Dst\gone.txt)", "gone");
    window->Dir1->setPath(u8(R"(C:\Dst)"));
    FormRClick6& menu = forms().get<FormRClick6>();
    // Local helper that shadows the fixture's choose and selects one file in File1 by its exact
    // name; its ASSERT returns only from the lambda.
    auto choose = [this](const char* name) {
        const auto found = window->File1->findItems(u8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window->File1->setCurrentItem(found.first());
    };

    // Nothing chosen: nothing happens.
    window->File1->setCurrentItem(nullptr);
    menu.CommandDeleat_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)").size(), 3);

    choose("old.txt");
    // One input per rename: keep.txt already exists and ..\Src\x.txt leaves the folder, so both
    // are refused with messages and keep.txt is untouched; new.txt then succeeds.
    world.env.messages.inputs = {u8("keep.txt"), u8(R"(..\Src\x.txt)"), u8("new.txt")};
    menu.CommandRename_Click();
    menu.CommandRename_Click();
    EXPECT_EQ(world.env.messages.shown.size(), 2);
    EXPECT_EQ(world.env.readBytes(u8(R"(C:\Dst\keep.txt)")), QByteArray("keep"));
    menu.CommandRename_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"gone.txt", "keep.txt", "new.txt"}));

    choose("gone.txt");
    menu.CommandDeleat_Click();
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"keep.txt", "new.txt"}));
    // After a delete the button is 0xFFC0C0, and the menu stays loaded.
    EXPECT_EQ(backColor(menu.CommandDeleat), 0xFFC0C0u);
    EXPECT_NE(forms().ifLoaded<FormRClick6>(), nullptr);
}

TEST_F(FileOptionTest, CompactModeShowsOnlyTheRunPanelAndComesBack)
{
    window->show();
    window->move(40, 50);
    // The full height is taken while the window is shown and before compacting.
    const int fullHeight = window->height();
    window->CommandToSmall_Click();
    EXPECT_FALSE(window->FrameCopyTo->isVisible());
    EXPECT_EQ(window->height(), window->FrameDo->height());
    EXPECT_TRUE(window->CommandToBig->isEnabled());
    EXPECT_FALSE(window->CommandToSmall->isEnabled());
    // The window is moved while compact, yet returning to full size restores both the height and
    // the earlier position (40, 50).
    window->move(300, 300);
    window->CommandToBig_Click();
    EXPECT_TRUE(window->FrameCopyTo->isVisible());
    EXPECT_EQ(window->height(), fullHeight);
    EXPECT_EQ(window->pos(), QPoint(40, 50));
    EXPECT_FALSE(window->CommandToBig->isEnabled());
}

} // namespace
} // namespace vt
