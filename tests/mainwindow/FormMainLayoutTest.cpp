// The main window laid out on the screen: the normal and the fill layout, the
// spring-back below the smallest size, and the cases in which nothing is laid out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>

#include "engine/ShowingState.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormMainLayout.h"
#include "platform/PictureBox.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

QRect pixels(const QRect& twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}

class FormMainLayoutTest : public ::testing::Test {
protected:
    FormMainLayoutTest()
    {
        // Count the re-shows instead of showing anything.
        savedHook_ = reShowAfterResizeHook();
        reShowAfterResizeHook() = [this](FormMain&) { ++reShows; };
    }
    ~FormMainLayoutTest() override { reShowAfterResizeHook() = savedHook_; }

    void showAtDesignSize()
    {
        main.show();
        main.resize(1000, 700);
        QCoreApplication::processEvents();
        handlers(main).Form_Resize();
    }

    test::ShowingWorld world;
    FormMain& main = *world.main;
    int reShows = 0;

private:
    std::function<void(FormMain&)> savedHook_;
};

// At 1000 x 700 pixels (15000 x 10500 twips): Frame1 at 15000 - 1395 - 10, centred
// down; the strips at (15000 - 1395 - 10365) / 2 + 50 = 1670.
TEST_F(FormMainLayoutTest, CountersAndPathBoxShowTheirDesignTextsUntilAListOpens)
{
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("0"));
    EXPECT_EQ(ui(main).TextTotal->text(), QStringLiteral("0"));
    EXPECT_EQ(ui(main).TextFileName->text(), QStringLiteral("File Nam"));
    // No entry counts as shown, and no change handler ran for the design texts.
    EXPECT_FALSE(main.entryShown());
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormRightLeftNorm")));
}

TEST_F(FormMainLayoutTest, NormalLayoutPlacesTheFramesAroundThePictureArea)
{
    showAtDesignSize();
    ASSERT_EQ(main.size(), QSize(1000, 700));
    EXPECT_EQ(ui(main).Frame1->geometry(), pixels({13595, 1162, 1395, 8175}));
    EXPECT_EQ(ui(main).Frame2->geometry(), pixels({1670, 10, 10365, 315}));
    EXPECT_EQ(ui(main).Frame3->geometry(), pixels({1670, 9575, 10365, 915}));
    EXPECT_EQ(ui(main).Picture1->geometry(), pixels({110, 325, 13495, 9210}));
    EXPECT_EQ(ui(main).Picture2->geometry(), QRect(QPoint(0, 0), ui(main).Picture1->size()));
    EXPECT_FALSE(ui(main).VScroll1->isVisible());
    EXPECT_GT(reShows, 0);
}

TEST_F(FormMainLayoutTest, NormalLayoutMakesRoomForTheNeededScrollBars)
{
    showingState().HScrollNeeded = True;
    showingState().VScrollNeeded = True;
    showAtDesignSize();
    EXPECT_TRUE(ui(main).HScroll1->isVisible());
    EXPECT_TRUE(ui(main).VScroll1->isVisible());
    // The vertical bar stands against Frame1, the picture area 100 twips short of it.
    EXPECT_EQ(ui(main).VScroll1->geometry().right() + 1, ui(main).Frame1->x());
    EXPECT_EQ(ui(main).Picture1->geometry(), pixels({110, 325, 13595 - 255 - 100, 9575 - 225 - 20 - 325 - 40}));
}

TEST_F(FormMainLayoutTest, FillLayoutCoversTheWindowWhenTheFramesAreHidden)
{
    showAtDesignSize();
    for (QFrame* f : {ui(main).Frame1, ui(main).Frame2, ui(main).Frame3})
        f->hide();
    main.resize(1000, 700);
    QCoreApplication::processEvents();
    handlers(main).Form_Resize();
    for (QWidget* box : {static_cast<QWidget*>(ui(main).Picture1), static_cast<QWidget*>(ui(main).Picture2),
                         static_cast<QWidget*>(ui(main).Picture3)})
        EXPECT_EQ(box->geometry(), QRect(0, 0, 1000, 700)) << box->objectName().toStdString();
}

TEST_F(FormMainLayoutTest, FillLayoutShowsNothingAgainBeforeAnEntryIsShown)
{
    showAtDesignSize();
    ui(main).Frame1->hide();
    reShows = 0;
    handlers(main).Form_Resize();
    EXPECT_EQ(reShows, 0);
    ui(main).TextFileName->setText(QStringLiteral("C:\\Book\\red.png"));
    handlers(main).Form_Resize();
    EXPECT_EQ(reShows, 1);
}

TEST_F(FormMainLayoutTest, SmallWindowSpringsBackToTheSmallestNormalSize)
{
    showAtDesignSize();
    main.resize(300, 200);
    QCoreApplication::processEvents();
    handlers(main).Form_Resize();
    QCoreApplication::processEvents();
    EXPECT_GE(main.frameGeometry().width(), 800);
    EXPECT_GE(main.frameGeometry().height(), 567);
}

// Neither a minimised nor a hidden window is laid out; in particular a hidden window
// with the list column in place never gets the fill layout.
TEST_F(FormMainLayoutTest, MinimisedOrHiddenWindowIsNotLaidOut)
{
    showAtDesignSize();
    const QRect odd(3, 4, 50, 60);
    ui(main).Picture1->setGeometry(odd);
    main.setWindowState(Qt::WindowMinimized);
    handlers(main).Form_Resize();
    EXPECT_EQ(ui(main).Picture1->geometry(), odd);

    main.setWindowState(Qt::WindowNoState);
    main.hide();
    ui(main).Picture1->setGeometry(odd);
    handlers(main).Form_Resize();
    EXPECT_EQ(ui(main).Picture1->geometry(), odd);
}

TEST_F(FormMainLayoutTest, TheFirstResizeAfterTheLoadOnlyClearsTheSkip)
{
    showAtDesignSize();
    const QRect odd(3, 4, 50, 60);
    ui(main).Picture1->setGeometry(odd);
    ui(main).ResizeSkipOnce = True;
    handlers(main).Form_Resize();
    EXPECT_EQ(ui(main).Picture1->geometry(), odd);
    EXPECT_EQ(ui(main).ResizeSkipOnce, False);
    handlers(main).Form_Resize();
    EXPECT_NE(ui(main).Picture1->geometry(), odd);
}

TEST_F(FormMainLayoutTest, OriginalSizeBoxLaysOutAndShowsAgain)
{
    showAtDesignSize();
    const int before = reShows;
    ui(main).CheckOriginalSize->setChecked(!ui(main).CheckOriginalSize->isChecked());
    EXPECT_EQ(reShows, before + 1);
}

} // namespace
} // namespace vt
