// Opening lists from the main window (dialog and drop), the entry slider with the
// counters, and the picture scroll bars.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/MediaDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "engine/ShowEntry.h"
#include "fileselect/AccessLock.h"
#include "fileselect/DroppedPaths.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/ListOpening.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

class FormMainListTest : public ::testing::Test {
protected:
    FormMainListTest()
    {
        world.put(R"(C:\Album\red.png)", test::fixture(QStringLiteral("red-page.png")));
        world.put(R"(C:\Album\blue.bmp)", test::fixture(QStringLiteral("blue-page.bmp")));
        world.put(R"(C:\Album\notes.txt)", "notes\r\n");
        world.put(R"(C:\Lists\album.lst)", test::fixture(QStringLiteral("album-three-entries.lst")));
        ui(main).CheckQuiCkWork->setChecked(true);
    }

    QString text(const char* virtualPath) const
    {
        return textcodec::decodeFile(world.env.readBytes(u8(virtualPath)));
    }

    test::ShowingWorld world;
    FormMain& main = *world.main;
    SharedState& s = shared();
};

TEST_F(FormMainListTest, DialogOpensTheChosenListAndRemembersItsFolder)
{
    world.env.dialogs.paths.push_back(u8(R"(C:\Lists\album.lst)"));
    handlers(main).CommandOpenFileList_Click();

    EXPECT_EQ(listModel().itemCount(), 3);
    EXPECT_EQ(ui(main).TextTotal->text(), QStringLiteral("3"));
    EXPECT_EQ(ui(main).HScrollPicNom->maximum(), 3);
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Album\red.png)"));
    EXPECT_EQ(accessDir(), u8(R"(C:\Lists)"));
    EXPECT_EQ(text(R"(C:\Vellumtroves\ForProgramRun_ZQX\AccessPass.dat)"), u8("C:\\Lists\r\n"));
    EXPECT_EQ(world.env.readBytes(u8(R"(C:\Vellumtroves\RunFile.Lst)")),
              test::fixture(QStringLiteral("album-three-entries.lst")));
    EXPECT_EQ(listOpening().ChosenListFile, u8(R"(C:\Lists\album.lst)"));
    EXPECT_EQ(currentListFile(), u8(R"(C:\Lists\album.lst)"));
}

// A web page shown last goes when another list is opened: the list text and its
// start button are not left under it.
TEST_F(FormMainListTest, OpeningAListHidesTheWebPageShownBefore)
{
    ScopedFakeWebBrowser web;
    world.put(R"(C:\Web\page.html)", "<html><body>page</body></html>");
    world.put(R"(C:\Lists\web.lst)", "C:\\Web\\page.html\r\n");
    OpenFileList(u8(R"(C:\Lists\web.lst)"));
    ASSERT_TRUE(ui(main).WebBrowser1->isVisibleTo(&main));

    ui(main).CheckQuiCkWork->setChecked(false);
    bool webDuringPreview = false;
    bool startDuringPreview = false;
    for (int pump = 1; pump <= 200; ++pump)
        world.env.clock.atPump[world.env.clock.pumps + pump] = [&] {
            if (!ui(main).CommandNoText->isVisibleTo(&main) || !ui(main).Text1->isVisibleTo(&main))
                return;
            startDuringPreview = true;
            webDuringPreview = webDuringPreview || ui(main).WebBrowser1->isVisibleTo(&main);
        };
    OpenFileList(u8(R"(C:\Lists\album.lst)"));
    EXPECT_FALSE(webDuringPreview);
    EXPECT_TRUE(startDuringPreview);
    EXPECT_FALSE(ui(main).WebBrowser1->isVisibleTo(&main));
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Album\red.png)"));
}

TEST_F(FormMainListTest, CancelOrAFileThatIsNoListChangesNothing)
{
    // The start-up loads the selection window, which records the folder it opens on.
    forms().get<FormSelectFile>();
    const QString passFile = u8(R"(C:\Vellumtroves\ForProgramRun_ZQX\AccessPass.dat)");
    const QByteArray pass = world.env.readBytes(passFile);
    for (const char* answer : {"", R"(C:\Album\notes.txt)"}) {
        world.env.dialogs.paths.push_back(u8(answer));
        handlers(main).CommandOpenFileList_Click();
        EXPECT_EQ(listModel().itemCount(), 0) << answer;
        EXPECT_EQ(world.env.readBytes(passFile), pass) << answer;
        EXPECT_FALSE(world.env.exists(u8(R"(C:\Vellumtroves\RunFile.Lst)"))) << answer;
    }
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

// Choosing RunFile.Lst itself: the copy onto itself must not empty it.
TEST_F(FormMainListTest, ChoosingRunFileItselfKeepsIt)
{
    const QByteArray list = test::fixture(QStringLiteral("album-three-entries.lst"));
    world.env.writeBytes(u8(R"(C:\Vellumtroves\RunFile.Lst)"), list);
    world.env.dialogs.paths.push_back(u8(R"(C:\Vellumtroves\RunFile.Lst)"));
    handlers(main).CommandOpenFileList_Click();
    EXPECT_EQ(world.env.readBytes(u8(R"(C:\Vellumtroves\RunFile.Lst)")), list);
    EXPECT_EQ(listModel().itemCount(), 3);
}

// RunFile.Lst that takes no copy (a folder stands in its place): the user is told,
// naming it, and the chosen list still opens.
TEST_F(FormMainListTest, AFailedCopyToRunFileIsToldAndTheListStillOpens)
{
    QDir().mkpath(world.env.host(u8(R"(C:\Vellumtroves\RunFile.Lst)")));
    world.env.dialogs.paths.push_back(u8(R"(C:\Lists\album.lst)"));
    handlers(main).CommandOpenFileList_Click();
    ASSERT_EQ(world.env.messages.shown.size(), 1);
    EXPECT_TRUE(world.env.messages.shown[0].contains(u8("複製できませんでした")));
    EXPECT_TRUE(world.env.messages.shown[0].contains(u8(R"(C:\Vellumtroves\RunFile.Lst)")));
    EXPECT_EQ(listModel().itemCount(), 3);
}

struct DropCase {
    const char* name;
    QStringList dropped; // virtual paths, handed in as host paths
    QStringList listed;
};

class DropTable : public FormMainListTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTable, DropBuildsTheTemporaryListWithoutOpeningIt)
{
    world.put(R"(C:\Album\Sub\deep.png)", test::fixture(QStringLiteral("red-page.png")));
    ui(main).CheckQuiCkWork->setChecked(false);
    QStringList hostPaths;
    for (const QString& p : GetParam().dropped)
        hostPaths << world.env.host(p);
    handlers(main).CommandOpenFileList_OLEDragDrop(hostPaths);

    EXPECT_EQ(splitLines(text(R"(C:\Vellumtroves\TempList.Lst)")), GetParam().listed);
    EXPECT_EQ(listModel().itemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTable,
    ::testing::Values(
        DropCase{"Files", {u8(R"(C:\Album\red.png)"), u8(R"(C:\Album\notes.txt)")},
                 {u8(R"(C:\Album\red.png)"), u8(R"(C:\Album\notes.txt)")}},
        // A folder's files are walked breadth first; an empty line ends its block.
        DropCase{"Folder", {u8(R"(C:\Album)")},
                 {u8(R"(C:\Album\blue.bmp)"), u8(R"(C:\Album\notes.txt)"), u8(R"(C:\Album\red.png)"),
                  u8(R"(C:\Album\Sub\deep.png)"), QString()}},
        DropCase{"List", {u8(R"(C:\Lists\album.lst)")},
                 {u8(R"(C:\Album\red.png)"), u8(R"(C:\Album\blue.bmp)"), u8(R"(C:\Album\notes.txt)")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormMainListTest, QuickDropOpensTheListInTheFullDisplay)
{
    handlers(main).CommandOpenFileList_OLEDragDrop({world.env.host(u8(R"(C:\Lists\album.lst)"))});
    EXPECT_EQ(listModel().itemCount(), 3);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Album\red.png)"));
    EXPECT_TRUE(world.takeLog().contains(QStringLiteral("CommandFull_Click")));
}

// The drag-over colour returns to grey one second after the last move, without
// the handler waiting.
TEST_F(FormMainListTest, DragOverColoursTheButtonForOneSecond)
{
    test::FakeClock& clock = world.env.clock;
    handlers(main).CommandOpenFileList_OLEDragOver();
    EXPECT_EQ(backColor(ui(main).CommandOpenFileList), kYellow);
    EXPECT_TRUE(ui(main).DragOverTimer->isActive());
    EXPECT_EQ(ui(main).DragOverTimer->interval(), 1000);
    // A move half a second later starts the second again.
    clock.advance(500);
    handlers(main).CommandOpenFileList_OLEDragOver();
    clock.advance(999);
    EXPECT_EQ(backColor(ui(main).CommandOpenFileList), kYellow);
    clock.advance(1);
    EXPECT_EQ(backColor(ui(main).CommandOpenFileList), kGrey);
    // It goes off once: the colour set afterwards stays.
    EXPECT_FALSE(ui(main).DragOverTimer->isActive());
    setBackColor(ui(main).CommandOpenFileList, kYellow);
    clock.advance(5000);
    EXPECT_EQ(backColor(ui(main).CommandOpenFileList), kYellow);
}

struct LargeChangeCase {
    int count;
    int largeChange;
};

class LargeChangeTable : public FormMainListTest, public ::testing::WithParamInterface<LargeChangeCase> {};

TEST_P(LargeChangeTable, StartButtonSetsTheSliderSteps)
{
    listModel().setItemCount(GetParam().count);
    handlers(main).CommandNoText_Click();
    EXPECT_EQ(ui(main).HScrollPicNom->pageStep(), GetParam().largeChange);
    EXPECT_EQ(ui(main).HScrollPicNom->singleStep(), 1);
    EXPECT_EQ(playState().ListLoaded, True);
}

INSTANTIATE_TEST_SUITE_P(Counts, LargeChangeTable,
                         ::testing::Values(LargeChangeCase{1, 1}, LargeChangeCase{10, 1}, LargeChangeCase{11, 1},
                                           LargeChangeCase{25, 2}, LargeChangeCase{100, 10}));

// The slider over the book of ShowingWorld: 1 red.png, 2 notes.txt, 3 broken.jpg,
// 4 gone.jpg (missing), 5 blue.bmp, 6 voice.wav.
class SliderTest : public FormMainListTest {
protected:
    SliderTest()
    {
        world.loadBook();
        ui(main).TextTotal->setText(QStringLiteral("6"));
        listModel().setCurrentIndex(1);
        TakeMainAction(listModel().currentIndex());
        ui(main).SkipSliderChange = False;
        world.takeLog();
    }
    // A move by the user.
    void slide(int value)
    {
        ui(main).SkipSliderChange = False;
        ui(main).HScrollPicNom->setValue(value);
    }
};

TEST_F(SliderTest, MovingOntoAPictureShowsIt)
{
    slide(5);
    EXPECT_EQ(listModel().currentIndex(), 5);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Book\blue.bmp)"));
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("5"));
    EXPECT_EQ(ui(main).Picture2->picture().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(main.windowTitle(), QString());
    EXPECT_EQ(ui(main).SkipSliderChange, False);
}

TEST_F(SliderTest, MovingOntoAMissingPictureSaysSo)
{
    slide(4);
    EXPECT_EQ(listModel().currentIndex(), 4);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("File Not Found"));
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Book\gone.jpg)"));
}

TEST_F(SliderTest, MovingOntoAnotherKindShowsNothingButFollows)
{
    slide(2);
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Book\notes.txt)"));
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("2"));
    EXPECT_FALSE(ui(main).Text1->isVisibleTo(&main));
    EXPECT_TRUE(world.takeLog().isEmpty());
}

// A folder whose name holds a picture word does not make its files pictures.
TEST_F(SliderTest, OnlyTheExtensionMakesAPicture)
{
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\red.png)"), test::ShowingWorld::entry(R"(C:\ICONS\gone.txt)")});
    ui(main).TextTotal->setText(QStringLiteral("2"));
    slide(2);
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_NE(main.windowTitle(), QStringLiteral("File Not Found"));
}

// The counter moves to the entry once the slider's handler has shown it: the file
// name (and a picture) first, then the counter; a drag of the thumb likewise.
TEST_F(SliderTest, TheCounterFollowsOnceTheEntryIsShown)
{
    struct Move {
        const char* how;
        int value;
        QStringList changes;
    };
    const Move moves[] = {
        {"onto a picture", 5, {u8(R"(name C:\Book\blue.bmp)"), u8("count 5")}},
        {"onto a missing picture", 4, {u8(R"(name C:\Book\gone.jpg)"), u8("count 4")}},
        {"onto a text", 2, {u8(R"(name C:\Book\notes.txt)"), u8("count 2")}},
    };
    for (const Move& move : moves) {
        test::CounterAndNameTrace trace(ui(main).TextCount, ui(main).TextFileName);
        slide(move.value);
        EXPECT_EQ(trace.changes, move.changes) << move.how;
    }

    ui(main).HScrollPicNom->setSliderPosition(3);
    test::CounterAndNameTrace trace(ui(main).TextCount, ui(main).TextFileName);
    handlers(main).HScrollPicNom_Scroll();
    EXPECT_EQ(trace.changes, (QStringList{u8(R"(name C:\Book\broken.jpg)"), u8("count 3")}));
}

TEST_F(SliderTest, AChangeFromCodeIsConsumedOnce)
{
    ui(main).SkipSliderChange = True;
    ui(main).HScrollPicNom->setValue(5);
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(ui(main).SkipSliderChange, False);
    slide(3);
    EXPECT_EQ(listModel().currentIndex(), 3);
}

TEST_F(SliderTest, CounterMovesTheSliderWithinItsRangeOnly)
{
    ui(main).TextCount->setText(QStringLiteral("5"));
    EXPECT_EQ(ui(main).HScrollPicNom->value(), 5);
    EXPECT_EQ(listModel().currentIndex(), 1); // the change it raises is consumed
    for (const char* outside : {"7", "0", "-3", "99999"}) {
        ui(main).TextCount->setText(u8(outside));
        EXPECT_EQ(ui(main).HScrollPicNom->value(), 5) << outside;
    }
    // A maximum beyond 16 bits leaves the slider as it was.
    ui(main).TextTotal->setText(QStringLiteral("40000"));
    EXPECT_EQ(ui(main).HScrollPicNom->maximum(), 6);
}

TEST_F(FormMainListTest, CountersShowEveryCountAListCanHoldWhole)
{
    main.show();
    for (QLineEdit* box : {ui(main).TextCount, ui(main).TextTotal}) {
        for (const QString& count : {QStringLiteral("1"), QStringLiteral("9999"), QStringLiteral("32000"),
                                     QString::number(kListRefusalCount - 1), QStringLiteral("88888")}) {
            box->setText(count);
            box->setCursorPosition(static_cast<int>(count.size()));
            // The box scrolls its text as it paints.
            box->grab();
            // With the cursor after the last digit, the first digit must still lie
            // inside the box: a box too narrow scrolls it out ("32000" reads "2000").
            const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int start = end - box->fontMetrics().horizontalAdvance(count);
            EXPECT_GE(start, box->contentsRect().left()) << box->objectName().toStdString() << " " << count.toStdString();
            EXPECT_LE(end, box->contentsRect().right()) << box->objectName().toStdString() << " " << count.toStdString();
        }
    }
}

TEST_F(SliderTest, DraggingTheThumbFollowsWithoutShowing)
{
    ui(main).HScrollPicNom->setSliderPosition(3);
    handlers(main).HScrollPicNom_Scroll();
    EXPECT_EQ(listModel().currentIndex(), 3);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Book\broken.jpg)"));
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("3"));
    EXPECT_TRUE(world.env.messages.shown.isEmpty()); // the broken picture was not decoded
    // Positions outside the list are passed over (the count changes without moving
    // the slider's range, as while a list is read).
    listModel().setRowsRead(2);
    ui(main).HScrollPicNom->setSliderPosition(4);
    handlers(main).HScrollPicNom_Scroll();
    EXPECT_EQ(listModel().currentIndex(), 3);
}

TEST_F(SliderTest, ScrollBarsPanThePictureWithinItsOverflow)
{
    showingState().OverWidth = 300; // 20 pixels
    ui(main).HScroll1->setRange(0, 100);
    ui(main).HScroll1->setValue(10);
    EXPECT_EQ(ui(main).Picture2->x(), -10);
    ui(main).HScroll1->setValue(100);
    EXPECT_EQ(ui(main).Picture2->x(), -20);
    ui(main).HScroll1->setValue(0);
    EXPECT_EQ(ui(main).Picture2->x(), 0);
}

} // namespace
} // namespace vt
