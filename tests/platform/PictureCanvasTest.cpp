/*
 * Tests the flood fill and the picture canvas by drawing small pictures from rows of characters
 * and reading the result back as rows, so that each expectation is a picture one can read. The
 * parameterised fill cases cover border and surface fills, gaps in a border, the picture's edge
 * and starts that fill nothing. The canvas tests check that drawings lie over a picture that is
 * kept, that inverting twice gives the picture back, that twips are fifteen pixels, how a fill's
 * start point is rounded and how printing moves the current position.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/PictureCanvas.h"

using namespace vt;

namespace {

// Pictures drawn from rows of characters: '#' black, '.' white, 'r' red.
QImage pictureOf(const std::vector<const char*>& rows)
{
    // The width comes from the first row, so every row must be at least that long; any character
    // other than '#' and 'r' becomes white.
    QImage image(static_cast<int>(strlen(rows[0])), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[y][x];
            image.setPixelColor(x, y, c == '#' ? QColor(Qt::black) : c == 'r' ? QColor(Qt::red) : QColor(Qt::white));
        }
    }
    return image;
}

// The picture back as rows: '#' black, '.' white, 'r' red, 'g' green, '?' other.
std::vector<std::string> rowsOf(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off so that only the colour decides the character; a pixel
            // of any other colour shows as '?' and makes the comparison fail where it can be seen.
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            row += p == 0 ? '#' : p == 0xFFFFFF ? '.' : p == 0xFF0000 ? 'r' : p == 0x00FF00 ? 'g' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// One fill: the picture, the start point, whether the reference colour is a border to stop at or
// the surface to replace, what floodFill is expected to return, and the picture after it.
struct FillCase {
    const char* name;
    std::vector<const char*> picture;
    QPoint start;
    FloodFillType type;
    QColor reference;
    bool filled;
    std::vector<std::string> expected;
};

class FloodFillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFillCases, FillsExactlyTheConnectedArea)
{
    const FillCase& c = GetParam();
    QImage image = pictureOf(c.picture);
    // The fill colour is green in every case, so each 'g' in the expected rows marks a filled
    // pixel.
    EXPECT_EQ(floodFill(image, c.start, c.reference, c.type, Qt::green), c.filled);
    EXPECT_EQ(rowsOf(image), c.expected);
}

// The last argument makes each case's name the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FloodFillCases,
    ::testing::Values(
        FillCase{"ClosedShapeKeepsTheFillInside",
                 {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}, {3, 2}, FloodFillType::Border,
                 Qt::black, true,
                 {".......", ".#####.", ".#ggg#.", ".#ggg#.", ".#####.", "......."}},
        FillCase{"AGapInTheBorderLetsTheFillOut",
                 {".....", ".###.", ".#...", ".###.", "....."}, {2, 2}, FloodFillType::Border, Qt::black, true,
                 {"ggggg", "g###g", "g#ggg", "g###g", "ggggg"}},
        FillCase{"ADiagonalGapDoesNotLeak",
                 {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."}, {2, 2}, FloodFillType::Border, Qt::black, true,
                 {"..#..", ".#g#.", "#ggg#", ".#g#.", "..#.."}},
        FillCase{"ThePictureEdgeStopsTheFill",
                 {"..#..", "..#..", "..#.."}, {0, 0}, FloodFillType::Border, Qt::black, true,
                 {"gg#..", "gg#..", "gg#.."}},
        FillCase{"ABorderFillOfAnotherColourCrossesBlack",
                 {"..#..", "..#..", "rrrrr"}, {0, 0}, FloodFillType::Border, Qt::red, true,
                 {"ggggg", "ggggg", "rrrrr"}},
        FillCase{"StartingOnTheBorderColourFillsNothing",
                 {".#.", ".#.", ".#."}, {1, 1}, FloodFillType::Border, Qt::black, false,
                 {".#.", ".#.", ".#."}},
        FillCase{"SurfaceReplacesTheConnectedAreaOfTheColour",
                 {"rr.rr", "rr.rr", "....."}, {0, 0}, FloodFillType::Surface, Qt::red, true,
                 {"gg.rr", "gg.rr", "....."}},
        FillCase{"SurfaceStartingOnAnotherColourFillsNothing",
                 {"rr.", "rr.", "..."}, {2, 2}, FloodFillType::Surface, Qt::red, false,
                 {"rr.", "rr.", "..."}},
        FillCase{"AStartOutsideThePictureFillsNothing",
                 {"...", "..."}, {3, 0}, FloodFillType::Border, Qt::black, false, {"...", "..."}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Here the fill colour is the area's own colour, so no pixel changes; the call must still return,
// reporting a fill, and leave the picture as it was.
TEST(FloodFill, AFillColourEqualToTheAreaStillEnds)
{
    QImage image = pictureOf({"....", "....", "...."});
    EXPECT_TRUE(floodFill(image, {1, 1}, Qt::black, FloodFillType::Border, Qt::white));
    EXPECT_EQ(rowsOf(image), (std::vector<std::string>{"....", "....", "...."}));
}

TEST(PictureCanvas, ClearingAndANewBackColourRemoveTheDrawingsButKeepThePicture)
{
    PictureCanvas canvas;
    // With pixels as the unit the coordinates below are pixel positions; the default unit is
    // twips, as a later test checks.
    canvas.scaleUnit = ScaleUnit::Pixels;
    canvas.setPicture(pictureOf({".....", ".....", "....."}));
    canvas.foreColor = Qt::red;
    canvas.line(0, 1, 4, 1);
    // image() shows the picture with the drawings over it, while picture() keeps the picture as it
    // was set.
    EXPECT_EQ(rowsOf(canvas.image())[1], "rrrrr");
    EXPECT_EQ(rowsOf(canvas.picture())[1], ".....");
    canvas.clearDrawings();
    EXPECT_EQ(rowsOf(canvas.image())[1], ".....");
    canvas.line(0, 1, 4, 1);
    // A new back colour drops the line drawn after the clear, and the picture stays white rather
    // than turning blue.
    canvas.setBackColor(Qt::blue);
    EXPECT_EQ(rowsOf(canvas.image())[1], ".....");
}

TEST(PictureCanvas, InvertingTwiceGivesThePictureBack)
{
    PictureCanvas canvas;
    canvas.scaleUnit = ScaleUnit::Pixels;
    canvas.setPicture(pictureOf({"#......", ".......", ".......", ".......", ".......", ".......", "......r"}));
    // The rows of the picture as drawing starts from it, kept to compare after the two inversions.
    const std::vector<std::string> before = rowsOf(canvas.imageForDrawing());
    canvas.drawMode = DrawMode::Invert;
    // In invert mode the box's outline inverts the pixels under it, so row 1 turns black from
    // column 1 to 5; the corner pixels '#' and 'r' lie outside the box and stay.
    canvas.box(1, 1, 5, 5);
    EXPECT_NE(rowsOf(canvas.image()), before);
    EXPECT_EQ(rowsOf(canvas.image())[1], ".#####.");
    // The same box over the same pixels inverts them back.
    canvas.box(1, 1, 5, 5);
    EXPECT_EQ(rowsOf(canvas.image()), before);
}

TEST(PictureCanvas, TwipsArePixelsTimesFifteen)
{
    PictureCanvas canvas;
    canvas.setPicture(pictureOf({"....", "..r.", "...."}));
    EXPECT_EQ(canvas.scaleUnit, ScaleUnit::Twips);
    // In twips (30, 15) is pixel (2, 1); 60 twips is x = 4, one past the last column of a picture
    // four pixels wide, so the colour given is not valid.
    EXPECT_EQ(canvas.point(2 * 15, 1 * 15), QColor(Qt::red));
    EXPECT_FALSE(canvas.point(4 * 15, 0).isValid());
    canvas.scaleUnit = ScaleUnit::Pixels;
    EXPECT_EQ(canvas.point(2, 1), QColor(Qt::red));
}

TEST(PictureCanvas, AFillStartsAtTheNearestPixelHalvesToEven)
{
    PictureCanvas canvas;
    canvas.scaleUnit = ScaleUnit::Pixels;
    canvas.setPicture(pictureOf({"..#..", "..#.."}));
    canvas.fillColor = Qt::green;
    // 2.5 rounds to 2, which is the border itself: nothing is filled.
    EXPECT_FALSE(canvas.fill(2.5, 0, Qt::black, FloodFillType::Border));
    // 3.5 rounds to 4, right of the border.
    EXPECT_TRUE(canvas.fill(3.5, 0, Qt::black, FloodFillType::Border));
    // Only the two columns right of the border are filled, in both rows.
    EXPECT_EQ(rowsOf(canvas.image()), (std::vector<std::string>{"..#gg", "..#gg"}));
}

TEST(PictureCanvas, PrintingMovesDownOneLineHeightAtNinetySixDots)
{
    PictureCanvas canvas;
    canvas.scaleUnit = ScaleUnit::Pixels;
    QImage white(200, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    // A picture of another resolution prints at the same size.
    white.setDotsPerMeterX(11811);
    white.setDotsPerMeterY(11811);
    canvas.setPicture(white);
    canvas.font = QFont(QStringLiteral("IPAGothic"));
    canvas.font.setPointSize(9);
    // The print starts at (10, 5); afterwards x goes back to 0 and y moves down by exactly one
    // text height.
    canvas.currentX = 10;
    canvas.currentY = 5;
    const double height = canvas.textHeight();
    // 9 points at 96 dpi are 12 pixels; a line is a little taller than its font.
    EXPECT_GE(height, 12);
    EXPECT_LT(height, 20);
    canvas.print(QStringLiteral("H"));
    EXPECT_EQ(canvas.currentX, 0);
    EXPECT_DOUBLE_EQ(canvas.currentY, 5 + height);
    // Some pixel within the printed line's band, from x = 10 to 29, must have turned from white,
    // showing that the text was drawn where the position pointed.
    bool inked = false;
    for (int y = 5; y < 5 + height; ++y)
        for (int x = 10; x < 30; ++x)
            inked = inked || canvas.image().pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_TRUE(inked);
}

} // namespace
