/*
 * Tests the FormStop progress window and the stop it raises, mostly through ReadTextFile. The
 * fixture installs the progress sink so reads report to the window; a read goes line by line,
 * writing every fiftieth line into Text1 and showing the window once the thousandth line is read,
 * then joins the lines in chunks of fifty, writing the running count. A left click on the stop
 * label sets userStop, unloads the window and makes the read return empty text, while a stop left
 * over from before is cleared when a read starts. The window drags with any button once the
 * pointer travels more than ten twips, and it remembers only positions where the user dropped it,
 * stored in twips. The fake clock's pump hooks let a click land at a chosen line.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "corewindows/FormStop.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

namespace vt {
namespace {

// File on the fake drive used by the reading tests.
const QString kBigFile = QStringLiteral("C:\\Vellumtroves\\big.txt");

// A file of `count` lines "line 1" ... in CP932 with CR LF.
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    // The lines are plain ASCII, so these bytes are also valid CP932; the last line ends with CR
    // LF too.
    for (int i = 1; i <= count; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    return bytes;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    // Installing the sink in the constructor runs it before each test body, so progress from
    // ReadTextFile reaches FormStop.
    ProgressWindowTest() { installProgressWindowSink(); }

    FormStop* loaded() { return forms().ifLoaded<FormStop>(); }
    bool shown()
    {
        FormStop* form = loaded();
        return form && form->isVisible();
    }

    test::TestEnvironment env;
};

// --- the window itself -------------------------------------------------------

TEST_F(ProgressWindowTest, HasItsControlsWithTheStopLabelExactlyOverTheCircle)
{
    FormStop& form = forms().get<FormStop>();
    EXPECT_EQ(form.Label1->text(), QStringLiteral("ﾌｧｲﾙの読み込み中。ｽﾄｯﾌﾟできます。"));
    EXPECT_TRUE(form.LabelStop->text().isEmpty());
    // The stop label covers the circle exactly, so a click on the circle lands on the label;
    // childAt below confirms no control lies over it.
    EXPECT_EQ(form.LabelStop->geometry(), form.Shape1->geometry());
    EXPECT_FALSE(form.Shape1->geometry().isEmpty());
    for (QWidget* control : {static_cast<QWidget*>(form.Frame1), static_cast<QWidget*>(form.Label1),
                             static_cast<QWidget*>(form.Text1), form.Shape1, form.Line1, form.Line2})
        EXPECT_EQ(control->parentWidget(), &form) << control->objectName().toStdString();
    // Nothing covers the stop label.
    const QPoint centre = form.LabelStop->geometry().center();
    EXPECT_EQ(form.childAt(centre), form.LabelStop);
}

TEST_F(ProgressWindowTest, ShowsWithoutOwnerAtStopFormPos)
{
    // 1500, 3000 twips become 100, 200 pixels.
    setStopFormPos({1500, 3000});
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(100, 200));
    // No parent widget and no transient parent, so the window is top level on its own.
    EXPECT_EQ(form.parentWidget(), nullptr);
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), nullptr);
    EXPECT_FALSE(form.dragging());
}

TEST_F(ProgressWindowTest, ProgressFontIsKeptAcrossUnloads)
{
    // The font is a stored setting applied when the form is created, so a reloaded form gets it as
    // well, still at 8 points.
    setProgressTextFont(QStringLiteral("IPAGothic"));
    EXPECT_EQ(forms().get<FormStop>().Text1->font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(forms().get<FormStop>().Text1->font().pointSize(), 8);
    forms().unload<FormStop>();
    FormStop& again = forms().get<FormStop>();
    EXPECT_EQ(again.Text1->font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(again.Text1->font().pointSize(), 8);
    // Reset, since the setting outlives this test.
    setProgressTextFont(QString());
}

// --- the stop label --------------------------------------------------------------

TEST_F(ProgressWindowTest, LeftClickOnStopLabelRaisesTheStopAndUnloads)
{
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    // QPointer shows whether the form object still exists after the unload.
    QPointer<FormStop> guard(&form);
    QTest::mouseClick(form.LabelStop, Qt::LeftButton);
    EXPECT_TRUE(userStop().requested());
    EXPECT_EQ(loaded(), nullptr);
    ASSERT_FALSE(guard.isNull()) << "deleted while its handler ran";
    EXPECT_FALSE(guard->isVisible());
    // The unloaded form is only deleted when deferred deletes are delivered, so it outlives the
    // click handler that unloaded it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ProgressWindowTest, RightClickOnStopLabelDoesNothing)
{
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    QTest::mouseClick(form.LabelStop, Qt::RightButton);
    // Only the left button stops; the window stays loaded.
    EXPECT_FALSE(userStop().requested());
    EXPECT_EQ(loaded(), &form);
}

TEST_F(ProgressWindowTest, StopLeftOverFromAClickDoesNotEndTheNextRead)
{
    // A click with no read running still sets the stop.
    forms().get<FormStop>().LabelStop_Click();
    ASSERT_TRUE(userStop().requested());
    env.writeBytes(QStringLiteral("C:\\a.txt"), "a\r\nb\r\n");
    // The read clears that stop and returns both lines without the final CR LF.
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\a.txt")), QStringLiteral("a\r\nb"));
    EXPECT_FALSE(userStop().requested());
}

// --- progress of ReadTextFile ----------------------------------------------------------

struct ShowCase {
    int lines;
    bool shownAtEnd;
};

class ProgressShowTest : public ProgressWindowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ProgressShowTest, WindowIsShownWhenTheThousandthLineIsRead)
{
    const ShowCase c = GetParam();
    env.writeBytes(kBigFile, numberedLines(c.lines));
    // Pump n runs just before line n is read.
    bool shownBeforeLine1000 = true;
    bool shownAfterLine1000 = false;
    env.clock.atPump[1000] = [&] { shownBeforeLine1000 = shown(); };
    env.clock.atPump[1001] = [&] { shownAfterLine1000 = shown(); };
    const QString text = ReadTextFile(kBigFile);
    // n lines are joined with n - 1 CR LF pairs, as the final one is dropped.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), c.lines - 1);
    EXPECT_FALSE(shownBeforeLine1000);
    if (c.lines > 1000)
        EXPECT_TRUE(shownAfterLine1000);
    // A 999-line file never shows the window; 1000 lines or more leave it shown after the read.
    EXPECT_EQ(shown(), c.shownAtEnd);
}

INSTANTIATE_TEST_SUITE_P(LineCounts, ProgressShowTest,
                         ::testing::Values(ShowCase{999, false}, ShowCase{1000, true}, ShowCase{3000, true}),
                         [](const auto& info) { return std::to_string(info.param.lines) + "Lines"; });

TEST_F(ProgressWindowTest, Text1TakesEveryFiftiethLineThenTheChunkNumbers)
{
    FormStop& form = forms().get<FormStop>();
    QStringList texts;
    QObject::connect(form.Text1, &QLineEdit::textChanged, [&](const QString& t) { texts << t; });
    env.writeBytes(kBigFile, numberedLines(120));
    ReadTextFile(kBigFile);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("line 50"), QStringLiteral("line 100"), QStringLiteral("50"),
                                  QStringLiteral("100"), QStringLiteral("150")}));
    // Writing the progress loads the window but does not show it.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ProgressWindowTest, ProgressTextLoadsTheWindowWhenItIsNotLoaded)
{
    env.writeBytes(kBigFile, numberedLines(60));
    ASSERT_EQ(loaded(), nullptr);
    ReadTextFile(kBigFile);
    ASSERT_NE(loaded(), nullptr);
    EXPECT_EQ(loaded()->Text1->text(), QStringLiteral("100"));
    EXPECT_FALSE(loaded()->isVisible());
}

TEST_F(ProgressWindowTest, ClickOnStopLabelDuringReadReturnsEmptyText)
{
    env.writeBytes(kBigFile, numberedLines(4000));
    bool wasShown = false;
    QString progressAtStop;
    env.clock.atPump[1510] = [&] {
        FormStop* form = loaded();
        ASSERT_NE(form, nullptr);
        wasShown = form->isVisible();
        progressAtStop = form->Text1->text();
        QTest::mouseClick(form->LabelStop, Qt::LeftButton);
    };
    const QString text = ReadTextFile(kBigFile);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(progressAtStop, QStringLiteral("line 1500"));
    // Empty text, window unloaded and the stop still set after the read.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(userStop().requested());
    EXPECT_EQ(loaded(), nullptr);
    // Stopped right after the click: no further line was read.
    EXPECT_EQ(env.clock.pumps, 1510);
}

TEST_F(ProgressWindowTest, ClickOnStopLabelWhileJoiningReturnsEmptyText)
{
    env.writeBytes(kBigFile, numberedLines(1200));
    // 1200 lines take 1200 pumps; the joining pumps once per chunk after that.
    env.clock.atPump[1205] = [&] {
        ASSERT_NE(loaded(), nullptr);
        // Calling the handler directly raises the same stop as a click.
        loaded()->LabelStop_Click();
    };
    EXPECT_TRUE(ReadTextFile(kBigFile).isEmpty());
    EXPECT_TRUE(userStop().requested());
}

// --- dragging ---------------------------------------------------------------------

struct DragCase {
    const char* name;
    int dx;  // pointer travel in twips
    int dy;
    bool moves;
};

class DragTest : public ProgressWindowTest, public ::testing::WithParamInterface<DragCase> {};

// The window starts at 1500, 1500 twips (100, 100 pixels); every travel below is
// large enough to change the pixel position if it were applied.
TEST_P(DragTest, MovesOnlyBeyondTenTwips)
{
    const DragCase c = GetParam();
    setStopFormPos({1500, 1500});
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    ASSERT_EQ(form.pos(), QPoint(100, 100));

    // Press at 600, 450 twips inside the form, then move and release after the same travel.
    form.Form_MouseDown(1, 0, 600, 450);
    form.Form_MouseMove(1, 0, 600 + c.dx, 450 + c.dy);
    form.Form_MouseUp(1, 0, 600 + c.dx, 450 + c.dy);

    // Positions are applied in pixels but stored in twips, so stopFormPos is the pixel position
    // times kTwipsPerPixel.
    const QPoint expected = c.moves ? QPoint(twipsToPixels(1500 + c.dx), twipsToPixels(1500 + c.dy))
                                    : QPoint(100, 100);
    // The other outcome must give a different position, or the case could not tell moving from
    // staying.
    ASSERT_NE(expected, c.moves ? QPoint(100, 100) : QPoint(twipsToPixels(1500 + c.dx), twipsToPixels(1500 + c.dy)))
        << "case does not tell moving from staying";
    EXPECT_EQ(form.pos(), expected);
    EXPECT_EQ(stopFormPos().left, expected.x() * kTwipsPerPixel);
    EXPECT_EQ(stopFormPos().top, expected.y() * kTwipsPerPixel);
    EXPECT_FALSE(form.dragging());
}

INSTANTIATE_TEST_SUITE_P(Travels, DragTest,
                         ::testing::Values(DragCase{"Right8", 8, 0, false}, DragCase{"Diagonal10", 6, 8, false},
                                           DragCase{"Down10", 0, 10, false}, DragCase{"Left10", -10, 0, false},
                                           DragCase{"Right11", 11, 0, true}, DragCase{"UpLeft11", -8, -8, true},
                                           DragCase{"Far", 150, -300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressWindowTest, MoveWithoutMouseDownDoesNothing)
{
    FormStop& form = forms().get<FormStop>();
    const QPoint before = form.pos();
    // A move without a press is ignored.
    form.Form_MouseMove(1, 0, 3000, 3000);
    EXPECT_EQ(form.pos(), before);
    form.Form_MouseDown(1, 0, 0, 0);
    // The release ends the drag, so the later move is ignored too.
    form.Form_MouseUp(1, 0, 0, 0);
    form.Form_MouseMove(1, 0, 3000, 3000);
    EXPECT_EQ(form.pos(), before);
}

TEST_F(ProgressWindowTest, ReopensWhereItWasDroppedButNotWhereCodeMovedIt)
{
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    form.Form_MouseDown(2, 0, 300, 300);  // any button drags
    form.Form_MouseMove(2, 0, 300 + 1500, 300 + 750);
    form.Form_MouseUp(2, 0, 300 + 1500, 300 + 750);
    // The stored position equals the travel, 1500, 750 twips, so the window started at the origin.
    EXPECT_EQ(stopFormPos().left, 1500);
    EXPECT_EQ(stopFormPos().top, 750);

    // Moved by code (as the command-line start does): not remembered.
    form.move(400, 400);
    ASSERT_TRUE(forms().unload<FormStop>());
    FormStop& again = forms().get<FormStop>();
    ASSERT_NE(&again, &form);
    again.showProgress();
    // Reopened where it was dropped, 1500, 750 twips or 100, 50 pixels, not at 400, 400.
    EXPECT_EQ(again.pos(), QPoint(100, 50));
}

TEST_F(ProgressWindowTest, RealMouseDragOnTheSurfaceMovesTheWindow)
{
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    // Real events need the window exposed; kHangLimitMs bounds the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, test::kHangLimitMs));
    QWindow* window = form.windowHandle();
    const QPoint before = form.pos();
    // Over the caption label: the press must reach the window through the label.
    const QPoint start = form.Label1->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The press over Label1 already starts the drag.
    EXPECT_TRUE(form.dragging());

    QTest::mouseMove(window, start + QPoint(40, 20));
    // Delivers the move so the window position updates.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.pos(), before + QPoint(40, 20));

    // The pointer keeps its place in the moved window.
    QTest::mouseRelease(window, Qt::LeftButton, {}, start);
    EXPECT_FALSE(form.dragging());
    // The stored position is the new pixel position in twips.
    EXPECT_EQ(stopFormPos().left, (before.x() + 40) * kTwipsPerPixel);
    EXPECT_EQ(stopFormPos().top, (before.y() + 20) * kTwipsPerPixel);
}

TEST_F(ProgressWindowTest, RealClickOnTheCircleStops)
{
    FormStop& form = forms().get<FormStop>();
    form.showProgress();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, test::kHangLimitMs));
    // The click goes to the window at the circle's centre, where the stop label lies, so it stops
    // just as a label click does.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.Shape1->geometry().center());
    EXPECT_TRUE(userStop().requested());
    EXPECT_EQ(loaded(), nullptr);
}

} // namespace
} // namespace vt
