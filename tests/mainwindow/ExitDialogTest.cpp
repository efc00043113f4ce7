// Closing the main window: in the normal display the check-box states and the
// settings record are saved and the program ends; in the full display the close is
// refused and the exit dialog offers the end or the way back.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QWindow>

#include "core/SettingsRecord.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormGleamorExit.h"
#include "platform/Controls.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

// The two ways the user closes the main window.
struct CloseWay {
    const char* name;
    std::function<void(FormMain&)> close;
};

const CloseWay kCloseWays[] = {
    {"TitleBar", [](FormMain& main) { main.close(); }},
    {"ExitButton", [](FormMain& main) { ui(main).CommandExit->click(); }},
};

class ExitTest : public ::testing::Test {
protected:
    void showMain(const QRect& geometry = QRect(100, 50, 1000, 700))
    {
        main.show();
        main.setGeometry(geometry);
        QCoreApplication::processEvents();
    }

    // The full display: the three frames are hidden, so the previous-entry button is
    // not effectively visible.
    void enterFullDisplay()
    {
        for (QFrame* frame : {ui(main).Frame1, ui(main).Frame2, ui(main).Frame3})
            frame->hide();
    }

    SettingsRecord writtenRecord() const { return decodeSettingsRecord(world.env.readBytes(DirecDataPath())); }

    test::ShowingWorld world;
    FormMain& main = *world.main;
};

// --- Close in the normal display -------------------------------------------------

struct CheckStateCase {
    const char* name;
    Qt::CheckState originalSize;
    Qt::CheckState use3D;
    std::int16_t expectedOriginalSize;
    std::int16_t expectedUse3D;
};

class NormalCloseTest : public ExitTest,
                        public ::testing::WithParamInterface<std::tuple<CheckStateCase, CloseWay>> {};

// Only a ticked box (value 1) is stored as True; a clear or greyed box is False,
// whatever the record held before.
TEST_P(NormalCloseTest, StoresTheCheckBoxStatesWritesTheRecordAndEnds)
{
    const auto& [states, way] = GetParam();
    showMain();
    ui(main).CheckOriginalSize->setTristate(true);
    ui(main).CheckUsePrismcast->setTristate(true);
    ui(main).CheckOriginalSize->setCheckState(states.originalSize);
    ui(main).CheckUsePrismcast->setCheckState(states.use3D);
    DirecData().OriginalSizeChecked = states.expectedOriginalSize == True ? False : True;
    DirecData().Use3DViewChecked = states.expectedUse3D == True ? False : True;
    DirecData().FullLeft = 1234;
    forms().get<FormComment>();

    way.close(main);

    ASSERT_TRUE(world.env.exists(DirecDataPath()));
    const SettingsRecord written = writtenRecord();
    EXPECT_EQ(written.OriginalSizeChecked, states.expectedOriginalSize);
    EXPECT_EQ(written.Use3DViewChecked, states.expectedUse3D);
    EXPECT_EQ(written.FullLeft, 1234);
    EXPECT_TRUE(world.env.programEnd.ended);
    EXPECT_EQ(world.env.beeper.beeps, 0);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormComment")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormGleamorExit")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormMain")));
}

const CheckStateCase kCheckStates[] = {
    {"BothTicked", Qt::Checked, Qt::Checked, True, True},
    {"BothClear", Qt::Unchecked, Qt::Unchecked, False, False},
    {"OriginalOnly", Qt::Checked, Qt::Unchecked, True, False},
    {"GreyedCountsAsClear", Qt::PartiallyChecked, Qt::Checked, False, True},
};

INSTANTIATE_TEST_SUITE_P(States, NormalCloseTest,
                         ::testing::Combine(::testing::ValuesIn(kCheckStates), ::testing::ValuesIn(kCloseWays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// --- Close in the full display -----------------------------------------------------

class FullCloseTest : public ExitTest, public ::testing::WithParamInterface<CloseWay> {};

// The dialog's outer left edge is 100 twips inside the main window's outer right
// edge minus the dialog's outer width; its top 100 twips below the main window's.
TEST_P(FullCloseTest, RefusesTheCloseBeepsOnceAndShowsTheDialogNearTheTopRight)
{
    showMain();
    enterFullDisplay();

    GetParam().close(main);

    EXPECT_EQ(world.env.beeper.beeps, 1);
    ASSERT_TRUE(forms().isLoaded(QStringLiteral("FormMain")));
    EXPECT_TRUE(main.isVisible());
    auto* dialog = forms().ifLoaded<FormGleamorExit>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    const QRect outer = main.frameGeometry();
    const int leftTwips = (outer.x() + outer.width() - dialog->frameGeometry().width()) * 15 - 100;
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(twipsToPixels(leftTwips), twipsToPixels(outer.y() * 15 + 100)));
    // At this size the dialog stands near the window's top right corner.
    EXPECT_LT(outer.right() - dialog->frameGeometry().right(), 10);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_FALSE(world.env.exists(DirecDataPath()));
    EXPECT_FALSE(world.env.programEnd.ended);
}

INSTANTIATE_TEST_SUITE_P(Ways, FullCloseTest, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A hidden main window is not in the full display, whatever its frames show.
TEST_F(ExitTest, HiddenMainWindowClosesWithoutTheDialog)
{
    enterFullDisplay();
    handlers(main).CommandExit_Click();
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormGleamorExit")));
    EXPECT_TRUE(world.env.programEnd.ended);
    EXPECT_TRUE(world.env.exists(DirecDataPath()));
}

// --- The exit dialog ------------------------------------------------------------------

TEST_F(ExitTest, DialogIsAFixedWindowWithItsTwoButtons)
{
    FormGleamorExit& dialog = forms().get<FormGleamorExit>();
    EXPECT_EQ(dialog.size(), QSize(68, 48));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(dialog.CommandEnd->text(), QStringLiteral("終了"));
    EXPECT_EQ(dialog.CommandMainNormDisp->text(), QStringLiteral("標準表示"));
    EXPECT_EQ(backColor(dialog.CommandEnd), 0x808080u);
    EXPECT_EQ(backColor(dialog.CommandMainNormDisp), 0x80FF80u);
    EXPECT_LT(dialog.CommandEnd->y(), dialog.CommandMainNormDisp->y());
}

TEST_F(ExitTest, EndStoresTheFullRectangleButNotTheCheckBoxes)
{
    showMain(QRect(20, 30, 900, 640));
    enterFullDisplay();
    ui(main).CheckOriginalSize->setChecked(true);
    ui(main).CheckUsePrismcast->setChecked(true);
    DirecData().OriginalSizeChecked = False;
    DirecData().Use3DViewChecked = False;
    main.close();
    FormGleamorExit* dialog = forms().ifLoaded<FormGleamorExit>();
    ASSERT_NE(dialog, nullptr);

    dialog->CommandEnd->click();

    ASSERT_TRUE(world.env.exists(DirecDataPath()));
    const SettingsRecord written = writtenRecord();
    const QRect outer = main.frameGeometry();
    EXPECT_EQ(written.FullLeft, outer.x() * 15);
    EXPECT_EQ(written.FullTop, outer.y() * 15);
    EXPECT_EQ(written.FullWidth, outer.width() * 15);
    EXPECT_EQ(written.FullHeight, outer.height() * 15);
    EXPECT_EQ(written.OriginalSizeChecked, False);
    EXPECT_EQ(written.Use3DViewChecked, False);
    EXPECT_TRUE(world.env.programEnd.ended);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormGleamorExit")));
}

// 2500 px is 37500 twips, past the 16-bit field: that field keeps its value, the
// others are stored.
TEST_F(ExitTest, EndLeavesAFieldThatCannotHoldThePosition)
{
    showMain(QRect(2500, 40, 800, 600));
    DirecData().FullLeft = 777;
    forms().get<FormGleamorExit>().CommandEnd_Click();
    const SettingsRecord written = writtenRecord();
    EXPECT_EQ(written.FullLeft, 777);
    EXPECT_EQ(written.FullTop, main.frameGeometry().y() * 15);
    EXPECT_EQ(written.FullWidth, main.frameGeometry().width() * 15);
}

TEST_F(ExitTest, NormalDisplayButtonClosesTheDialogAndLeavesTheFullDisplay)
{
    showMain();
    enterFullDisplay();
    main.close();
    QPointer<FormGleamorExit> dialog = forms().ifLoaded<FormGleamorExit>();
    ASSERT_FALSE(dialog.isNull());
    world.takeLog();

    dialog->CommandMainNormDisp->click();

    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormGleamorExit")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(world.takeLog().contains(QStringLiteral("FORMNORMALSIZE")));
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormMain")));
    EXPECT_FALSE(world.env.programEnd.ended);
    EXPECT_FALSE(world.env.exists(DirecDataPath()));
}

} // namespace
} // namespace vt
