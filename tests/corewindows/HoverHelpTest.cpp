/*
 * Tests ShowMouseMessage, the hover help balloon held in FormMessage. A shared count, read with
 * balloonCount and set with setBalloonCount, alternates on each request: a request at count 0
 * shows the text at the given twip position and sizes the balloon to its label, and the next
 * request only resets the count to 0. One timer hides the balloon a little over a second after the
 * last request that showed it, while the form stays loaded. While auto paging runs, requests
 * neither show nor count. The fake clock lets tests move time and count event pumps without real
 * waiting.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "core/Shared.h"
#include "engine/PlayState.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

class HoverHelpTest : public ::testing::Test {
protected:
    // Null until something loads the balloon; shown() counts an unloaded balloon as hidden.
    FormMessage* balloon() { return forms().ifLoaded<FormMessage>(); }
    bool shown()
    {
        FormMessage* form = balloon();
        return form && form->isVisible();
    }

    test::TestEnvironment env;
};

TEST_F(HoverHelpTest, BalloonHasItsDesignText)
{
    // Loading the form alone gives the label its design-time text.
    EXPECT_EQ(forms().get<FormMessage>().LabelMessage1->text(), QStringLiteral("ﾍﾙﾌﾟ ﾒｯｾｰｼﾞ"));
}

TEST_F(HoverHelpTest, FirstRequestShowsTheTextAtThePlaceAndReturnsAtOnce)
{
    const std::int64_t before = env.clock.now;
    const std::int64_t pumpsBefore = env.clock.pumps;
    // 1500, 3000 twips become 100, 200 pixels, fifteen twips to a pixel.
    ShowMouseMessage(1500, 3000, QStringLiteral("リストを開きます"));
    // The call ran no wait: its clock neither moved on nor pumped, and the balloon
    // is still shown on return.
    EXPECT_EQ(env.clock.now, before);
    EXPECT_EQ(env.clock.pumps, pumpsBefore);
    ASSERT_TRUE(shown());
    FormMessage& form = *balloon();
    EXPECT_EQ(form.LabelMessage1->text(), QStringLiteral("リストを開きます"));
    EXPECT_EQ(form.pos(), QPoint(100, 200));
    // The balloon takes the label's size and the label its own size hint, so each text fits
    // exactly.
    EXPECT_EQ(form.size(), form.LabelMessage1->size());
    EXPECT_EQ(form.LabelMessage1->size(), form.LabelMessage1->sizeHint());
    EXPECT_EQ(balloonCount(), 1);
}

TEST_F(HoverHelpTest, BalloonTakesTheSizeOfEachText)
{
    ShowMouseMessage(0, 0, QStringLiteral("短い"));
    const QSize small = balloon()->size();
    // This second request only resets the count, so "ignored" never appears and the third request
    // shows its text.
    ShowMouseMessage(0, 0, QStringLiteral("ignored"));
    ShowMouseMessage(0, 0, QStringLiteral("ずっと長いヘルプの文章がここに入ります"));
    EXPECT_GT(balloon()->width(), small.width());
    EXPECT_EQ(balloon()->size(), balloon()->LabelMessage1->size());
}

// A burst of n requests from a count of 0: the odd ones show their text, the even
// ones reset the count.
struct BurstCase {
    int requests;
    int countAfter;
    int lastShown;  // index of the text the balloon holds
};

class HoverBurstTest : public HoverHelpTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(HoverBurstTest, OddRequestsShowEvenOnesReset)
{
    const BurstCase c = GetParam();
    for (int i = 1; i <= c.requests; ++i) {
        // An x of 15*i twips is i pixels, so the balloon's x later tells which request placed it.
        ShowMouseMessage(static_cast<std::int16_t>(15 * i), 0, QStringLiteral("help %1").arg(i));
        // After request i the count is i mod 2: 1, 0, 1, 0 and so on.
        EXPECT_EQ(balloonCount(), i % 2) << "after request " << i;
    }
    EXPECT_EQ(balloonCount(), c.countAfter);
    ASSERT_TRUE(shown());
    EXPECT_EQ(balloon()->LabelMessage1->text(), QStringLiteral("help %1").arg(c.lastShown));
    EXPECT_EQ(balloon()->pos().x(), c.lastShown);

    // One timer for the whole burst: a little over a second of events hides it.
    env.clock.advance(1200);
    EXPECT_FALSE(shown());
    EXPECT_NE(balloon(), nullptr) << "the balloon stays loaded";
}

// Four requests end at count 0 with request 3's text still shown; 501 end at count 1 showing
// request 501.
INSTANTIATE_TEST_SUITE_P(Bursts, HoverBurstTest,
                         ::testing::Values(BurstCase{1, 1, 1}, BurstCase{2, 0, 1}, BurstCase{3, 1, 3},
                                           BurstCase{4, 0, 3}, BurstCase{501, 1, 501}),
                         [](const auto& info) { return std::to_string(info.param.requests) + "Requests"; });

TEST_F(HoverHelpTest, EvenTurnAfterAnAnimationShowsNothing)
{
    // The list editor's highlight animation left the counter odd.
    setBalloonCount(1);
    // From count 1 this is the resetting request, so nothing shows until the next one.
    ShowMouseMessage(0, 0, QStringLiteral("help"));
    EXPECT_EQ(balloonCount(), 0);
    EXPECT_FALSE(shown());
    ShowMouseMessage(0, 0, QStringLiteral("help"));
    EXPECT_EQ(balloonCount(), 1);
    EXPECT_TRUE(shown());
}

class HoverWhilePagingTest : public HoverHelpTest, public ::testing::WithParamInterface<int> {};

TEST_P(HoverWhilePagingTest, SilentAndCountUnchanged)
{
    const std::int16_t before = static_cast<std::int16_t>(GetParam());
    setBalloonCount(before);
    // With auto paging running, requests leave the count alone for either starting value.
    setAutoPagingRunning(true);
    for (int i = 0; i < 3; ++i)
        ShowMouseMessage(0, 0, QStringLiteral("help"));
    EXPECT_EQ(balloonCount(), before);
    EXPECT_FALSE(shown());
}

INSTANTIATE_TEST_SUITE_P(Counts, HoverWhilePagingTest, ::testing::Values(0, 1));

TEST_F(HoverHelpTest, ABalloonShownWhilePagingStartsStaysUntilItsTimerEnds)
{
    ShowMouseMessage(0, 0, QStringLiteral("help"));
    setAutoPagingRunning(true);
    // A paging-time request does not hide the balloon shown earlier; only its timer does.
    ShowMouseMessage(0, 0, QStringLiteral("help"));
    EXPECT_EQ(balloonCount(), 1);
    EXPECT_TRUE(shown());
    env.clock.advance(1200);
    EXPECT_FALSE(shown());
}

TEST_F(HoverHelpTest, NewOddRequestRestartsTheSecond)
{
    ShowMouseMessage(0, 0, QStringLiteral("first"));
    env.clock.advance(600);
    ShowMouseMessage(0, 0, QStringLiteral("second"));  // even: nothing
    // 300, 150 twips become 20, 10 pixels.
    ShowMouseMessage(300, 150, QStringLiteral("third"));
    ASSERT_TRUE(shown());
    EXPECT_EQ(balloon()->LabelMessage1->text(), QStringLiteral("third"));
    EXPECT_EQ(balloon()->pos(), QPoint(20, 10));
    // Over a second after the first request, but not after the third.
    env.clock.advance(600);
    EXPECT_TRUE(shown());
    // Now 1300 ms after the third request, past the restarted timer.
    env.clock.advance(700);
    EXPECT_FALSE(shown());
}

TEST_F(HoverHelpTest, ShowsAgainAfterItHasGone)
{
    ShowMouseMessage(0, 0, QStringLiteral("one"));
    env.clock.advance(1200);
    ASSERT_FALSE(shown());
    // The count is still 1 from "one", so "two" resets it and "three" shows.
    ShowMouseMessage(0, 0, QStringLiteral("two"));
    ShowMouseMessage(0, 0, QStringLiteral("three"));
    EXPECT_TRUE(shown());
    EXPECT_EQ(balloon()->LabelMessage1->text(), QStringLiteral("three"));
}

} // namespace
} // namespace vt
