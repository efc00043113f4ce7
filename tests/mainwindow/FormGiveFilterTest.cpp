// The search of the loaded list by word: the row rules as a table, and the window's
// three searches on the main window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>

#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/Navigation.h"
#include "engine/ShowEntry.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormGiveFilter.h"
#include "mainwindow/ListSearch.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

std::vector<ListEntry> tableOf(const std::vector<const char*>& paths, const char* comment = "")
{
    std::vector<ListEntry> rows(1);
    for (const char* p : paths) {
        ListEntry row;
        row[0] = u8(p);
        row[3] = u8(comment);
        rows.push_back(row);
    }
    return rows;
}

struct SearchCase {
    const char* name;
    const char* word;
    int shown;
    SearchDirection direction;
    int found;
};

class SearchTable : public ::testing::TestWithParam<SearchCase> {};

// Rows: 1 A.JPG, 2 b.txt, 3 (empty), 4 c.jpg, 5 d.txt; every comment says "secret".
TEST_P(SearchTable, FindsTheFirstMatchingRowInItsDirection)
{
    const auto rows = tableOf({R"(C:\P\A.JPG)", R"(C:\P\b.txt)", "", R"(C:\P\c.jpg)", R"(C:\P\d.txt)"},
                              "<<<<<\r\nsecret");
    const SearchCase& c = GetParam();
    EXPECT_EQ(findEntryByWord(rows, u8(c.word), 5, c.shown, c.direction), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchTable,
    ::testing::Values(SearchCase{"TopFindsShownRow", "jpg", 1, SearchDirection::FromTop, 1},
                      SearchCase{"ForwardSkipsShown", "jpg", 1, SearchDirection::Forward, 4},
                      SearchCase{"BackwardFromEnd", "JPG", 5, SearchDirection::Backward, 4},
                      SearchCase{"BlanksAroundWordIgnored", "  TXT ", 0, SearchDirection::FromTop, 2},
                      SearchCase{"EmptyWordNextRow", "", 1, SearchDirection::Forward, 2},
                      SearchCase{"EmptyWordSkipsEmptyPath", "", 4, SearchDirection::Backward, 2},
                      SearchCase{"ForwardAtLastNotFound", "", 5, SearchDirection::Forward, 0},
                      SearchCase{"BackwardAtFirstNotFound", "", 1, SearchDirection::Backward, 0},
                      SearchCase{"CommentNotSearched", "secret", 0, SearchDirection::FromTop, 0},
                      SearchCase{"StartBeyondEndNotFound", "jpg", 9, SearchDirection::Forward, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchRows, NeverReadsPastTheTable)
{
    const auto rows = tableOf({R"(C:\P\a.jpg)"});
    EXPECT_EQ(findEntryByWord(rows, u8("zzz"), 50, 0, SearchDirection::FromTop), 0);
    EXPECT_EQ(findEntryByWord(rows, u8("a"), 50, 40, SearchDirection::Backward), 1);
}

// Text pages C:\Pages\apple.txt, pear.txt, apple2.txt, plum.txt, each showing logged.
class SearchWindowTest : public ::testing::Test {
protected:
    SearchWindowTest()
    {
        std::vector<ListEntry> rows;
        for (const char* p : {R"(C:\Pages\apple.txt)", R"(C:\Pages\pear.txt)", R"(C:\Pages\apple2.txt)",
                              R"(C:\Pages\plum.txt)"}) {
            world.put(p, "page");
            rows.push_back(test::ShowingWorld::entry(p));
        }
        world.setRows(rows);
        ui(main).TextTotal->setText(QStringLiteral("4"));
        showRow(1);
        search.TextFilter->setText(QStringLiteral("APPLE"));
    }
    void showRow(int row)
    {
        listModel().setCurrentIndex(row);
        TakeMainAction(listModel().currentIndex());
        world.takeLog();
        beepsBefore = world.env.beeper.beeps;
    }

    test::ShowingWorld world;
    FormMain& main = *world.main;
    FormGiveFilter& search = forms().get<FormGiveFilter>();
    int beepsBefore = 0;
};

TEST_F(SearchWindowTest, EachDirectionShowsTheFoundEntry)
{
    search.CommandNext_Click();
    EXPECT_EQ(listModel().currentIndex(), 3);
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("3"));
    EXPECT_EQ(ui(main).HScrollPicNom->value(), 3);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Got"));

    search.CommandBack_Click();
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Pages\apple.txt)"));

    showRow(4);
    search.CommandFined_Click();
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(world.env.beeper.beeps, beepsBefore + 1);
    EXPECT_TRUE(world.takeLog().contains(QStringLiteral("ShowText")));
}

// The found row moves the entry slider, whose handler shows the row's name and then
// the counter; the showing of the entry finds both showing it already.
TEST_F(SearchWindowTest, TheCounterFollowsTheSliderToTheFoundRow)
{
    test::CounterAndNameTrace trace(ui(main).TextCount, ui(main).TextFileName);
    search.CommandNext_Click();
    EXPECT_EQ(trace.changes, (QStringList{u8(R"(name C:\Pages\apple2.txt)"), u8("count 3")}));
}

// "Find" waits a moment before it shows the entry: a step taken meanwhile is the
// entry shown, not the found row again.
TEST_F(SearchWindowTest, AStepTakenWhileFindWaitsIsTheEntryShown)
{
    world.env.clock.atPump[world.env.clock.pumps + 1] = [] { CommandRight_Click(); };
    search.CommandFined_Click();
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Pages\pear.txt)"));
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("2"));
}

TEST_F(SearchWindowTest, NotFoundKeepsTheShownEntry)
{
    search.TextFilter->setText(QStringLiteral("cherry"));
    search.CommandFined_Click();
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Not Found"));
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(world.env.beeper.beeps, beepsBefore + 1);
    EXPECT_TRUE(world.takeLog().isEmpty());

    search.TextFilter->setText(QString());
    search.CommandBack_Click();
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Not Found"));
}

// A skip left pending on the slider must not swallow the search's move.
TEST_F(SearchWindowTest, FindsDespiteAPendingSliderSkip)
{
    ui(main).SkipSliderChange = True;
    search.CommandNext_Click();
    EXPECT_EQ(listModel().currentIndex(), 3);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Pages\apple2.txt)"));
    EXPECT_EQ(ui(main).TextCount->text(), QStringLiteral("3"));
}

// The slider already stands on the found row (it was moved there without showing):
// no change event comes, yet the found row is shown.
TEST_F(SearchWindowTest, FindsTheRowTheSliderAlreadyStandsOn)
{
    ui(main).HScrollPicNom->blockSignals(true);
    ui(main).HScrollPicNom->setValue(3);
    ui(main).HScrollPicNom->blockSignals(false);
    search.CommandNext_Click();
    EXPECT_EQ(listModel().currentIndex(), 3);
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Pages\apple2.txt)"));
}

} // namespace
} // namespace vt
