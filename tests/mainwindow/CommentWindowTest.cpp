// The floating comment window: its style from the settings record, its size around
// the comment, dragging it, its menu (erase, style window), and dragging the comment
// stamp marker of the main window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWindow>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "core/SettingsRecord.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormOmake.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

class CommentWindowTest : public ::testing::Test {
protected:
    CommentWindowTest()
    {
        FormComment::dragState() = {};
    }

    // The comment window shown at a known place, as the display routines show it.
    FormComment& shownComment(const QPoint& at = QPoint(200, 150))
    {
        FormComment& comment = forms().get<FormComment>();
        comment.setCaption(QStringLiteral("Red page"));
        comment.showOwned(world.main);
        comment.move(at);
        return comment;
    }

    // The comment's menu, opened by a right release at (x, y) twips in the label.
    FormOmake& openedMenu(FormComment& comment, double x = 450, double y = 300)
    {
        comment.Label1_MouseDown(Qt::RightButton, x, y);
        comment.Label1_MouseUp(Qt::RightButton, x, y);
        FormOmake* menu = forms().ifLoaded<FormOmake>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    test::ShowingWorld world;
};

// --- Style ---------------------------------------------------------------------------

struct StyleCase {
    const char* name;
    const char* fontName;
    const char* fontSize;
    const char* backColour;
    const char* foreColour;
    const char* expectedFamily;  // nullptr: the design font
    double expectedSize;         // 0: the design size
    std::int64_t expectedBack;   // -1: the design colour
    std::int64_t expectedFore;
};

class CommentStyleTest : public CommentWindowTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(CommentStyleTest, LoadTakesTheCommentStyleOfTheRecord)
{
    const StyleCase& c = GetParam();
    const FormComment design;
    SettingsRecord& record = DirecData();
    record.CommentFontName = fixedText(QString::fromUtf8(c.fontName), kStyleFieldWidth);
    record.CommentFontSize = fixedText(QString::fromUtf8(c.fontSize), kStyleFieldWidth);
    record.CommentBackColor = fixedText(QString::fromUtf8(c.backColour), kStyleFieldWidth);
    record.CommentForeColor = fixedText(QString::fromUtf8(c.foreColour), kStyleFieldWidth);

    const FormComment& comment = forms().get<FormComment>();

    const QFont font = comment.Label1->font();
    EXPECT_EQ(font.family(), c.expectedFamily ? QString::fromUtf8(c.expectedFamily) : design.Label1->font().family());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), c.expectedSize > 0 ? c.expectedSize : design.Label1->font().pointSizeF());
    EXPECT_EQ(backColor(&comment), c.expectedBack >= 0 ? std::uint32_t(c.expectedBack) : backColor(&design));
    EXPECT_EQ(foreColor(comment.Label1), c.expectedFore >= 0 ? std::uint32_t(c.expectedFore) : foreColor(design.Label1));
    // The label stands 100 twips in from the top-left corner, the window around it.
    EXPECT_EQ(comment.Label1->pos(), QPoint((comment.width() - comment.Label1->width()) / 2,
                                            (comment.height() - comment.Label1->height()) / 2));
    EXPECT_EQ(comment.width(), comment.Label1->width() + twipsToPixels(200));
}

const StyleCase kStyles[] = {
    {"AllFields", "MS UI Gothic", "14", "&H00FF8080&", "255", "MS UI Gothic", 14, 0xFF8080, 0xFF},
    {"BlanksAroundValues", "  Serif ", " 11 ", " &H80FF80 ", " &HFF0000", "Serif", 11, 0x80FF80, 0xFF0000},
    {"EmptyFields", "", "", "", "", nullptr, 0, -1, -1},
    {"NoNumbers", "Serif", "big", "blue", "x", "Serif", 0, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Fields, CommentStyleTest, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Size ------------------------------------------------------------------------------

TEST_F(CommentWindowTest, LongerCommentGrowsTheWindowAndKeepsItsTopLeft)
{
    FormComment& comment = shownComment();
    const QPoint corner = comment.frameGeometry().topLeft();
    const int oneLineHeight = comment.height();
    const int oneLineLabel = comment.Label1->height();

    comment.setCaption(QStringLiteral("First line of the comment\r\nsecond\r\nthird"));

    EXPECT_EQ(comment.frameGeometry().topLeft(), corner);
    EXPECT_GT(comment.Label1->height(), oneLineLabel);
    EXPECT_EQ(comment.height() - oneLineHeight, comment.Label1->height() - oneLineLabel);
    EXPECT_EQ(comment.Label1->text(), QStringLiteral("First line of the comment\nsecond\nthird"));
    EXPECT_EQ(comment.width(), comment.Label1->width() + twipsToPixels(200));
    EXPECT_EQ(comment.Label1->x(), (comment.width() - comment.Label1->width()) / 2);
    EXPECT_EQ(comment.Label1->y(), (comment.height() - comment.Label1->height()) / 2);
}

// --- Dragging --------------------------------------------------------------------------

struct DragCase {
    const char* name;
    Qt::MouseButtons held;
    double dx, dy;  // pointer offset from the press point, twips
    bool moves;
};

class CommentDragTest : public CommentWindowTest, public ::testing::WithParamInterface<DragCase> {};

// The window moves only with exactly the left button held and only once the pointer
// is more than 10 twips from the press point; then it moves by the whole offset.
TEST_P(CommentDragTest, FollowsThePointerPastTheThreshold)
{
    const DragCase& c = GetParam();
    FormComment& comment = shownComment(QPoint(200, 150));
    comment.Label1_MouseDown(Qt::LeftButton, 300, 300);
    comment.Label1_MouseMove(c.held, 300 + c.dx, 300 + c.dy);

    const QPoint expected = c.moves ? QPoint(twipsToPixels(3000 + c.dx), twipsToPixels(2250 + c.dy)) : QPoint(200, 150);
    EXPECT_EQ(comment.frameGeometry().topLeft(), expected);
}

const DragCase kDrags[] = {
    {"TenTwipsAcross", Qt::LeftButton, 10, 0, false},
    {"TenTwipsDiagonal", Qt::LeftButton, -6, 8, false},
    {"ElevenTwipsAcross", Qt::LeftButton, 11, 0, true},
    {"DiagonalJustPast", Qt::LeftButton, 8, -8, true},
    {"FarAway", Qt::LeftButton, -450, 300, true},
    {"LeftAndRightHeld", Qt::LeftButton | Qt::RightButton, 450, 300, false},
    {"RightHeld", Qt::RightButton, 450, 300, false},
    {"NoButton", Qt::NoButton, 450, 300, false},
};

INSTANTIATE_TEST_SUITE_P(Moves, CommentDragTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommentWindowTest, MoveWithoutAnyPressDoesNotDrag)
{
    FormComment& comment = shownComment(QPoint(200, 150));
    comment.Label1_MouseMove(Qt::LeftButton, 900, 900);
    EXPECT_EQ(comment.frameGeometry().topLeft(), QPoint(200, 150));
}

// The label's own mouse events reach the handlers in twips: 10 pixels of pointer
// travel move the window by 10 pixels.
TEST_F(CommentWindowTest, MouseEventsOnTheLabelDragTheWindow)
{
    FormComment& comment = shownComment(QPoint(200, 150));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 5), comment.Label1->mapToGlobal(QPointF(20, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(comment.Label1, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 12), comment.Label1->mapToGlobal(QPointF(30, 12)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(comment.Label1, &move);
    EXPECT_EQ(comment.frameGeometry().topLeft(), QPoint(210, 157));
}

// --- The menu ----------------------------------------------------------------------------

// The menu opens at the window's position plus the release point in the label:
// 3000 + 450 twips (230 px) and 2250 + 300 twips (170 px).
TEST_F(CommentWindowTest, RightReleaseOpensTheMenuAtTheReleasePoint)
{
    FormComment& comment = shownComment(QPoint(200, 150));
    FormOmake& menu = openedMenu(comment, 450, 300);

    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.frameGeometry().topLeft(), QPoint(230, 170));
    ASSERT_NE(menu.windowHandle(), nullptr);
    EXPECT_EQ(menu.windowHandle()->transientParent(), comment.windowHandle());
    EXPECT_FALSE(menu.Option1->isChecked());
    EXPECT_FALSE(menu.Option2->isChecked());
    EXPECT_EQ(menu.Option1->text(), QStringLiteral("コメント消去"));
    EXPECT_EQ(menu.Option2->text(), QStringLiteral("文字、背景色変更"));
    EXPECT_TRUE(menu.Option3->text().isEmpty());
}

TEST_F(CommentWindowTest, LeftOrMiddleReleaseOpensNoMenu)
{
    FormComment& comment = shownComment();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        comment.Label1_MouseDown(button, 300, 300);
        comment.Label1_MouseUp(button, 300, 300);
    }
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormOmake")));
}

// Erasing closes the comment, the style window and the menu, whose own handler is
// still running while the comment goes: the menu must outlive it.
TEST_F(CommentWindowTest, EraseClosesCommentStyleWindowAndMenu)
{
    FormComment& comment = shownComment();
    FormOmake& menu = openedMenu(comment);
    menu.Option2->click();
    QPointer<FormComment> commentAlive(&comment);
    QPointer<FormOmake> menuAlive(&menu);
    QPointer<FormSetFontAndColor> styleAlive(forms().ifLoaded<FormSetFontAndColor>());
    ASSERT_FALSE(styleAlive.isNull());
    bool menuLivedThroughItsHandler = false;
    // Connected after the menu's own handler, so it runs once that has returned.
    QObject::connect(menu.Option1, &QRadioButton::clicked,
                     [&] { menuLivedThroughItsHandler = !menuAlive.isNull() && !commentAlive.isNull(); });

    menu.Option1->click();

    EXPECT_TRUE(menuLivedThroughItsHandler);
    for (const char* name : {"FormComment", "FormOmake", "FormSetFontAndColor"})
        EXPECT_FALSE(forms().isLoaded(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(menuAlive->isVisible());
    EXPECT_FALSE(commentAlive->isVisible());
    EXPECT_FALSE(styleAlive->isVisible());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(commentAlive.isNull());
    EXPECT_TRUE(menuAlive.isNull());
    EXPECT_TRUE(styleAlive.isNull());
    // The engine shows a new comment afterwards as if nothing had happened.
    FormComment& again = shownComment();
    EXPECT_TRUE(again.isVisible());
}

TEST_F(CommentWindowTest, EraseWithoutStyleWindowClosesCommentAndMenu)
{
    FormComment& comment = shownComment();
    openedMenu(comment).Option1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormComment")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormOmake")));
}

// The colour entry opens the comment style at the menu's own place each time and is
// cleared again; the menu stays open.
TEST_F(CommentWindowTest, ColourEntryOpensTheStyleWindowAtTheMenuEachTime)
{
    FormComment& comment = shownComment();
    FormOmake& menu = openedMenu(comment);
    for (const QPoint at : {QPoint(230, 170), QPoint(400, 90)}) {
        // Hidden before each click, so that the window seen is the one this click showed.
        if (FormSetFontAndColor* shown = forms().ifLoaded<FormSetFontAndColor>())
            shown->hide();
        menu.move(at);
        menu.Option2->click();
        FormSetFontAndColor* style = forms().ifLoaded<FormSetFontAndColor>();
        ASSERT_NE(style, nullptr);
        EXPECT_TRUE(style->isVisible());
        EXPECT_EQ(style->frameGeometry().topLeft(), at);
        EXPECT_FALSE(menu.Option2->isChecked());
        EXPECT_TRUE(menu.isVisible());
    }
    ASSERT_NE(forms().ifLoaded<FormSetFontAndColor>()->windowHandle(), nullptr);
    EXPECT_EQ(forms().ifLoaded<FormSetFontAndColor>()->windowHandle()->transientParent(), world.main->windowHandle());
    // The panel that opened it stays hidden.
    EXPECT_FALSE(forms().ifLoaded<FormEdit2>()->isVisible());
}

// The display routines close the comment of an entry that has none: its menu goes
// with it.
TEST_F(CommentWindowTest, MenuGoesWhenTheCommentIsClosed)
{
    FormComment& comment = shownComment();
    openedMenu(comment);
    forms().unload<FormComment>();
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormOmake")));
}

// --- The stamp marker on the picture -------------------------------------------------------

struct MarkerCase {
    const char* name;
    Qt::MouseButtons held;
    bool moves;
};

class StampMarkerTest : public CommentWindowTest, public ::testing::WithParamInterface<MarkerCase> {};

// Pressed at 150, 150 twips inside the label and moved to 465, 300: the label moves
// by 315 and 150 twips (21 and 10 px) with no threshold.
TEST_P(StampMarkerTest, FollowsThePointerOnlyWithTheLeftButton)
{
    const MarkerCase& c = GetParam();
    FormMain& main = *world.main;
    ASSERT_NE(ui(main).LabelComment, nullptr);
    EXPECT_EQ(ui(main).LabelComment->parentWidget(), ui(main).Picture2);
    ui(main).LabelComment->move(10, 10);
    handlers(main).LabelComment_MouseDown(Qt::LeftButton, 150, 150);
    handlers(main).LabelComment_MouseMove(c.held, 465, 300);
    EXPECT_EQ(ui(main).LabelComment->pos(), c.moves ? QPoint(31, 20) : QPoint(10, 10));
}

const MarkerCase kMarkerMoves[] = {
    {"Left", Qt::LeftButton, true},
    {"LeftAndRight", Qt::LeftButton | Qt::RightButton, false},
    {"Right", Qt::RightButton, false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, StampMarkerTest, ::testing::ValuesIn(kMarkerMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommentWindowTest, StampMarkerIsHiddenUntilTheStampingShowsIt)
{
    EXPECT_FALSE(ui(*world.main).LabelComment->isVisibleTo(ui(*world.main).Picture2));
}

} // namespace
} // namespace vt
