/*
 * Tests the comment-stamping window, which previews its text on the main window's comment label
 * and, on the stamp button, prints that text into the shown picture at the label's place. Most
 * tests share a fixture that ticks the original-size box, shows a white 200 x 120 picture and
 * stores it before the stamping window is loaded. Printed lines are found by scanning columns 0 to
 * 59 of the shown image for pixels that are not white, which lets the spacing between lines be
 * measured row by row. Other tests cover closing the window, the stored window rectangle, opening
 * the tool from the main window's button, and the comment style.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "apps/StyleKinds.h"
#include "apps/StyleTargets.h"
#include "core/SettingsRecord.h"
#include "mainwindow/FormComment.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormPastComment.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"
#include "PictureToolsWorld.h"

using namespace vt;

namespace {

using test::u8;

// The stamping window opened on a white 200 x 120 picture shown at its own size.
class StampingTest : public ::testing::Test {
protected:
    StampingTest()
    {
        // The box is ticked first so the stamp runs at once; with it unticked the stamp first
        // ticks it and shows a message, as the second test checks.
        ui(w.main).CheckOriginalSize->setChecked(true);
        w.showPicture({200, 120}, Qt::white);
        // The shown picture goes into the store here, and the tests read it back through
        // w.stored(0).
        forms().get<FormSaveImage>().SaveKariPic();
        stamp = &forms().get<FormPastComment>();
    }

    // The first row with ink (not white) at or below `from`, between x 0 and 60.
    int inkTop(int from) const
    {
        // Reads the shown image, drawings included; -1 means no row from `from` down to the bottom
        // has ink.
        const QImage& image = ui(w.main).Picture2->image();
        for (int y = from; y < image.height(); ++y)
            for (int x = 0; x < 60; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return y;
        return -1;
    }

    // The first row without ink at or below `from`.
    int blankRow(int from) const
    {
        const QImage& image = ui(w.main).Picture2->image();
        // Steps past a printed line: with `first` at the top of one H, blankRow(first) is the
        // first row below that H, and inkTop of that row finds the top of the next line.
        for (int y = from; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < 60; ++x)
                ink = ink || image.pixelColor(x, y) != QColor(Qt::white);
            if (!ink)
                return y;
        }
        return -1;
    }

    test::PictureToolsWorld w;
    FormPastComment* stamp = nullptr;
};

TEST_F(StampingTest, LinesArePrintedAtTheLabelOneLineHeightAndTheGapApart)
{
    setCrLfText(stamp->Text1, QStringLiteral("H\r\nH\r\nH"));
    ui(w.main).LabelComment->move(10, 5);
    stamp->TextPastCommentPitch->setText(QStringLiteral("4"));
    stamp->CommandPast_Click();

    const QFont font = forms().get<FormComment>().Label1->font();
    // The expected distance between line tops is the comment font's height measured on the drawing
    // image plus the pitch of 4. For example, a height of 15.6 gives 19.6, and each measured gap
    // must lie within one pixel of it.
    const double step = QFontMetricsF(font, &ui(w.main).Picture2->imageForDrawing()).height() + 4;
    const int first = inkTop(0);
    const int second = inkTop(blankRow(first));
    const int third = inkTop(blankRow(second));
    // The first ink must lie at or below the label's top of 5 and less than half a step below it,
    // so the text starts on the label's line and not one line lower.
    ASSERT_GE(first, 5);
    EXPECT_LT(first, 5 + step / 2);
    EXPECT_NEAR(second - first, step, 1.0);
    EXPECT_NEAR(third - second, step, 1.0);
    // Nothing is printed below the third line.
    EXPECT_EQ(inkTop(blankRow(third)), -1);
    // The stamp is in the picture and in the store.
    EXPECT_EQ(w.stored(0), ui(w.main).Picture2->image().convertToFormat(QImage::Format_RGB32));
    // The stamped text is also written to Temp.dat in the data folder, with every line ending in
    // CRLF, the last one included.
    EXPECT_EQ(w.env.readBytes(shared().DataDir + QStringLiteral("\\Temp.dat")), QByteArray("H\r\nH\r\nH\r\n"));
    EXPECT_EQ(backColor(stamp->CommandPast), kRed);
}

TEST_F(StampingTest, APictureNotAtItsOwnSizeIsPutSoOnceAndStamped)
{
    ui(w.main).CheckOriginalSize->setChecked(false);
    setCrLfText(stamp->Text1, QStringLiteral("H"));
    ui(w.main).LabelComment->move(10, 5);
    stamp->CommandPast_Click();
    // The message is shown once, and the box is ticked before the stamp, so the text still lands
    // at or below the label's top.
    EXPECT_EQ(w.env.messages.shown, QStringList{u8("画像を元サイズにして再実行します。")});
    EXPECT_TRUE(ui(w.main).CheckOriginalSize->isChecked());
    EXPECT_GE(inkTop(0), 5);
}

TEST_F(StampingTest, AGreyedSizeBoxStampsNothingButStillStoresThePicture)
{
    // A partly checked box counts as neither ticked nor unticked: nothing is stamped and no
    // message is shown, yet the picture, marked with a red pixel at 0,0, still reaches the store.
    ui(w.main).CheckOriginalSize->setTristate(true);
    ui(w.main).CheckOriginalSize->setCheckState(Qt::PartiallyChecked);
    setCrLfText(stamp->Text1, QStringLiteral("H"));
    ui(w.main).LabelComment->move(10, 5);
    ui(w.main).Picture2->imageForDrawing().setPixelColor(0, 0, Qt::red);
    stamp->CommandPast_Click();
    // Starting at row 1 skips the red pixel placed in row 0.
    EXPECT_EQ(inkTop(1), -1);
    EXPECT_TRUE(w.env.messages.shown.isEmpty());
    EXPECT_EQ(w.stored(0).pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(StampingTest, SettingTheTextPreviewsItInTheCommentStyle)
{
    setCrLfText(stamp->Text1, QStringLiteral("two\r\nlines"));
    QLabel* label = ui(w.main).LabelComment;
    EXPECT_FALSE(label->isHidden());
    // CRLF becomes a plain line break on the label, and the label takes the comment window's font.
    EXPECT_EQ(label->text(), QStringLiteral("two\nlines"));
    EXPECT_EQ(label->font(), forms().get<FormComment>().Label1->font());
    EXPECT_EQ(backColor(stamp->CommandSetText), 0x80C0FFu);
    // The comment window served the layout and is gone again.
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormComment")) && forms().find(QStringLiteral("FormComment"))->isVisible());
}

TEST_F(StampingTest, ClosingStoresThePictureAndPutsThePictureBoxBack)
{
    const QColor back = ui(w.main).Picture2->backColor();
    ui(w.main).Picture2->imageForDrawing().setPixelColor(3, 3, Qt::blue);
    ui(w.main).Picture2->canvas().foreColor = Qt::red;
    // 100 pixels at 15 twips each is the 1500 that closing saves as the width.
    stamp->resize(100, 50);
    forms().unload<FormPastComment>();
    EXPECT_EQ(w.stored(0).pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_TRUE(ui(w.main).LabelComment->isHidden());
    EXPECT_EQ(ui(w.main).Picture2->backColor(), back);
    // Closing puts the picture box back to black ink and a twips scale, and turns the drawing
    // button grey.
    EXPECT_EQ(ui(w.main).Picture2->canvas().foreColor, QColor(Qt::black));
    EXPECT_EQ(ui(w.main).Picture2->canvas().scaleUnit, ScaleUnit::Twips);
    EXPECT_EQ(backColor(ui(w.main).CommandWriteCommentOnPic), kGrey);
    EXPECT_EQ(DirecData().PastCommentWidth, 1500);
}

TEST(Stamping, TheStoredRectangleIsKeptOnTheScreenAndLargeEnough)
{
    test::PictureToolsWorld w;
    SettingsRecord& record = DirecData();
    // A left of 30000 is off the screen and a top of -5 is above it, so the window is placed at
    // 0,0. A size of 3000 by 1000 is too small, so the window is grown to 4125 by 1455 twips,
    // which is 275 by 97 pixels at 15 twips each, and the record is corrected to match.
    record.PastCommentLeft = 30000;
    record.PastCommentTop = -5;
    record.PastCommentWidth = 3000;
    record.PastCommentHeight = 1000;
    FormPastComment& stamp = forms().get<FormPastComment>();
    EXPECT_EQ(stamp.pos(), QPoint(0, 0));
    EXPECT_EQ(stamp.size(), QSize(4125 / 15, 1455 / 15));
    EXPECT_EQ(record.PastCommentWidth, 4125);
    EXPECT_EQ(record.PastCommentHeight, 1455);
}

TEST(Stamping, OpeningTheToolCarriesTheShownCommentOverAndClosesThePalette)
{
    test::PictureToolsWorld w;
    w.showPicture({200, 120}, Qt::white);
    // As in the fixture, the picture is stored before the tool is opened.
    forms().get<FormSaveImage>().SaveKariPic();
    FormModPic& palette = forms().get<FormModPic>();
    palette.show();
    FormComment& comment = forms().get<FormComment>();
    comment.setCaption(QStringLiteral("a comment"));
    comment.show();

    // The button copies the comment window's caption into the text and the label, hides the
    // palette and the comment window, turns the button green and ticks the size box.
    w.main.CommandWriteCommentOnPic_Click();
    FormPastComment* stamp = forms().ifLoaded<FormPastComment>();
    ASSERT_NE(stamp, nullptr);
    EXPECT_TRUE(stamp->isVisible());
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(crLfText(stamp->Text1), QStringLiteral("a comment"));
    EXPECT_EQ(ui(w.main).LabelComment->text(), QStringLiteral("a comment"));
    EXPECT_FALSE(ui(w.main).LabelComment->isHidden());
    EXPECT_EQ(backColor(ui(w.main).CommandWriteCommentOnPic), kGreen);
    EXPECT_TRUE(ui(w.main).CheckOriginalSize->isChecked());
    const Form* shown = forms().find(QStringLiteral("FormComment"));
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST(Stamping, TheCommentStyleReachesTheStampingWindowOnlyWhenItIsOpen)
{
    test::PictureToolsWorld w;
    // With the stamping window not loaded, a comment style does not load it; once it is loaded,
    // the font, back colour and fore colour all reach it at once, and the colours come back as the
    // same numbers.
    applyStyleBack(StyleKind::Comment, QStringLiteral("255"));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormPastComment")));
    w.showPicture({20, 20}, Qt::white);
    forms().get<FormSaveImage>().SaveKariPic();
    FormPastComment& stamp = forms().get<FormPastComment>();
    applyStyleFont(StyleKind::Comment, QStringLiteral("IPAGothic"), QStringLiteral("14"));
    applyStyleBack(StyleKind::Comment, QStringLiteral("65280"));
    applyStyleFore(StyleKind::Comment, QStringLiteral("16711680"));
    EXPECT_EQ(stamp.Text1->font().pointSizeF(), 14);
    EXPECT_EQ(backColor(&stamp), 65280u);
    EXPECT_EQ(foreColor(stamp.Text1), 16711680u);
}

} // namespace
