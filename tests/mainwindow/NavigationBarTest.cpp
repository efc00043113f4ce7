// The navigation bar of the full display: its slider in step with the entry
// slider, its title, its buttons, and how it hides instead of unloading.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include "core/ListModel.h"
#include "corewindows/FormMessage.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "engine/FormOption.h"
#include "engine/MediaPlayers.h"
#include "engine/Navigation.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "engine/WebView.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormMainLayout.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "platform/Controls.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

// A list of text entries C:\Pages\1.txt ... C:\Pages\30.txt.
class NavigationBarTest : public ::testing::Test {
protected:
    NavigationBarTest()
    {
        // The resize hook is swapped for one that does nothing, so showing and resizing the window
        // in these tests runs no extra re-show. The destructor puts the saved hook back so that
        // later tests see it unchanged.
        savedHook_ = reShowAfterResizeHook();
        reShowAfterResizeHook() = [](FormMain&) {};
        // Page n is the file C:\Pages\n.txt. The later checks that read FileData[n] and the file
        // name box rely on page n being list entry n, for example entry 12 showing
        // C:\Pages\12.txt.
        std::vector<ListEntry> rows;
        for (int i = 1; i <= 30; ++i) {
            const QByteArray path = "C:\\Pages\\" + QByteArray::number(i) + ".txt";
            world.put(path.constData(), "page");
            rows.push_back(test::ShowingWorld::entry(path.constData()));
        }
        world.setRows(rows);
        // The total box reads 30, which becomes the denominator of the bar's title, as in
        // "(7/30)".
        ui(main).TextTotal->setText(QStringLiteral("30"));
    }
    ~NavigationBarTest() override { reShowAfterResizeHook() = savedHook_; }

    // The main window shows entry `index` and switches to the full display.
    FormRightLeftNorm& fullDisplayAt(int index)
    {
        // The window is shown at a fixed size and events are processed so that the show and the
        // geometry take effect before the entry is taken and the display is switched.
        main.show();
        main.setGeometry(100, 50, 1000, 700);
        QCoreApplication::processEvents();
        listModel().setCurrentIndex(index);
        TakeMainAction(listModel().currentIndex());
        main.CommandFull_Click();
        // The log is emptied here, so each test's log checks see only the calls made by the step
        // under test.
        world.takeLog();
        return forms().get<FormRightLeftNorm>();
    }

    // Five places must agree after every step: the list index, the counter text, the main window's
    // entry slider, the bar's slider and the bar's title. For example, index 7 expects "7" in the
    // counter, value 7 on both sliders and the title メインビュウワ(7/30). `where` names the failing
    // step.
    void expectAt(const FormRightLeftNorm& bar, int index, const char* where)
    {
        EXPECT_EQ(listModel().currentIndex(), index) << where;
        EXPECT_EQ(ui(main).TextCount->text(), QString::number(index)) << where;
        EXPECT_EQ(ui(main).HScrollPicNom->value(), index) << where;
        EXPECT_EQ(bar.HScroll1->value(), index) << where;
        EXPECT_EQ(bar.windowTitle(), u8("メインビュウワ(") + QString::number(index) + u8("/30)")) << where;
    }

    test::ShowingWorld world;
    // The scoped fake media players and web browser last as long as the fixture. They are declared
    // after world, so they are destroyed before it.
    ScopedFakeMediaPlayers players_;
    ScopedFakeWebBrowser web_;
    // This reference is bound from world during member initialisation, so world must stay declared
    // above it.
    FormMain& main = *world.main;

private:
    std::function<void(FormMain&)> savedHook_;
};

TEST_F(NavigationBarTest, FullDisplayCopiesTheEntrySlider)
{
    // The page step is changed before the switch, so a bar page step of 3 shows that the bar
    // copied it rather than keeping its own.
    ui(main).HScrollPicNom->setPageStep(3);
    FormRightLeftNorm& bar = fullDisplayAt(5);
    EXPECT_EQ(bar.HScroll1->minimum(), ui(main).HScrollPicNom->minimum());
    EXPECT_EQ(bar.HScroll1->maximum(), 30);
    EXPECT_EQ(bar.HScroll1->singleStep(), 1);
    EXPECT_EQ(bar.HScroll1->pageStep(), 3);
    expectAt(bar, 5, "after the switch");
}

TEST_F(NavigationBarTest, SlidersKeepInStepWhereverTheStepComesFrom)
{
    FormRightLeftNorm& bar = fullDisplayAt(6);

    // The bar's next button moves from 6 to 7. The log shows the item editor panels hidden first
    // and then the text entry shown.
    bar.CommandRight->click();
    expectAt(bar, 7, "the bar's next button");
    EXPECT_EQ(world.takeLog(), (QStringList{u8("hideItemEditorPanels"), u8("ShowText")}));

    // Setting the bar's slider directly is also a step: the file name box follows to page 12.
    bar.HScroll1->setValue(12);
    expectAt(bar, 12, "the bar's slider");
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Pages\12.txt)"));

    bar.CommandLeft->click();
    expectAt(bar, 11, "the bar's previous button");

    // Steps taken from the main window's own controls must move the bar as well.
    ui(main).CommandRight->click();
    expectAt(bar, 12, "the main window's next button");

    ui(main).HScrollPicNom->setValue(20);
    expectAt(bar, 20, "the entry slider");

    // The "Do" lamp shows the current entry again.
    world.takeLog();
    // The Do lamp shows the entry again without moving the index: the log holds one ShowText and
    // all five places still read 20.
    bar.LabelDo_Click();
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
    expectAt(bar, 20, "the Do lamp");
}

// Stepping writes the counter before the bar was ever shown: the bar is loaded,
// hidden, and follows.
TEST_F(NavigationBarTest, CounterLoadsTheBarHiddenAndItsTitleFollows)
{
    // The window is never shown here, so the bar is not loaded before the step. The free
    // CommandRight_Click moves from 6 to 7.
    listModel().setCurrentIndex(6);
    ui(main).TextFileName->setText(u8(R"(C:\Pages\6.txt)"));
    CommandRight_Click();
    FormRightLeftNorm* bar = forms().ifLoaded<FormRightLeftNorm>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    expectAt(*bar, 7, "stepped to 7 of 30");
}

// A list longer than the one the bar's range was copied from is still reached.
TEST_F(NavigationBarTest, LongerListOpenedInTheFullDisplayIsReachedFromTheBar)
{
    // The bar's range was copied from a 30-entry list. Entries 31 to 40 repeat entry 30, and
    // taking entry 35 must widen the bar's maximum to 40 and retitle it 35/40.
    FormRightLeftNorm& bar = fullDisplayAt(2);
    std::vector<ListEntry> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back(listModel().FileData[static_cast<std::size_t>(i <= 30 ? i : 30)]);
    world.setRows(rows);
    ui(main).TextTotal->setText(QStringLiteral("40"));
    listModel().setCurrentIndex(35);
    TakeMainAction(listModel().currentIndex());
    EXPECT_EQ(bar.HScroll1->value(), 35);
    EXPECT_EQ(bar.HScroll1->maximum(), 40);
    EXPECT_EQ(bar.windowTitle(), u8("メインビュウワ(35/40)"));
}

TEST_F(NavigationBarTest, UnloadingAShownBarOnlyHidesIt)
{
    FormRightLeftNorm& bar = fullDisplayAt(3);
    ASSERT_TRUE(bar.isVisible());

    // A shown bar refuses the unload (false) and is only hidden, so it stays in the registry.
    EXPECT_FALSE(forms().unload<FormRightLeftNorm>());
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormRightLeftNorm")));
    EXPECT_FALSE(bar.isVisible());

    // The next fill layout brings the closed bar back, minimised.
    handlers(main).Form_Resize();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.windowState().testFlag(Qt::WindowMinimized));

    // The close button of its title bar is an unload as well; a hidden bar unloads.
    bar.close();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(forms().unload<FormRightLeftNorm>());
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormRightLeftNorm")));
}

TEST_F(NavigationBarTest, NormalDisplayButtonReturnsAndHidesTheBar)
{
    FormRightLeftNorm& bar = fullDisplayAt(3);
    // The normal-size button unhides Frame1, hides the bar and logs only FORMNORMALSIZE.
    bar.CommandToNormalSize->click();
    EXPECT_FALSE(ui(main).Frame1->isHidden());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(world.takeLog(), QStringList{u8("FORMNORMALSIZE")});
}

// webShown is the state set before pressing; calls is the exact log expected from pressing back
// and then forward.
struct BrowseCase {
    const char* name;
    bool webShown;
    QStringList calls;
};

// Printing the name lets gtest report the case readably.
void PrintTo(const BrowseCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrowseTable : public NavigationBarTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTable, BackAndForwardOnlyWhileAWebPageIsShown)
{
    FormRightLeftNorm& bar = fullDisplayAt(4);
    setWebShown(GetParam().webShown);
    // Both buttons are pressed in every case. Only with a web page do they log webBrowserBack and
    // webBrowserForward, and either way the entry stays at 4.
    bar.CommandIELeft->click();
    bar.CommandIERight->click();
    EXPECT_EQ(world.takeLog(), GetParam().calls);
    expectAt(bar, 4, "browsing");
}

// The name field becomes the test's suffix, so the cases run as WebPage and NoWebPage.
INSTANTIATE_TEST_SUITE_P(NavigationBar, BrowseTable,
                         ::testing::Values(BrowseCase{"WebPage", true, {"webBrowserBack", "webBrowserForward"}},
                                           BrowseCase{"NoWebPage", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationBarTest, EndButtonEndsWithoutSavingAnything)
{
    FormRightLeftNorm& bar = fullDisplayAt(4);
    // FormComment is loaded and FullLeft is changed, so a save or an unload on the way out would
    // show up: as a settings file at DirecDataPath, or as a window leaving the registry.
    forms().get<FormComment>();
    DirecData().FullLeft = 1234;

    bar.CommandEnd->click();

    EXPECT_TRUE(world.env.programEnd.ended);
    EXPECT_EQ(world.env.programEnd.exitCode, 0);
    EXPECT_FALSE(world.env.exists(DirecDataPath()));
    // No window is unloaded on the way out.
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormComment")));
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormMain")));
}

struct HintCase {
    const char* name;
    // The control is fetched through a function of the bar because its widgets exist only once
    // fullDisplayAt has loaded it. The captureless lambdas in the table convert to this pointer
    // type.
    QWidget* (*control)(const FormRightLeftNorm&);
    const char* text;
    // For example, the Do case expects the balloon 1530 twips right of the bar's left edge, at the
    // bar's top.
    int leftInBar;  // twips right of the bar's left
};

void PrintTo(const HintCase& c, std::ostream* os)
{
    *os << c.name;
}

class HintTable : public NavigationBarTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTable, MouseMoveShowsTheHintAtTheBar)
{
    const HintCase& c = GetParam();
    FormRightLeftNorm& bar = fullDisplayAt(4);
    QWidget* control = c.control(bar);
    // A button-less move at (2, 2) inside the control, with its global point mapped from there.
    // sendEvent delivers it at once, so the balloon can be checked straight after.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);

    FormMessage* balloon = forms().ifLoaded<FormMessage>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->LabelMessage1->text(), u8(c.text));
    // The expected position goes through twips the same way: the bar's frame origin is turned into
    // twips, the case offset is added, and the sum is turned back into pixels.
    const QPoint barTwips(pixelsToTwips(bar.frameGeometry().x()), pixelsToTwips(bar.frameGeometry().y()));
    EXPECT_EQ(balloon->pos(), QPoint(twipsToPixels(barTwips.x() + c.leftInBar), twipsToPixels(barTwips.y())));
}

INSTANTIATE_TEST_SUITE_P(
    NavigationBar, HintTable,
    ::testing::Values(HintCase{"End", [](const FormRightLeftNorm& b) -> QWidget* { return b.CommandEnd; }, "Close", 0},
                      HintCase{"Do", [](const FormRightLeftNorm& b) -> QWidget* { return b.LabelDo; }, " Do", 1530}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a click on the picture ---------------------------------------------------------------

struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    bool stopsPaging;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureClickTable : public NavigationBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PictureClickTable, LeftOrMiddleClickStopsAutomaticPaging)
{
    const ClickCase& c = GetParam();
    main.show();
    FormOption& paging = forms().get<FormOption>();
    // Paging is marked running and the option button is painted green, so a stop shows as both
    // flags flipping and the button turning grey.
    setAutoPagingRunning(true);
    setBackColor(ui(main).CommandOption, kGreen);

    handlers(main).Picture3_MouseUp(c.button, 5, 5);

    // The left and middle buttons stop paging, set StopPaging, grey the button and show the paging
    // window owned by the main window. The right button changes none of these.
    EXPECT_EQ(playState().AutoPagingRunning, c.stopsPaging ? False : True);
    EXPECT_EQ(paging.StopPaging, c.stopsPaging ? True : False);
    EXPECT_EQ(backColor(ui(main).CommandOption), c.stopsPaging ? kGrey : kGreen);
    EXPECT_EQ(paging.isVisible(), c.stopsPaging);
    if (c.stopsPaging) {
        // transientParent is read through the native window handle, which is asserted first
        // because it may be null.
        ASSERT_NE(paging.windowHandle(), nullptr);
        EXPECT_EQ(paging.windowHandle()->transientParent(), main.windowHandle());
    }
    // The window is not maximised: the bar stays away.
    FormRightLeftNorm* bar = forms().ifLoaded<FormRightLeftNorm>();
    EXPECT_TRUE(bar == nullptr || !bar->isVisible());
}

INSTANTIATE_TEST_SUITE_P(NavigationBar, PictureClickTable,
                         ::testing::Values(ClickCase{"Left", Qt::LeftButton, true},
                                           ClickCase{"Middle", Qt::MiddleButton, true},
                                           ClickCase{"Right", Qt::RightButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationBarTest, ClickOnThePictureOfAMaximisedWindowShowsTheBar)
{
    main.showMaximized();
    // Events are processed so that the maximised state is in place before the click is handled.
    QCoreApplication::processEvents();
    handlers(main).Picture3_MouseUp(Qt::LeftButton, 5, 5);

    FormRightLeftNorm* bar = forms().ifLoaded<FormRightLeftNorm>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_NE(bar->windowHandle(), nullptr);
    EXPECT_EQ(bar->windowHandle()->transientParent(), main.windowHandle());
    // The bar is shown owned by the main window, with focus on its slider, and paging is not
    // running afterwards.
    EXPECT_EQ(bar->focusWidget(), bar->HScroll1);
    EXPECT_EQ(playState().AutoPagingRunning, False);
}

} // namespace
} // namespace vt
