/*
 * Tests stepping through a list of entries with the arrow commands and the browser's back and
 * forward buttons, against a ShowingWorld whose media players and browser are fakes. Each test
 * builds a list with makeList, places the current index, clicks, and then checks the new index,
 * the log the world keeps of what was done, the counter text and the colours of the two lamps. The
 * step and browse tests are parametrized by tables of cases, one gtest case per row.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/Navigation.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "engine/WebView.h"

namespace vt {
namespace {

using test::u8;

// A list of text entries C:\Pages\1.txt ... so that each showing leaves "ShowText"
// in the log and its number in the counter.
class NavigationTest : public ::testing::Test {
protected:
    // Entries are numbered from 1, so a count of 0 gives an empty list; each file is put into the
    // world before the rows are set, so that showing an entry finds its file.
    void makeList(int count)
    {
        std::vector<ListEntry> rows;
        for (int i = 1; i <= count; ++i) {
            const QByteArray path = "C:\\Pages\\" + QByteArray::number(i) + ".txt";
            world.put(path.constData(), "page");
            rows.push_back(test::ShowingWorld::entry(path.constData()));
        }
        world.setRows(rows);
    }

    test::ShowingWorld world;
    // No real player or browser is started by these tests.
    ScopedFakeMediaPlayers players_;
    ScopedFakeWebBrowser web_;
    // Members are built in declaration order, so world already exists when this reference is bound
    // to its main window.
    FormMain& main = *world.main;
};

// One step from `start` in a list of `count` entries, with what it must leave behind; the colours
// are what the lamps show after the step.
struct StepCase {
    const char* name;
    int count;       // ItemCount
    int start;       // CurrentIndex before the step
    bool forward;
    int index;       // CurrentIndex after the step
    bool shown;      // the entry at `index` was shown
    std::uint32_t small;  // LabelSmall afterwards
    std::uint32_t max;    // LabelMax afterwards
};

// gtest prints a parameter through this, so a failing case is reported by its name alone.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

// Both lamps start red, so that every row shows which lamps the step greys.
const StepCase kStepCases[] = {
    {"NextInside", 3, 1, true, 2, true, kGrey, kGrey},
    {"NextPastTheEnd", 3, 3, true, 3, false, kGrey, kRed},
    {"NextFromNothingShown", 3, 0, true, 1, true, kGrey, kGrey},
    {"NextInEmptyList", 0, 0, true, 0, false, kGrey, kRed},
    {"PreviousInside", 3, 3, false, 2, true, kGrey, kGrey},
    {"PreviousPastTheStart", 3, 1, false, 1, false, kRed, kGrey},
    {"PreviousFromNothingShown", 3, 0, false, 1, false, kRed, kGrey},
    {"NextAtTheTopOfTheIndexRange", 3, 32767, true, 3, false, kGrey, kRed},
};

class StepTest : public NavigationTest, public ::testing::WithParamInterface<StepCase> {};

// Example, NextPastTheEnd: three entries at index 3 stepping forward stay at 3 and show nothing,
// so the log holds only the panel hiding, the counter reads "0", LabelSmall turns grey and
// LabelMax stays red.
TEST_P(StepTest, MovesWithinTheListAndLightsTheLamps)
{
    const StepCase& c = GetParam();
    makeList(c.count);
    listModel().setCurrentIndex(c.start);
    setBackColor(ui(main).LabelSmall, kRed);
    setBackColor(ui(main).LabelMax, kRed);
    // Starting False lets the last check show that the step itself sets it back to True.
    ui(main).SkipSliderChange = False;

    c.forward ? CommandRight_Click() : CommandLeft_Click();

    EXPECT_EQ(listModel().currentIndex(), c.index);
    EXPECT_EQ(world.takeLog(), c.shown ? (QStringList{u8("hideItemEditorPanels"), u8("ShowText")})
                                       : QStringList{u8("hideItemEditorPanels")});
    EXPECT_EQ(ui(main).TextCount->text(), c.shown ? QString::number(c.index) : QStringLiteral("0")); // else the design text
    EXPECT_EQ(backColor(ui(main).LabelSmall), c.small);
    EXPECT_EQ(backColor(ui(main).LabelMax), c.max);
    EXPECT_EQ(ui(main).SkipSliderChange, True);
}

// The case names become test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Navigation, StepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first step passes the end and reddens LabelMax; the log is then emptied so only the step
// back is checked.
TEST_F(NavigationTest, BackFromTheEndGreysTheLampAndShowsTheEntryBefore)
{
    makeList(3);
    listModel().setCurrentIndex(3);
    CommandRight_Click();
    ASSERT_EQ(backColor(ui(main).LabelMax), kRed);
    world.takeLog();

    CommandLeft_Click();

    EXPECT_EQ(backColor(ui(main).LabelMax), kGrey);
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\Pages\\2.txt"));
}

TEST_F(NavigationTest, ArrowButtonsStep)
{
    makeList(3);
    listModel().setCurrentIndex(1);
    ui(main).CommandRight->click();
    EXPECT_EQ(ui(main).TextCount->text(), u8("2"));
    ui(main).CommandLeft->click();
    EXPECT_EQ(ui(main).TextCount->text(), u8("1"));
}

// Only the third entry gets a comment, and the green button turns stamping on; the list starts at
// entry 1.
TEST_F(NavigationTest, StampsTheCommentIntoEachNewPictureWhileStampingIsOn)
{
    makeList(3);
    listModel().FileData[3][3] = u8("<<<<<\r\nThird");
    listModel().setCurrentIndex(1);
    setBackColor(ui(main).CommandWriteCommentOnPic, kGreen);

    // An entry without a comment closes the comment window: nothing to stamp.
    CommandRight_Click();
    EXPECT_FALSE(world.takeLog().contains(u8("CommandWriteCommentOnPic_Click")));

    // With the comment window open, the step to entry 3 stamps exactly once.
    forms().get<FormComment>().show();
    CommandRight_Click();
    EXPECT_EQ(world.takeLog().count(u8("CommandWriteCommentOnPic_Click")), 1);

    // A step that passes the end shows nothing and stamps nothing.
    CommandRight_Click();
    EXPECT_FALSE(world.takeLog().contains(u8("CommandWriteCommentOnPic_Click")));

    // A grey button turns stamping off, so even the step back to an entry stamps nothing.
    setBackColor(ui(main).CommandWriteCommentOnPic, kGrey);
    CommandLeft_Click();
    EXPECT_FALSE(world.takeLog().contains(u8("CommandWriteCommentOnPic_Click")));
}

// With every form destroyed, both steps must leave the index, the log and the form registry
// untouched.
TEST_F(NavigationTest, NothingHappensWithoutTheMainWindow)
{
    makeList(3);
    listModel().setCurrentIndex(1);
    forms().destroyAll();
    CommandRight_Click();
    CommandLeft_Click();
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_TRUE(world.takeLog().isEmpty());
}

// `acts` is whether back and forward reach the browser; `webShown` is the WebShown state set
// before the clicks.
struct BrowseCase {
    const char* name;
    const char* shownPath;  // TextFileName
    bool webShown;
    bool acts;
};

void PrintTo(const BrowseCase& c, std::ostream* os)
{
    *os << c.name;
}

const BrowseCase kBrowseCases[] = {
    {"AfterAWebEntry", R"(C:\Book\red.png)", true, true},
    {"NoWebEntrySinceTheListWasOpened", R"(C:\Book\red.png)", false, false},
    {"NoEntryShown", "", true, false},
    {"PathWithoutColon", R"(\Book\page.htm)", true, false},
};

class BrowseTest : public NavigationTest, public ::testing::WithParamInterface<BrowseCase> {};

// Whether or not the buttons act, they never move the list, touch LabelMax or change WebShown.
TEST_P(BrowseTest, BackAndForwardActOnlyAfterAWebEntry)
{
    const BrowseCase& c = GetParam();
    makeList(2);
    listModel().setCurrentIndex(2);
    ui(main).TextFileName->setText(u8(c.shownPath));
    setWebShown(c.webShown);
    setBackColor(ui(main).LabelMax, kRed);

    ui(main).CommandIELeft->click();
    ui(main).CommandIERight->click();

    EXPECT_EQ(world.takeLog(), c.acts ? (QStringList{u8("webBrowserBack"), u8("webBrowserForward")}) : QStringList{});
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_EQ(backColor(ui(main).LabelMax), kRed);
    EXPECT_EQ(playState().WebShown, truth(c.webShown));
}

INSTANTIATE_TEST_SUITE_P(Navigation, BrowseTest, ::testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
