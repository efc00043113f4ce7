// The hover hints of the main window: the threshold button and the three clickable
// labels of the navigation column. Each shows its text in the balloon, placed from
// the main window's outer rectangle and the control's place in its frame; the
// labels keep still while a text entry loads.
#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "core/Shared.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

// Where a hint stands, in twips on the screen, from the main window's outer
// top-left (twips) and its controls.
using HintPlace = QPoint (*)(const FormMain&, QPoint outerTwips);

// Each row pairs a mouse-move handler, an accessor for the same control, the expected balloon
// text, whether the hint stays quiet while a text entry loads, and how to compute its place.
struct HintCase {
    const char* name;
    void (FormMainTestAccess::*handler)();
    QWidget* (*control)(const FormMain&);
    const char* text;
    bool quietWhileTextLoads;
    HintPlace place;
};

// Converts each coordinate separately; the hint places below are worked in twips and turned back
// into pixels only for the final comparison.
QPoint twips(QPoint pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

// A label hint stands at the outer top-left plus Frame1's position plus the label's position,
// moved left by shiftLeft and 100 twips down; e.g. outer (600, 450), frame (120, 90), label (45,
// 300) with no shift gives (765, 940).
QPoint navigationLabelHint(const FormMain& main, QPoint outer, const QWidget* label, int shiftLeft)
{
    const QPoint frame = twips(ui(main).Frame1->pos());
    const QPoint at = twips(label->pos());
    return {outer.x() + frame.x() + at.x() - shiftLeft, outer.y() + frame.y() + at.y() + 100};
}

class HoverHintsTest : public ::testing::Test {
protected:
    // Form_Resize runs after the window has taken its place and size, so the control positions the
    // places are computed from are the laid-out ones.
    HoverHintsTest()
    {
        main.show();
        main.move(40, 30);
        main.resize(1000, 700);
        QCoreApplication::processEvents();
        handlers(main).Form_Resize();
    }

    // A loaded but hidden balloon counts as nothing shown.
    FormMessage* balloon() const
    {
        FormMessage* form = forms().ifLoaded<FormMessage>();
        return form && form->isVisible() ? form : nullptr;
    }

    // The frame geometry includes the window border, matching the outer rectangle the hints are
    // placed from.
    QPoint outerTwips() const { return twips(main.frameGeometry().topLeft()); }

    test::ShowingWorld world;
    FormMain& main = *world.main;
};

class HintTest : public HoverHintsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, ShowsItsTextAtItsPlace)
{
    const HintCase& c = GetParam();
    // std::invoke calls the member-function pointer on the test-access object for this window.
    std::invoke(c.handler, handlers(main));
    FormMessage* shown = balloon();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LabelMessage1->text(), u8(c.text));
    const QPoint place = c.place(main, outerTwips());
    EXPECT_EQ(shown->pos(), QPoint(twipsToPixels(place.x()), twipsToPixels(place.y())));
    // Showing a hint sets the balloon count to 1.
    EXPECT_EQ(balloonCount(), 1);
}

TEST_P(HintTest, EverySecondRequestShowsNothing)
{
    const HintCase& c = GetParam();
    // With the count already at 1 the request shows nothing and resets it to 0, so requests
    // alternate between showing and not.
    setBalloonCount(1);
    std::invoke(c.handler, handlers(main));
    EXPECT_EQ(balloon(), nullptr);
    EXPECT_EQ(balloonCount(), 0);
}

TEST_P(HintTest, WhileATextEntryLoadsOnlyTheThresholdHintShows)
{
    const HintCase& c = GetParam();
    showingState().TextLoading = True;
    std::invoke(c.handler, handlers(main));
    if (c.quietWhileTextLoads) {
        EXPECT_EQ(balloon(), nullptr);
        EXPECT_EQ(balloonCount(), 0) << "a skipped hint does not take a turn";
    } else {
        ASSERT_NE(balloon(), nullptr);
        EXPECT_EQ(balloon()->LabelMessage1->text(), u8(c.text));
    }
}

TEST_P(HintTest, AMouseMoveOverTheControlAsksForTheHint)
{
    const HintCase& c = GetParam();
    QWidget* control = c.control(main);
    // Mouse tracking must be on, or a move with no button pressed would not reach the control at
    // all.
    EXPECT_TRUE(control->hasMouseTracking());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
    ASSERT_NE(balloon(), nullptr);
    EXPECT_EQ(balloon()->LabelMessage1->text(), u8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Hints, HintTest,
    ::testing::Values(
        HintCase{"Threshold", &FormMainTestAccess::CommandScrollSizeAllowValue_MouseMove,
                 [](const FormMain& m) -> QWidget* { return ui(m).CommandScrollSizeAllowValue; },
                 " 縮小表示させる許容値設定 ", false,
                 [](const FormMain& m, QPoint outer) {
                     // Unlike the label hints, the y place adds the button's offset and 700 twips
                     // but not Frame2's y position.
                     const QPoint frame = twips(ui(m).Frame2->pos());
                     const QPoint button = twips(ui(m).CommandScrollSizeAllowValue->pos());
                     return QPoint(outer.x() + frame.x() + button.x(), outer.y() + button.y() + 700);
                 }},
        HintCase{"Command", &FormMainTestAccess::LabelCommand_MouseMove,
                 [](const FormMain& m) -> QWidget* { return ui(m).LabelCommand; }, " ｺﾏﾝﾄﾞ ", true,
                 [](const FormMain& m, QPoint outer) { return navigationLabelHint(m, outer, ui(m).LabelCommand, 0); }},
        HintCase{"Do", &FormMainTestAccess::LabelDo_MouseMove, [](const FormMain& m) -> QWidget* { return ui(m).LabelDo; }, " Do",
                 true,
                 [](const FormMain& m, QPoint outer) { return navigationLabelHint(m, outer, ui(m).LabelDo, 0); }},
        HintCase{"Filter", &FormMainTestAccess::LabelFilter_MouseMove,
                 [](const FormMain& m) -> QWidget* { return ui(m).LabelFilter; }, " ﾜｰﾄﾞによるﾌｧｲﾙ検出 ", true,
                 [](const FormMain& m, QPoint outer) {
                     // The filter hint is moved 1300 twips left of the other label hints' place.
                     return navigationLabelHint(m, outer, ui(m).LabelFilter, 1300);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoverHintsTest, HintsKeepStillWhileAutomaticPagingRuns)
{
    // While automatic paging runs, even the threshold hint stays quiet and the count does not
    // change.
    setAutoPagingRunning(true);
    handlers(main).CommandScrollSizeAllowValue_MouseMove();
    handlers(main).LabelDo_MouseMove();
    EXPECT_EQ(balloon(), nullptr);
    EXPECT_EQ(balloonCount(), 0);
}

TEST_F(HoverHintsTest, AWindowFarOutOnTheDesktopGetsTheNearestPlaceThatFits)
{
    // 3000 pixels are 45000 twips, beyond the balloon's 16-bit twips.
    main.move(3000, 30);
    QCoreApplication::processEvents();
    handlers(main).LabelDo_MouseMove();
    ASSERT_NE(balloon(), nullptr);
    // The x place is clamped to 32767 twips, the largest signed 16-bit value, before it is
    // converted to pixels.
    EXPECT_EQ(balloon()->x(), twipsToPixels(32767));
}

} // namespace
} // namespace vt
