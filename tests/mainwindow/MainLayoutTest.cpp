// The arithmetic of the main window's layouts, as tables of window sizes.
#include <gtest/gtest.h>

#include "mainwindow/MainLayout.h"
#include "support/QtPrinters.h"

namespace vt::test {
namespace {

// The controls at their design sizes.
NormalLayoutInput designInput(QSize client, bool needH = false, bool needV = false)
{
    // Design rectangles in twips; only client and the two bar flags vary between rows.
    NormalLayoutInput in;
    in.client = client;
    in.frame1 = QRect(10500, 0, 1395, 8175);
    in.frame2 = QRect(90, 0, 10125, 315);
    in.frame3 = QRect(60, 7290, 10305, 915);
    in.hScroll = QRect(150, 7080, 10095, 225);
    in.vScroll = QRect(10200, 300, 255, 6825);
    in.needHScroll = needH;
    in.needVScroll = needV;
    return in;
}

struct NormalCase {
    const char* name;
    QSize client;
    bool needH;
    bool needV;
    QRect frame1;
    QRect frame2;
    QRect frame3;
    QRect picture1;
};

class NormalLayoutTable : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalLayoutTable, PlacesFramesAndPictureArea)
{
    const NormalCase& c = GetParam();
    // Worked design row: Frame1.x = 11880-1395-10 = 10475, with Frame1 centred vertically at
    // (8205-8175)/2 = 15. The strips sit at (11880-1395-10365)/2+50 = 110, and Frame3.y =
    // 8205-915-10 = 7280.
    const NormalLayout out = layOutNormal(designInput(c.client, c.needH, c.needV));
    EXPECT_EQ(out.frame1, c.frame1);
    EXPECT_EQ(out.frame2, c.frame2);
    EXPECT_EQ(out.frame3, c.frame3);
    // Picture1 starts at Frame2's bottom, 10+315 = 325. Its width is Frame1.x less 100, and less
    // the bar's 255 when that bar is needed: 10475-255-100 = 10120. Its height is Frame3.y-325-40
    // = 6915, less 245 with the horizontal bar.
    EXPECT_EQ(out.picture1, c.picture1);
    // picture2 takes picture1's size at the origin.
    EXPECT_EQ(out.picture2, QRect(QPoint(0, 0), c.picture1.size()));
    // Both bars are 100 shorter than the picture area's side they run along.
    EXPECT_EQ(out.hScroll.width(), c.picture1.width() - 100);
    EXPECT_EQ(out.vScroll.height(), c.picture1.height() - 100);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NormalLayoutTable,
    ::testing::Values(
        // The design client area: Frame1 at 10475, 15; strips at offset 110.
        NormalCase{"design", {11880, 8205}, false, false, {10475, 15, 1395, 8175}, {110, 10, 10365, 315},
                   {110, 7280, 10365, 915}, {110, 325, 10375, 6915}},
        // A wider and taller window: the strips stay centred beside Frame1.
        NormalCase{"large", {18000, 12000}, false, false, {16595, 1912, 1395, 8175}, {3170, 10, 10365, 315},
                   {3170, 11075, 10365, 915}, {110, 325, 16495, 10710}},
        // (12000 - 1395 - 10365) / 2 + 50 = 170; (9001 - 8175) / 2 = 413 halves to even.
        NormalCase{"odd height", {12000, 9001}, false, false, {10595, 413, 1395, 8175}, {170, 10, 10365, 315},
                   {170, 8076, 10365, 915}, {110, 325, 10495, 7711}},
        // Too narrow for the strips: the offset is not positive, the strips stay.
        NormalCase{"narrow", {11000, 8205}, false, false, {9595, 15, 1395, 8175}, {90, 0, 10365, 315},
                   {60, 7290, 10305, 915}, {110, 315, 9495, 6935}},
        // The horizontal bar takes its height and a gap above Frame3.
        NormalCase{"horizontal bar", {11880, 8205}, true, false, {10475, 15, 1395, 8175}, {110, 10, 10365, 315},
                   {110, 7280, 10365, 915}, {110, 325, 10375, 6670}},
        // The vertical bar stands against Frame1; the area ends 100 short of it.
        NormalCase{"vertical bar", {11880, 8205}, false, true, {10475, 15, 1395, 8175}, {110, 10, 10365, 315},
                   {110, 7280, 10365, 915}, {110, 325, 10120, 6915}},
        NormalCase{"both bars", {11880, 8205}, true, true, {10475, 15, 1395, 8175}, {110, 10, 10365, 315},
                   {110, 7280, 10365, 915}, {110, 325, 10120, 6670}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "odd height" becomes
        // odd_height.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(NormalLayout, BarsArePlacedOnlyWhenNeeded)
{
    const NormalLayout none = layOutNormal(designInput({11880, 8205}));
    EXPECT_FALSE(none.showHScroll);
    EXPECT_FALSE(none.showVScroll);
    // An unneeded horizontal bar keeps its place.
    EXPECT_EQ(none.hScroll.topLeft(), QPoint(150, 7080));

    const NormalLayout both = layOutNormal(designInput({11880, 8205}, true, true));
    EXPECT_TRUE(both.showHScroll);
    EXPECT_TRUE(both.showVScroll);
    // The needed horizontal bar sits 225+20 above Frame3. The vertical bar stands its 255 left of
    // Frame1, 10 below the picture top.
    EXPECT_EQ(both.hScroll.topLeft(), QPoint(100, 7280 - 225 - 20));
    EXPECT_EQ(both.vScroll.topLeft(), QPoint(10475 - 255, 325 + 10));
}

struct SpringCase {
    const char* name;
    QSize outer;
    // nullopt means the window is left as it is.
    std::optional<QSize> wanted;
};

class SpringBackTable : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringBackTable, KeepsTheSmallestNormalSize)
{
    // Each side below the minimum of 12000 x 8500 is raised to it, and the other side is kept. For
    // example, 9000 x 9000 becomes 12000 x 9000.
    EXPECT_EQ(springBackSize(GetParam().outer), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpringBackTable,
                         ::testing::Values(SpringCase{"fits", {12000, 8500}, std::nullopt},
                                           SpringCase{"large", {20000, 15000}, std::nullopt},
                                           SpringCase{"narrow", {9000, 9000}, QSize(12000, 9000)},
                                           SpringCase{"low", {13000, 6000}, QSize(13000, 8500)},
                                           SpringCase{"both", {3000, 3000}, QSize(12000, 8500)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillLayout, CoversTheClientArea)
{
    // The fill layout takes the whole client rectangle from the origin.
    EXPECT_EQ(layOutFill({19200, 14400}), QRect(0, 0, 19200, 14400));
}

} // namespace
} // namespace vt::test
