/*
 * Tests the drawing palette and the main window's picture-box handlers that draw with it. The
 * fixture shows a white 60 x 40 picture, stores it and loads the palette. choose() checks a tool's
 * option button and then calls that button's click handler, while press, move and release call the
 * picture box's mouse handlers directly with pixel coordinates. Results are read from the shown
 * image, drawings included, or from the store's entry 0. The tests come in three groups: the
 * palette's state, drawing on the picture, and clicks on the picture without a tool.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/SettingsRecord.h"
#include "engine/FormOption.h"
#include "engine/PlayState.h"
#include "mainwindow/FormRClick5.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"
#include "PictureToolsWorld.h"

using namespace vt;

namespace {

// Compared with the start button's back colour once starting the fill has disarmed drawing;
// kLightGrey is the pick button's colour after a swatch or a pick has set the line colour.
constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kLightGrey = 0xC0C0C0;

// The palette opened on a white 60 x 40 picture, with the store holding it.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest()
    {
        w.showPicture({60, 40}, Qt::white);
        forms().get<FormSaveImage>().SaveKariPic();
        palette = &forms().get<FormModPic>();
    }

    // Any button other than the four named falls through to the closed-curve handler.
    void choose(QRadioButton* tool)
    {
        tool->setChecked(true);
        if (tool == palette->OptionCir)
            palette->OptionCir_Click();
        else if (tool == palette->OptionLine)
            palette->OptionLine_Click();
        else if (tool == palette->OptionPen)
            palette->OptionPen_Click();
        else if (tool == palette->OptionSplineOpen)
            palette->OptionSplineOpen_Click();
        else
            palette->OptionSplineClose_Click();
    }

    // Always the left button and no shift keys; x and y are in the picture box's units, which are
    // pixels while the palette is loaded.
    void press(double x, double y) { handlers(w.main).Picture2_MouseDown(Qt::LeftButton, 0, x, y); }
    void move(double x, double y) { handlers(w.main).Picture2_MouseMove(Qt::LeftButton, 0, x, y); }
    void release(double x, double y) { handlers(w.main).Picture2_MouseUp(Qt::LeftButton, 0, x, y); }
    // A press, one move and the release there.
    void stroke(double x1, double y1, double x2, double y2)
    {
        press(x1, y1);
        move(x2, y2);
        release(x2, y2);
    }
    // The displayed image, which includes drawings that are not yet stored.
    QColor shown(int x, int y) const { return ui(w.main).Picture2->image().pixelColor(x, y); }

    test::PictureToolsWorld w;
    FormModPic* palette = nullptr;
};

// ---------------------------------------------------------------------------
// The palette's state

TEST(DrawingPalette, AFirstOpeningShowsTheDefaultsAndStartsFromABlankPicture)
{
    test::PictureToolsWorld w;
    w.showPicture({8, 8}, Qt::red);
    FormModPic& palette = forms().get<FormModPic>();
    EXPECT_EQ(palette.lineColour(), QColor(Qt::black));
    EXPECT_EQ(palette.fillColour(), QColor(Qt::green));
    EXPECT_EQ(palette.ComboLineSize->currentText(), QStringLiteral("1"));
    EXPECT_EQ(palette.ComboMarumeKeisuu->currentText(), QStringLiteral("3"));
    for (int i = 0; i < FormModPic::kSwatches; ++i)
        EXPECT_EQ(colourFromBgr(backColor(palette.LabelColSel[i])), defaultSwatch(i)) << i;
    // The store was empty: the shown picture gave way to a blank one, entry 0.
    EXPECT_EQ(w.stored(0).size(), QSize(400, 300));
    EXPECT_EQ(ui(w.main).Picture2->picture().pixelColor(0, 0), QColor(Qt::white));
    // Loading the palette switches the picture box to pixels; closing it puts the box back to
    // twips, as the last drawing test checks.
    EXPECT_EQ(ui(w.main).Picture2->canvas().scaleUnit, ScaleUnit::Pixels);
}

TEST(DrawingPalette, StoredSettingsComeBackAndAllWhiteEndsGiveTheDefaultPalette)
{
    test::PictureToolsWorld w;
    SettingsRecord& record = DirecData();
    // The line colour with trailing spaces still reads as 255, red, and is written back trimmed;
    // the fill colour does not convert and falls back to green.
    record.ModPicLineColor = QStringLiteral("255            ");
    record.ModPicFillColor = QStringLiteral("not a colour");
    record.ModPicCurveRound = 5;
    record.ModPicLineWidth = 4;
    record.SwatchColor[4] = QStringLiteral("8421504");
    {
        FormModPic& palette = forms().get<FormModPic>();
        EXPECT_EQ(palette.lineColour(), QColor(Qt::red));
        EXPECT_EQ(palette.fillColour(), QColor(Qt::green));
        EXPECT_EQ(palette.curveOrder(), 5);
        EXPECT_EQ(palette.lineWidth(), 4);
        EXPECT_EQ(backColor(palette.LabelColSel[4]), 8421504u);
        EXPECT_EQ(record.ModPicLineColor, QStringLiteral("255"));
    }
    // After the windows are destroyed, a white first swatch and a white last swatch make the whole
    // palette default again, so swatch 4 also loses its stored value.
    forms().destroyAll();
    record.SwatchColor[0] = QStringLiteral("16777215");
    record.SwatchColor[17] = QStringLiteral("16777215");
    FormModPic& again = forms().get<FormModPic>();
    EXPECT_EQ(colourFromBgr(backColor(again.LabelColSel[0])), defaultSwatch(0));
    EXPECT_EQ(colourFromBgr(backColor(again.LabelColSel[4])), defaultSwatch(4));
}

TEST_F(DrawingTest, ChoosingAToolArmsDrawingWithTheRightOkButtons)
{
    // A circle arms drawing and enables OK but not the curve button; a closed curve enables
    // neither of them.
    choose(palette->OptionCir);
    EXPECT_TRUE(palette->drawingArmed());
    EXPECT_TRUE(palette->CommandStopDrawLine->isEnabled());
    EXPECT_FALSE(palette->CommandDoSpline->isEnabled());
    choose(palette->OptionSplineClose);
    EXPECT_TRUE(palette->drawingArmed());
    EXPECT_FALSE(palette->CommandStopDrawLine->isEnabled());
    EXPECT_FALSE(palette->CommandDoSpline->isEnabled());
    // Starting the fill disarms drawing and puts the start button back to the button-face colour.
    palette->CommandStartPaintColor_Click();
    EXPECT_FALSE(palette->drawingArmed());
    EXPECT_EQ(backColor(palette->CommandStartDrawLine), kButtonFace);
}

TEST_F(DrawingTest, PaletteSquaresSetTheLineOrTheFillColour)
{
    choose(palette->OptionPen);
    // The first swatch, green, sets the line colour and leaves the pen armed. The second, red,
    // sets the fill colour, turns the fill button green and saves its red as "255" in the record.
    palette->LabelColSel_Click(3);
    EXPECT_EQ(palette->lineColour(), QColor(Qt::green));
    EXPECT_TRUE(palette->drawingArmed());
    EXPECT_EQ(backColor(palette->CommandPickColLine), kLightGrey);
    palette->LabelColSel_Click(9);
    EXPECT_EQ(palette->fillColour(), QColor(Qt::red));
    EXPECT_EQ(backColor(palette->CommandStartPaintColor), kGreen);
    EXPECT_EQ(DirecData().SwatchColor[9], QStringLiteral("255"));
}

TEST_F(DrawingTest, ACancelledColourDialogChangesNothing)
{
    // With no colours queued, both dialogs count as cancelled. Queued colours are then handed out
    // in order: the first goes to the line colour, which is saved as its BGR number, and the
    // second goes to swatch 2.
    palette->LabelLineColor_Click();
    palette->LabelColSel_DblClick(2);
    EXPECT_EQ(palette->lineColour(), QColor(Qt::black));
    EXPECT_EQ(colourFromBgr(backColor(palette->LabelColSel[2])), defaultSwatch(2));
    w.env.dialogs.colours = {QColor(1, 2, 3), QColor(4, 5, 6)};
    palette->LabelLineColor_Click();
    palette->LabelColSel_DblClick(2);
    EXPECT_EQ(palette->lineColour(), QColor(1, 2, 3));
    EXPECT_EQ(DirecData().ModPicLineColor, QString::number(colourToBgr(QColor(1, 2, 3))));
    EXPECT_EQ(colourFromBgr(backColor(palette->LabelColSel[2])), QColor(4, 5, 6));
}

// ---------------------------------------------------------------------------
// Drawing on the picture

TEST_F(DrawingTest, NothingArmedMeansNoDrawing)
{
    // With no tool armed, the whole stroke leaves the shown image equal to the picture.
    press(5, 5);
    move(30, 5);
    release(30, 5);
    EXPECT_EQ(ui(w.main).Picture2->image(), ui(w.main).Picture2->picture());
}

TEST_F(DrawingTest, TheLineFollowsThePointerAndEndsAtTheRelease)
{
    choose(palette->OptionLine);
    press(5, 5);
    // Each move redraws the preview from the press point, so the move to 5,30 wipes out the
    // horizontal preview.
    move(40, 5);
    EXPECT_EQ(shown(20, 5), QColor(Qt::black));
    move(5, 30);
    // The earlier preview is gone.
    EXPECT_EQ(shown(20, 5), QColor(Qt::white));
    release(5, 30);
    EXPECT_EQ(shown(5, 20), QColor(Qt::black));
    EXPECT_EQ(shown(20, 5), QColor(Qt::white));
}

TEST_F(DrawingTest, ThePenDrawsOnlyStepsLongerThanOnePixel)
{
    choose(palette->OptionPen);
    // A one-pixel step from 10 to 11 draws nothing, while the ten-pixel step to 20 does.
    press(10, 10);
    move(11, 10);
    EXPECT_EQ(shown(11, 10), QColor(Qt::white));
    move(20, 10);
    EXPECT_EQ(shown(15, 10), QColor(Qt::black));
    move(20, 30);
    release(20, 30);
    EXPECT_EQ(shown(20, 25), QColor(Qt::black));
}

// Each tool's strokes one after another on one picture: every stroke starts where
// its own press was; the line and circle previews clear what was drawn since the
// picture was last stored, the pen and a new arming do not.
TEST_F(DrawingTest, EachToolsStrokesInSequenceStartAtTheirOwnPress)
{
    choose(palette->OptionLine);
    stroke(5, 5, 50, 5);
    EXPECT_EQ(shown(25, 5), QColor(Qt::black));

    // The pen begins where it went down, not at the line's start.
    choose(palette->OptionPen);
    press(10, 30);
    move(20, 30);
    move(20, 35);
    release(20, 35);
    EXPECT_EQ(shown(15, 30), QColor(Qt::black));
    // 7,17 lies on a straight line from the earlier line's start at 5,5 to the pen's press at
    // 10,30; it stays white, so the pen did not join from there.
    EXPECT_EQ(shown(7, 17), QColor(Qt::white));
    EXPECT_EQ(shown(25, 5), QColor(Qt::black));

    choose(palette->OptionCir);
    stroke(40, 25, 48, 25);
    EXPECT_EQ(shown(48, 25), QColor(Qt::black));
    // The line at 25,5 was never stored, so the circle's preview clears it.
    EXPECT_EQ(shown(25, 5), QColor(Qt::white));

    // Arming again keeps the circle; the pen's stroke starts at its press.
    palette->CommandStartDrawLine_Click();
    choose(palette->OptionPen);
    stroke(5, 20, 15, 20);
    EXPECT_EQ(shown(48, 25), QColor(Qt::black));
    EXPECT_EQ(shown(10, 20), QColor(Qt::black));
    // A point between the circle and the pen's press at 5,20 stays white, so the pen's stroke did
    // not begin at the circle.
    EXPECT_EQ(shown(30, 22), QColor(Qt::white));
}

// A press that comes while the start button still flashes is not a drawing press:
// the moves and the release of its stroke draw nothing and clear nothing.
TEST_F(DrawingTest, AStrokeWhosePressCameBeforeDrawingWasArmedDrawsNothing)
{
    choose(palette->OptionCir);
    stroke(40, 20, 48, 20);
    ASSERT_EQ(shown(48, 20), QColor(Qt::black));

    palette->OptionLine->setChecked(true);
    bool armedAtPress = true;
    // The hook runs at the next clock pump, which comes inside OptionLine_Click while the start
    // button flashes, so this press arrives before drawing is armed; armedAtPress records that.
    w.env.clock.atPump[w.env.clock.pumps + 1] = [&] {
        armedAtPress = palette->drawingArmed();
        press(2, 38);
    };
    palette->OptionLine_Click();
    EXPECT_FALSE(armedAtPress);
    ASSERT_TRUE(palette->drawingArmed());
    move(30, 38);
    release(30, 38);
    // No line appears along the stroke, and the stored circle is not cleared.
    EXPECT_EQ(shown(15, 38), QColor(Qt::white));
    EXPECT_EQ(shown(35, 29), QColor(Qt::white));
    EXPECT_EQ(shown(48, 20), QColor(Qt::black));

    // The next stroke, pressed while armed, draws.
    stroke(2, 38, 30, 38);
    EXPECT_EQ(shown(15, 38), QColor(Qt::black));
}

TEST_F(DrawingTest, APressWithALineWidthThatIsNoNumberDoesNothing)
{
    choose(palette->OptionLine);
    press(10, 10);
    // A width that is not a number makes the press be ignored, so the stroke start keeps 10,10
    // from the earlier press.
    palette->ComboLineSize->setCurrentText(QStringLiteral("thick"));
    press(40, 30);
    EXPECT_EQ(ui(w.main).StrokeStartX, 10);
    EXPECT_EQ(ui(w.main).StrokeStartY, 10);
    palette->ComboLineSize->setCurrentText(QStringLiteral("3"));
    press(10, 20);
    release(30, 20);
    // With width 3, the line from 10,20 to 30,20 also covers row 21, one row below its centre.
    EXPECT_EQ(shown(20, 21), QColor(Qt::black));
}

TEST_F(DrawingTest, OkMakesTheDrawingPartOfThePicture)
{
    choose(palette->OptionLine);
    press(5, 5);
    move(40, 5);
    release(40, 5);
    // OK stores the drawing, so clearing the canvas drawings still leaves it shown, and drawing
    // stays armed for the next stroke.
    palette->CommandStopDrawLine_Click();
    EXPECT_EQ(w.stored(0).pixelColor(20, 5), QColor(Qt::black));
    ui(w.main).Picture2->canvas().clearDrawings();
    EXPECT_EQ(shown(20, 5), QColor(Qt::black));
    EXPECT_TRUE(palette->drawingArmed());
}

TEST_F(DrawingTest, ACurveNeedsFourPointsThenItsPointsCanBeDragged)
{
    choose(palette->OptionSplineOpen);
    const QPointF points[] = {{10, 10}, {20, 30}, {40, 30}, {50, 10}};
    for (const QPointF& p : points) {
        EXPECT_FALSE(palette->CommandDoSpline->isEnabled());
        press(p.x(), p.y());
    }
    EXPECT_TRUE(palette->CommandDoSpline->isEnabled());
    // CurvePointLast holds the index of the last point: 3 after four presses.
    EXPECT_EQ(ui(w.main).CurvePointLast, 3);

    palette->CommandDoSpline_Click();
    EXPECT_FALSE(ui(w.main).CurveAddingPoints);
    EXPECT_TRUE(palette->CommandStopDrawLine->isEnabled());
    // The open curve begins on its first point; the marks stand around the points.
    EXPECT_EQ(shown(10, 10), QColor(Qt::black));
    EXPECT_EQ(shown(7, 7), QColor(Qt::black));

    // A press more than 3 pixels away picks nothing; one within 3 picks the point.
    press(46, 10);
    EXPECT_EQ(ui(w.main).CurveDragPoint, -1);
    // 52,12 is two pixels from point 3 at 50,10 in each direction, while 46,10 was four pixels
    // away.
    press(52, 12);
    EXPECT_EQ(ui(w.main).CurveDragPoint, 3);
    move(55, 20);
    // The point ends where the button is released, not at the last move.
    release(55, 35);
    EXPECT_EQ(ui(w.main).CurveDragPoint, -1);
    EXPECT_FLOAT_EQ(ui(w.main).CurvePointX[3], 55);
    EXPECT_FLOAT_EQ(ui(w.main).CurvePointY[3], 35);
    EXPECT_EQ(shown(55, 35), QColor(Qt::black));

    // OK draws the curve without marks, stores it and starts the next curve.
    palette->CommandStopDrawLine_Click();
    const QImage stored = w.stored(0);
    EXPECT_EQ(stored.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(stored.pixelColor(55, 35), QColor(Qt::black));
    EXPECT_EQ(stored.pixelColor(7, 7), QColor(Qt::white));
    EXPECT_TRUE(ui(w.main).CurveAddingPoints);
    // -1 means the next curve has no points yet, and adding points is on again.
    EXPECT_EQ(ui(w.main).CurvePointLast, -1);
}

TEST_F(DrawingTest, TheFloodFillFillsInsideTheLineColourAndStaysArmed)
{
    choose(palette->OptionLine);
    // Four lines, each stored with OK, make a closed black square from 10 to 30.
    for (const auto& [x1, y1, x2, y2] : {std::array<double, 4>{10, 10, 30, 10}, {30, 10, 30, 30}, {30, 30, 10, 30},
                                         std::array<double, 4>{10, 30, 10, 10}}) {
        press(x1, y1);
        release(x2, y2);
        palette->CommandStopDrawLine_Click();
    }
    palette->LabelColSel_Click(14); // blue, arms the fill
    // A release inside the square fills it with blue; the outside stays white until a release
    // there fills it, and the black border stops both fills.
    release(20, 20);
    EXPECT_EQ(shown(20, 20), QColor(Qt::blue));
    EXPECT_EQ(shown(5, 5), QColor(Qt::white));
    release(5, 5);
    EXPECT_EQ(shown(5, 5), QColor(Qt::blue));
    EXPECT_EQ(shown(10, 20), QColor(Qt::black));
}

TEST_F(DrawingTest, APickTakesThePixelsColourOnce)
{
    ui(w.main).Picture2->imageForDrawing().setPixelColor(3, 4, Qt::red);
    // The pick takes one pixel's colour on the next release only; the release at 0,0 that follows
    // leaves the line colour red.
    palette->CommandPickColLine_Click();
    release(3, 4);
    EXPECT_EQ(palette->lineColour(), QColor(Qt::red));
    EXPECT_EQ(backColor(palette->CommandPickColLine), kLightGrey);
    release(0, 0);
    EXPECT_EQ(palette->lineColour(), QColor(Qt::red));
    palette->CommandPickColFill_Click();
    release(0, 0);
    // The fill pick at 0,0 takes that pixel's white.
    EXPECT_EQ(palette->fillColour(), QColor(Qt::white));
}

TEST_F(DrawingTest, MouseEventsOnThePictureReachTheToolsInPixels)
{
    choose(palette->OptionLine);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        // Presses and releases name the left button as the one that changed, and moves name none;
        // the button is held during the press and the moves.
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(ui(w.main).Picture2, &event);
    };
    send(QEvent::MouseButtonPress, {5, 8}, Qt::LeftButton);
    send(QEvent::MouseMove, {45, 8}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {45, 8}, Qt::NoButton);
    EXPECT_EQ(shown(25, 8), QColor(Qt::black));
}

TEST_F(DrawingTest, ClosingThePaletteStoresTheDrawingAndPutsThePictureBoxBack)
{
    const QColor back = ui(w.main).Picture2->backColor();
    choose(palette->OptionCir);
    press(30, 20);
    move(40, 20);
    release(40, 20);
    // The width set just before closing is saved; the curve order keeps its default of 3, and
    // swatch 5 is saved as "16711680".
    palette->ComboLineSize->setCurrentText(QStringLiteral("2"));
    forms().unload<FormModPic>();
    EXPECT_EQ(w.stored(0).pixelColor(40, 20), QColor(Qt::black));
    EXPECT_EQ(backColor(ui(w.main).CommandModPic), kGrey);
    EXPECT_EQ(ui(w.main).Picture2->canvas().scaleUnit, ScaleUnit::Twips);
    EXPECT_EQ(ui(w.main).Picture2->backColor(), back);
    EXPECT_EQ(DirecData().ModPicLineWidth, 2);
    EXPECT_EQ(DirecData().ModPicCurveRound, 3);
    EXPECT_EQ(DirecData().SwatchColor[5], QStringLiteral("16711680"));
}

// ---------------------------------------------------------------------------
// Clicks without a tool

TEST(PictureClicks, ARightClickOpensTheMenuAtTheClickUnlessATool)
{
    test::PictureToolsWorld w;
    w.showPicture({60, 40}, Qt::white);
    ui(w.main).Picture2->canvas().scaleUnit = ScaleUnit::Pixels;
    ui(w.main).Picture2->move(20, 30);
    // The picture box is moved to 20,30 so the menu's position must come from mapping the click at
    // 5,7 to the screen.
    handlers(w.main).Picture2_MouseUp(Qt::RightButton, 0, 5, 7);
    FormRClick5* menu = forms().ifLoaded<FormRClick5>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), ui(w.main).Picture2->mapToGlobal(QPoint(5, 7)));
    menu->CommandClose_Click();
    // Runs any deferred deletion from the close so the menu is gone, and the later nullptr check
    // shows that the second click opened no new menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FormModPic& palette = forms().get<FormModPic>();
    // While the palette is shown, a right click opens no menu.
    palette.show();
    handlers(w.main).Picture2_MouseUp(Qt::RightButton, 0, 5, 7);
    EXPECT_EQ(forms().ifLoaded<FormRClick5>(), nullptr);
}

TEST(PictureClicks, ALeftClickStopsAutomaticPaging)
{
    test::PictureToolsWorld w;
    w.showPicture({60, 40}, Qt::white);
    setAutoPagingRunning(true);
    handlers(w.main).Picture2_MouseUp(Qt::LeftButton, 0, 5, 7);
    EXPECT_EQ(playState().AutoPagingRunning, False);
    ASSERT_NE(forms().ifLoaded<FormOption>(), nullptr);
    EXPECT_TRUE(forms().ifLoaded<FormOption>()->isVisible());
    // No palette was opened by asking about its tools.
    EXPECT_EQ(forms().ifLoaded<FormModPic>(), nullptr);
}

TEST(PictureClicks, TheDrawingButtonOpensThePaletteBesideTheStoreAndTicksOriginalSize)
{
    test::PictureToolsWorld w;
    ui(w.main).CheckOriginalSize->setChecked(false);
    w.showPicture({60, 40}, Qt::white);
    handlers(w.main).CommandModPic_Click();
    FormModPic* palette = forms().ifLoaded<FormModPic>();
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_TRUE(palette && store);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(store->isVisible());
    EXPECT_TRUE(ui(w.main).CheckOriginalSize->isChecked());
    EXPECT_EQ(backColor(ui(w.main).CommandModPic), kGreen);
    // The store sits right beside the palette: its x is the palette's x plus the palette's frame
    // width.
    EXPECT_EQ(store->x(), palette->x() + palette->frameGeometry().width());
    // The picture keeps its own size.
    EXPECT_EQ(ui(w.main).Picture2->size(), ui(w.main).Picture2->picture().size());
}

} // namespace
