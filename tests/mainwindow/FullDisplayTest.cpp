// The full display and the return to the normal display: the rectangles each
// direction keeps and restores, the corrections that pull a stored rectangle back
// onto the screen, and where the navigation bar starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/SettingsRecord.h"
#include "engine/ShowingState.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormMainLayout.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "mainwindow/FullDisplay.h"
#include "platform/PictureBox.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

// FakeScreen: 1024 x 768 pixels.
const QSize kScreen(15360, 11520);
const QSize kNoBorder(0, 0);

QRect twips(const QRect& pixels)
{
    return QRect(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
                 pixelsToTwips(pixels.height()));
}

QRect normalRecord()
{
    const SettingsRecord& r = DirecData();
    return QRect(r.NormalLeft, r.NormalTop, r.NormalWidth, r.NormalHeight);
}

QRect fullRecord()
{
    const SettingsRecord& r = DirecData();
    return QRect(r.FullLeft, r.FullTop, r.FullWidth, r.FullHeight);
}

void setFullRecord(const QRect& r)
{
    SettingsRecord& d = DirecData();
    d.FullLeft = static_cast<std::int16_t>(r.x());
    d.FullTop = static_cast<std::int16_t>(r.y());
    d.FullWidth = static_cast<std::int16_t>(r.width());
    d.FullHeight = static_cast<std::int16_t>(r.height());
}

void setNormalRecord(const QRect& r)
{
    SettingsRecord& d = DirecData();
    d.NormalLeft = static_cast<std::int16_t>(r.x());
    d.NormalTop = static_cast<std::int16_t>(r.y());
    d.NormalWidth = static_cast<std::int16_t>(r.width());
    d.NormalHeight = static_cast<std::int16_t>(r.height());
}

class FullDisplayTest : public ::testing::Test {
protected:
    FullDisplayTest()
    {
        // Nothing is shown again after a layout; only the windows matter here.
        savedHook_ = reShowAfterResizeHook();
        reShowAfterResizeHook() = [](FormMain&) {};
        ui(main).TextFileName->setText(u8(R"(C:\Book\red.png)"));
    }
    ~FullDisplayTest() override { reShowAfterResizeHook() = savedHook_; }

    // Shows the main window with its outer rectangle at `outer` (pixels).
    void showMainAt(const QRect& outer)
    {
        main.show();
        QCoreApplication::processEvents();
        placeMain(outer);
    }

    // Moves the window by its outer rectangle, as the user does.
    void placeMain(const QRect& outer)
    {
        const QMargins border(main.geometry().left() - main.frameGeometry().left(),
                              main.geometry().top() - main.frameGeometry().top(),
                              main.frameGeometry().right() - main.geometry().right(),
                              main.frameGeometry().bottom() - main.geometry().bottom());
        main.setGeometry(outer - border);
        QCoreApplication::processEvents();
    }

    QRect mainTwips() const { return twips(main.frameGeometry()); }

    bool framesHidden() const
    {
        return ui(main).Frame1->isHidden() && ui(main).Frame2->isHidden() && ui(main).Frame3->isHidden();
    }

    FormRightLeftNorm* bar() const { return forms().ifLoaded<FormRightLeftNorm>(); }

    test::ShowingWorld world;
    FormMain& main = *world.main;

private:
    std::function<void(FormMain&)> savedHook_;
};

TEST_F(FullDisplayTest, FullDisplayAndBackKeepBothRectangles)
{
    showMainAt({100, 50, 1000, 700});
    setFullRecord({300, 150, 9000, 6000});

    ui(main).CommandFull->click();

    EXPECT_EQ(normalRecord(), QRect(1500, 750, 15000, 10500));
    EXPECT_TRUE(framesHidden());
    EXPECT_EQ(mainTwips(), QRect(300, 150, 9000, 6000));
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(showingState().FullModePending, True);
    EXPECT_EQ(showingState().ListOpenPending, False);
    // The fill layout gives the picture the whole window.
    EXPECT_EQ(ui(main).Picture1->geometry(), QRect(QPoint(0, 0), main.size()));

    // The user moves the window in the full display; that is the rectangle kept.
    placeMain({40, 20, 700, 500});
    showingState().ListOpenPending = True;
    main.FORMNORMALSIZE();

    EXPECT_EQ(fullRecord(), QRect(600, 300, 10500, 7500));
    EXPECT_EQ(normalRecord(), QRect(1500, 750, 15000, 10500));
    EXPECT_EQ(mainTwips(), QRect(1500, 750, 15000, 10500));
    EXPECT_FALSE(ui(main).Frame1->isHidden());
    EXPECT_FALSE(ui(main).Frame2->isHidden());
    EXPECT_FALSE(ui(main).Frame3->isHidden());
    // The shown bar only hides; the flags stay as the full display left them.
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(showingState().FullModePending, True);
    EXPECT_EQ(showingState().ListOpenPending, True);
    EXPECT_EQ(main.focusWidget(), ui(main).HScrollPicNom);

    // The next full display returns to the rectangle just kept.
    main.CommandFull_Click();
    EXPECT_EQ(mainTwips(), QRect(600, 300, 10500, 7500));
    EXPECT_TRUE(bar()->isVisible());
}

// Asking for the display that is already on must not overwrite the other display's
// rectangle with the current one.
TEST_F(FullDisplayTest, FullDisplayAgainKeepsTheNormalRectangle)
{
    showMainAt({100, 50, 1000, 700});
    setFullRecord({300, 150, 9000, 6000});
    main.CommandFull_Click();
    placeMain({40, 20, 700, 500});

    main.CommandFull_Click();

    EXPECT_EQ(normalRecord(), QRect(1500, 750, 15000, 10500));
    EXPECT_TRUE(framesHidden());
    EXPECT_TRUE(bar()->isVisible());
    main.FORMNORMALSIZE();
    EXPECT_EQ(mainTwips(), QRect(1500, 750, 15000, 10500));
}

TEST_F(FullDisplayTest, NormalDisplayAgainKeepsTheFullRectangle)
{
    showMainAt({100, 50, 1000, 700});
    setFullRecord({300, 150, 9000, 6000});
    setNormalRecord({1500, 750, 15000, 10500});
    placeMain({40, 20, 900, 650});

    main.FORMNORMALSIZE();

    EXPECT_EQ(fullRecord(), QRect(300, 150, 9000, 6000));
    EXPECT_EQ(mainTwips(), QRect(1500, 750, 15000, 10500));
    main.CommandFull_Click();
    EXPECT_EQ(mainTwips(), QRect(300, 150, 9000, 6000));
}

TEST_F(FullDisplayTest, NothingHappensWithoutAShownEntry)
{
    showMainAt({100, 50, 1000, 700});
    for (const char* shown : {"", R"(\Book\red.png)"}) {
        ui(main).TextFileName->setText(u8(shown));
        ui(main).CommandFull->click();
        EXPECT_FALSE(ui(main).Frame1->isHidden()) << shown;
        EXPECT_EQ(normalRecord(), QRect()) << shown;
        EXPECT_EQ(mainTwips(), QRect(1500, 750, 15000, 10500)) << shown;
        EXPECT_TRUE(bar() == nullptr || !bar()->isVisible()) << shown;
        EXPECT_EQ(showingState().FullModePending, False) << shown;
    }
}

// The engine's entry point records the call and switches the loaded window.
TEST_F(FullDisplayTest, EngineCallsSwitchTheLoadedWindow)
{
    showMainAt({100, 50, 1000, 700});
    vt::CommandFull_Click();
    EXPECT_TRUE(framesHidden());
    vt::FORMNORMALSIZE();
    EXPECT_FALSE(ui(main).Frame1->isHidden());
    EXPECT_EQ(world.takeLog(), (QStringList{u8("CommandFull_Click"), u8("FORMNORMALSIZE")}));
}

// --- corrections of stored rectangles ---------------------------------------------------

struct RectCase {
    const char* name;
    QRect stored;
    QSize border;
    QRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.name;
}

class FullRectTable : public ::testing::TestWithParam<RectCase> {};

TEST_P(FullRectTable, PullsTheStoredRectangleOntoTheScreen)
{
    const RectCase& c = GetParam();
    EXPECT_EQ(fullDisplayRect(c.stored, c.border, kScreen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FullDisplay, FullRectTable,
    ::testing::Values(RectCase{"OnScreen", {300, 150, 9000, 6000}, kNoBorder, {300, 150, 9000, 6000}},
                      RectCase{"LeftBeyondTheRightEdge", {16000, 150, 9000, 6000}, kNoBorder, {0, 150, 9000, 6000}},
                      RectCase{"NegativeLeftAndTop", {-300, -15, 9000, 6000}, kNoBorder, {0, 0, 9000, 6000}},
                      RectCase{"TopBelowTheScreen", {300, 11535, 9000, 6000}, kNoBorder, {300, 0, 9000, 6000}},
                      RectCase{"NothingStoredYet", {0, 0, 0, 0}, kNoBorder, {0, 0, 15360, 11520}},
                      RectCase{"ZeroHeight", {300, 150, 9000, 0}, kNoBorder, {300, 150, 15360, 11520}},
                      RectCase{"BorderOnly", {300, 150, 120, 6000}, {120, 450}, {300, 150, 15360, 11520}},
                      RectCase{"NarrowClient", {300, 150, 495, 6000}, kNoBorder, {300, 150, 15360, 6000}},
                      RectCase{"NarrowClientInsideTheBorder", {300, 150, 615, 6000}, {120, 450}, {300, 150, 15360, 6000}},
                      RectCase{"SmallestClient", {300, 150, 620, 950}, {120, 450}, {300, 150, 620, 950}},
                      RectCase{"LowClient", {300, 150, 9000, 495}, kNoBorder, {300, 150, 9000, 11520}},
                      RectCase{"WiderThanTheScreen", {0, 0, 16000, 6000}, kNoBorder, {0, 0, 15360, 6000}},
                      RectCase{"HigherThanTheScreen", {0, 0, 9000, 12000}, kNoBorder, {0, 0, 9000, 11520}}),
    [](const auto& info) { return std::string(info.param.name); });

class NormalRectTable : public ::testing::TestWithParam<RectCase> {};

TEST_P(NormalRectTable, PullsTheStoredRectangleOntoTheScreen)
{
    const RectCase& c = GetParam();
    EXPECT_EQ(normalDisplayRect(c.stored, c.border, kScreen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    NormalDisplay, NormalRectTable,
    ::testing::Values(RectCase{"OnScreen", {1500, 750, 13000, 9000}, kNoBorder, {1500, 750, 13000, 9000}},
                      RectCase{"NothingStoredYet", {0, 0, 0, 0}, kNoBorder, {0, 0, 12000, 8500}},
                      RectCase{"NarrowWidened", {300, 150, 9000, 9000}, kNoBorder, {300, 150, 12000, 9000}},
                      RectCase{"LowHeightened", {300, 150, 13000, 6000}, kNoBorder, {300, 150, 13000, 8500}},
                      RectCase{"LeftBeyondTheRightEdge", {16000, 150, 13000, 9000}, kNoBorder, {0, 150, 13000, 9000}},
                      RectCase{"NegativeTop", {300, -600, 13000, 9000}, kNoBorder, {300, 0, 13000, 9000}},
                      RectCase{"LargerThanTheScreen", {0, 0, 20000, 12000}, kNoBorder, {0, 0, 15360, 11520}},
                      // The client area decides: the border may reach past the screen.
                      RectCase{"BorderPastTheScreen", {0, 0, 15450, 11700}, {120, 450}, {0, 0, 15450, 11700}},
                      RectCase{"ClientPastTheScreen", {0, 0, 15600, 12000}, {120, 450}, {0, 0, 15360, 11520}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same corrections reach the window itself.
TEST_F(FullDisplayTest, WindowTakesTheCorrectedRectangles)
{
    showMainAt({100, 50, 1000, 700});
    setFullRecord({16000, 150, 9000, 0});
    main.CommandFull_Click();
    EXPECT_EQ(mainTwips(), QRect(QPoint(0, 150), kScreen));

    setNormalRecord({300, 150, 9000, 6000});
    main.FORMNORMALSIZE();
    EXPECT_EQ(mainTwips().topLeft(), QPoint(300, 150));
    EXPECT_EQ(main.frameGeometry().size(), QSize(twipsToPixels(12000), twipsToPixels(8500)));
}

// --- the navigation bar's first place ---------------------------------------------------

struct BarCase {
    const char* name;
    QRect mainOuter;
    QPoint expected;
};

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.name;
}

class BarPlaceTable : public ::testing::TestWithParam<BarCase> {};

// A bar of 3990 x 315 twips on the screen; the client area is the outer rectangle.
TEST_P(BarPlaceTable, StartsAtTheBottomRightOfTheClientAreaAndOnTheScreen)
{
    const BarCase& c = GetParam();
    EXPECT_EQ(navigationBarPlace(c.mainOuter, c.mainOuter.size(), QSize(3990, 315), kScreen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    NavigationBar, BarPlaceTable,
    ::testing::Values(BarCase{"InsideTheScreen", {1500, 750, 9000, 6000}, {1500 + 9000 - 3990 - 300, 750 + 6000 - 315}},
                      BarCase{"MainAtTheRightEdge", {9000, 750, 9000, 6000}, {15360 - 3990, 750 + 6000 - 315}},
                      BarCase{"MainAtTheBottom", {1500, 6000, 9000, 6000}, {1500 + 9000 - 3990 - 300, 11520 - 315}},
                      // A place left of the screen goes to the right edge as well.
                      BarCase{"NegativePlace", {0, 0, 3000, 200}, {15360 - 3990, 11520 - 315}}),
    [](const auto& info) { return std::string(info.param.name); });

// The main window reaches past the screen's right edge: the bar stands against
// that edge, at the bottom of the main window's client area.
TEST_F(FullDisplayTest, BarNeverStartsPartlyOffTheScreen)
{
    showMainAt({600, 50, 800, 600});
    const int clientHeight = main.height();
    main.CommandFull_Click();
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->size(), QSize(266, 21));
    const QRect outer = bar()->frameGeometry();
    EXPECT_EQ(outer.left(), 1024 - outer.width());
    EXPECT_EQ(outer.top(), 50 + clientHeight - outer.height());
}

} // namespace
} // namespace vt
