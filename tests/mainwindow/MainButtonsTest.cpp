// The main window's buttons and labels that open other windows: which window, with
// which owner, and where it is put; the conditions on a shown file; the drive
// button's flag; the list button's hand-over to the selection window; the 3D box;
// the end-of-stream events.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>

#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/FormOption.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/ButtonPlaces.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

// ---- the placement arithmetic ----------------------------------------------------------

// One main window for every row: outer 1500, 900, 15000 x 10950 with a client
// height of 10500 (so 450 of title bar and borders), the frames where the normal
// layout puts them at 1000 x 700 pixels.
MainWindowPlace sampleMain()
{
    // Every expected point in the table is built from these numbers. The outer height 10950 less
    // clientHeight 10500 gives the 450 that the title-bar rows add to the top edge.
    MainWindowPlace m;
    m.outer = QRect(1500, 900, 15000, 10950);
    m.clientHeight = 10500;
    // Frame1's x of 13595 is the edge from which the side, send and hint rows measure. Its y of
    // 1162 is where the command picker and the label hints start.
    m.frame1 = QPoint(13595, 1162);
    m.frame2 = QPoint(1670, 10);
    m.frame3 = QPoint(1670, 9575);
    // picture1Top is added to the outer top and the 450 of title bar. This puts the
    // file-operations window level with the picture area.
    m.picture1Top = 325;
    // The vertical bar's 255 is also subtracted, so a window beside the picture area does not
    // cover the bar.
    m.vScroll1Width = 255;
    return m;
}

// Each row binds one placement function with its fixed arguments. The instantiation lambda turns
// name into the test's suffix, so a name must stay a valid identifier.
struct PlaceCase {
    const char* name;
    std::function<QPoint(const MainWindowPlace&)> place;
    QPoint expected;
};

// The fixture holds no state; every row rebuilds the same sampleMain.
class ButtonPlacesTest : public ::testing::TestWithParam<PlaceCase> {};

// Worked rows: the item editor lands at 1500+1670+9240 = 12410 and 900+450 = 1350. The send window
// is placed by its bottom edge instead, so no title bar is added: 900+9575-3000 = 7475. Label
// hints sit 100 below the label's own top.
TEST_P(ButtonPlacesTest, PlaceFollowsTheMainWindowAndItsControls)
{
    // A fresh sampleMain per call keeps the rows from sharing a changed value.
    EXPECT_EQ(GetParam().place(sampleMain()), GetParam().expected);
}

// An opened window of 4500 x 3000 twips.
INSTANTIATE_TEST_SUITE_P(
    Places, ButtonPlacesTest,
    ::testing::Values(
        PlaceCase{"ItemEditorUnderTheTitleBar", [](const MainWindowPlace& m) { return itemEditorPlace(m, 9240); },
                  {1500 + 1670 + 9240, 900 + 450}},
        PlaceCase{"FileOperationsBesideThePictureArea",
                  [](const MainWindowPlace& m) { return besidePictureAreaPlace(m, 4500); },
                  {1500 + 13595 - 4500 - 255, 900 + 325 + 450}},
        PlaceCase{"SendAboveTheFileStripWithoutTheTitleBar",
                  [](const MainWindowPlace& m) { return sendToPlace(m, QSize(4500, 3000)); },
                  {1500 + 13595 - 255 - 4500, 900 + 9575 - 3000}},
        PlaceCase{"CommandPickerAtTheEntrySlider",
                  [](const MainWindowPlace& m) { return leftOfNavigationPlace(m, 4500, 3420); },
                  {1500 + 13595 - 4500, 900 + 1162 + 3420}},
        PlaceCase{"ThresholdHintBelowTheButton",
                  [](const MainWindowPlace& m) { return thresholdHintPlace(m, QPoint(6705, 15)); },
                  {1500 + 1670 + 6705, 900 + 15 + 700}},
        PlaceCase{"LabelHintOnTheLabel",
                  [](const MainWindowPlace& m) { return labelHintPlace(m, QPoint(60, 2040)); },
                  {1500 + 13595 + 60, 900 + 1162 + 2040 + 100}},
        PlaceCase{"SearchHintLeftOfItsLabel",
                  [](const MainWindowPlace& m) { return labelHintPlace(m, QPoint(60, 2400), 1300); },
                  {1500 + 13595 + 60 - 1300, 900 + 1162 + 2400 + 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the window ---------------------------------------------------------------------------

class MainButtonsTest : public ::testing::Test {
protected:
    // The window is shown, moved, resized and the events processed before Form_Resize is called.
    // This way frameGeometry and the controls' places are settled before any test reads them.
    MainButtonsTest()
    {
        main.show();
        main.move(40, 30);
        main.resize(1000, 700);
        QCoreApplication::processEvents();
        handlers(main).Form_Resize();
    }

    // A full path counts as a shown file. The WithoutShownFile rows use an empty text, a bare word
    // and a relative path, and none of those counts.
    void showEntry() { ui(main).TextFileName->setText(u8(R"(C:\Book\red.png)")); }

    // A null result means the form was never loaded; the tests read it that way.
    Form* loaded(const char* name) const { return forms().find(QString::fromLatin1(name)); }
    // False both for a form that is not loaded and for one that is loaded but hidden.
    bool shownNow(const char* name) const
    {
        Form* form = loaded(name);
        return form && form->isVisible();
    }

    // Title bar and borders: what the outer rectangle has above the client height.
    int frameHeight() const { return main.frameGeometry().height() - main.height(); }

    // world is declared before main, so it is built first; main binds to *world.main and would
    // dangle otherwise.
    test::ShowingWorld world;
    FormMain& main = *world.main;
};

// Where each window stands, in pixels, given the main window's outer rectangle and
// the opened window's outer size.
using PlaceInPixels = std::function<QPoint(const FormMain&, QRect outer, int frameHeight, QSize window)>;

// handler is a member pointer called on the object handlers(main) returns. ownedByMain says
// whether the opened window's transient parent must be the main window's handle. place, when
// empty, switches the test to the keep-its-place check.
struct OpenCase {
    const char* name;
    void (FormMainTestAccess::*handler)();
    const char* form;
    bool ownedByMain;
    PlaceInPixels place;  // empty: the window keeps its own place
};

class OpenWindowTest : public MainButtonsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenWindowTest, OpensItsWindowWithItsOwnerAtItsPlace)
{
    const OpenCase& c = GetParam();
    showEntry();
    // std::invoke applies the member pointer to the handlers object, just as calling the handler
    // directly would.
    std::invoke(c.handler, handlers(main));

    Form* window = loaded(c.form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // transientParent is read from the native window, so a form with no handle fails here rather
    // than crashing below.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), c.ownedByMain ? main.windowHandle() : nullptr);

    // The expected point comes from live pixel geometry and the measured frame height. The check
    // therefore holds whatever title bar the platform draws.
    if (c.place) {
        const QPoint expected = c.place(main, main.frameGeometry(), frameHeight(), window->frameGeometry().size());
        EXPECT_EQ(window->frameGeometry().topLeft(), expected);
    } else {
        // Put somewhere by hand, shown again: it stays there.
        window->move(7, 9);
        // Running the handler a second time on an already opened window must not move it back.
        std::invoke(c.handler, handlers(main));
        EXPECT_EQ(window->pos(), QPoint(7, 9));
    }
}

// FileOption and HatenaSettei share one formula, the side of the picture area. MakeList is the
// only row whose window has no owner.
INSTANTIATE_TEST_SUITE_P(
    Handlers, OpenWindowTest,
    ::testing::Values(
        OpenCase{"Edit", &FormMainTestAccess::CommandEdit_Click, "FormEdit", true,
                 [](const FormMain& m, QRect outer, int frame, QSize) {
                     // The editor's left edge lines up with the edit button inside Frame2, and its
                     // top sits just below the main window's title bar.
                     return QPoint(outer.x() + ui(m).Frame2->x() + ui(m).CommandEdit->x(), outer.y() + frame);
                 }},
        OpenCase{"FileOption", &FormMainTestAccess::CommandFileOption_Click, "FormFileOption", true,
                 [](const FormMain& m, QRect outer, int frame, QSize w) {
                     // The window's right edge stops the scroll bar's width short of Frame1, and
                     // its top is level with Picture1.
                     return QPoint(outer.x() + ui(m).Frame1->x() - w.width() - ui(m).VScroll1->width(),
                                   outer.y() + ui(m).Picture1->y() + frame);
                 }},
        OpenCase{"HatenaSettei", &FormMainTestAccess::CommandHatenaSettei_Click, "FormHatenaDrive", true,
                 [](const FormMain& m, QRect outer, int frame, QSize w) {
                     return QPoint(outer.x() + ui(m).Frame1->x() - w.width() - ui(m).VScroll1->width(),
                                   outer.y() + ui(m).Picture1->y() + frame);
                 }},
        OpenCase{"SendTo", &FormMainTestAccess::CommandSendTo_Click, "FormSendTo", true,
                 [](const FormMain& m, QRect outer, int, QSize w) {
                     // No frame height is added here: the window's bottom edge meets the top of
                     // Frame3.
                     return QPoint(outer.x() + ui(m).Frame1->x() - ui(m).VScroll1->width() - w.width(),
                                   outer.y() + ui(m).Frame3->y() - w.height());
                 }},
        OpenCase{"LabelCommand", &FormMainTestAccess::LabelCommand_Click, "FormCommandConbo", true,
                 [](const FormMain& m, QRect outer, int, QSize w) {
                     // The right edge touches Frame1, and the top is level with the entry slider
                     // inside Frame1.
                     return QPoint(outer.x() + ui(m).Frame1->x() - w.width(),
                                   outer.y() + ui(m).Frame1->y() + ui(m).HScrollPicNom->y());
                 }},
        OpenCase{"LabelFilter", &FormMainTestAccess::LabelFilter_Click, "FormGiveFilter", true,
                 [](const FormMain& m, QRect outer, int, QSize w) {
                     // Like the command picker, but the top follows LabelFilter inside Frame1.
                     return QPoint(outer.x() + ui(m).Frame1->x() - w.width(),
                                   outer.y() + ui(m).Frame1->y() + ui(m).LabelFilter->y());
                 }},
        OpenCase{"Option", &FormMainTestAccess::CommandOption_Click, "FormOption", true, nullptr},
        OpenCase{"ScrollSizeAllowValue", &FormMainTestAccess::CommandScrollSizeAllowValue_Click, "FormPictureScrollSet", true,
                 nullptr},
        OpenCase{"MakeHTML", &FormMainTestAccess::CommandMakeHTML_Click, "FormMakeHTML", true, nullptr},
        OpenCase{"MakeList", &FormMainTestAccess::CommandMakeList_Click, "FormSelectFile", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Real clicks check the buttons' connections and not only the handlers. showEntry lets FileOption
// open without its notice.
TEST_F(MainButtonsTest, ButtonsReachTheirHandlers)
{
    struct Row {
        QPushButton* button;
        const char* form;
    };
    showEntry();
    for (const Row& row : {Row{ui(main).CommandEdit, "FormEdit"}, Row{ui(main).CommandFileOption, "FormFileOption"},
                           Row{ui(main).CommandHatenaSettei, "FormHatenaDrive"}, Row{ui(main).CommandMakeHTML, "FormMakeHTML"},
                           Row{ui(main).CommandMakeList, "FormSelectFile"}}) {
        // click() emits clicked synchronously, so the window is up before the next check.
        row.button->click();
        EXPECT_TRUE(shownNow(row.form)) << row.form;
    }
}

TEST_F(MainButtonsTest, OpenedWindowsCarryTheirCaptions)
{
    struct Row {
        std::function<void(FormMain&)> handler;
        const char* form;
        const char* caption;
    };
    // Captions pass through u8 like every other literal here, so they are compared as UTF-8.
    const std::vector<Row> rows = {
        {[](FormMain& m) { handlers(m).CommandEdit_Click(); }, "FormEdit", "ｴﾃﾞｨﾀｰ"},
        {[](FormMain& m) { handlers(m).CommandFileOption_Click(); }, "FormFileOption",
         "必要な項目をクリックしてください。送り先はディレクトリーをダブルクリックしてください"},
        {[](FormMain& m) { handlers(m).CommandMakeHTML_Click(); }, "FormMakeHTML", "HTML作成"},
    };
    // No file is shown in this test, so FileOption also puts up its notice; only captions and
    // visibility are checked.
    for (const Row& row : rows) {
        row.handler(main);
        ASSERT_NE(loaded(row.form), nullptr) << row.form;
        EXPECT_EQ(loaded(row.form)->windowTitle(), u8(row.caption));
        EXPECT_TRUE(loaded(row.form)->isVisible()) << row.form;
    }
}

// ---- without a shown file --------------------------------------------------------------

class WithoutShownFileTest : public MainButtonsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // SetUp runs after the fixture's constructor, so the text lands on an already laid-out window.
    void SetUp() override { ui(main).TextFileName->setText(u8(GetParam())); }
};

TEST_P(WithoutShownFileTest, FileOptionTellsOnceAndOpensAllTheSame)
{
    handlers(main).CommandFileOption_Click();
    // Comparing against a one-element list checks the count as well: the notice appears exactly
    // once, and the window still opens.
    EXPECT_EQ(world.env.messages.shown,
              QStringList{u8("この機能はVellumtroveで選択したファイルがないと、一部の機能しか使えません")});
    EXPECT_TRUE(shownNow("FormFileOption"));
}

TEST_P(WithoutShownFileTest, PagingAndSearchOpenNothingAndDoShowsNothing)
{
    // The count text is kept so that LabelDo can be seen to leave it unchanged.
    const QString before = ui(main).TextCount->text();
    handlers(main).CommandOption_Click();
    handlers(main).LabelFilter_Click();
    handlers(main).LabelDo_Click();
    EXPECT_FALSE(shownNow("FormOption"));
    EXPECT_FALSE(shownNow("FormGiveFilter"));
    // The Option button ends grey even though no window came up.
    EXPECT_EQ(backColor(ui(main).CommandOption), kGrey);
    EXPECT_TRUE(world.takeLog().isEmpty());
    EXPECT_EQ(ui(main).TextCount->text(), before);
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, WithoutShownFileTest, ::testing::Values("", "Text1", R"(Book\red.png)"));

TEST_F(MainButtonsTest, FileOptionWithAShownFileSaysNothing)
{
    showEntry();
    handlers(main).CommandFileOption_Click();
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
    EXPECT_TRUE(shownNow("FormFileOption"));
}

// The expected name and count are those of entry 3 of the book that loadBook loads. The text is
// set to another path first, so a rewrite by LabelDo can be seen.
TEST_F(MainButtonsTest, DoShowsTheCurrentEntryAgain)
{
    world.loadBook();
    listModel().setCurrentIndex(3);
    ui(main).TextFileName->setText(u8(R"(C:\Book\elsewhere.png)"));
    handlers(main).LabelDo_Click();
    EXPECT_EQ(ui(main).TextFileName->text(), u8(R"(C:\Book\broken.jpg)"));
    EXPECT_EQ(ui(main).TextCount->text(), u8("3"));
}

TEST_F(MainButtonsTest, OptionButtonIsGreenWhileThePagingWindowComesUp)
{
    showEntry();
    std::uint32_t during = 0;
    // The callback runs at the clock's next pump, which happens inside CommandOption_Click. It
    // records the button's colour while the paging window is coming up.
    world.env.clock.atPump[world.env.clock.pumps + 1] = [&] { during = backColor(ui(main).CommandOption); };
    handlers(main).CommandOption_Click();
    EXPECT_EQ(during, kGreen);
    EXPECT_EQ(backColor(ui(main).CommandOption), kGrey);
    // The paging window must also end up not minimized.
    EXPECT_FALSE(forms().get<FormOption>().isMinimized());
}

// ---- the drive button and the list button ---------------------------------------------------

TEST_F(MainButtonsTest, DriveButtonClearsTheRequestOfAShowing)
{
    // The request is raised before the click so the handler has something to clear to False.
    PlaceholderDriveState asking;
    asking.AskDriveRequested = True;
    setPlaceholderDrives(asking);
    handlers(main).CommandHatenaSettei_Click();
    EXPECT_EQ(placeholderDrives().AskDriveRequested, False);
    EXPECT_TRUE(shownNow("FormHatenaDrive"));
}

TEST_F(MainButtonsTest, ListButtonHandsOverToTheSelectionWindowWithTheKeptText)
{
    // Kept as CP932 with a line end after the last line; the list text has none.
    WriteTextFile(u8("C:\\絵本\\赤.png\r\nC:\\絵本\\青.bmp"), shared().DataDir + u8("\\SelectFile.txt"));
    handlers(main).CommandMakeList_Click();

    FormSelectFile& select = forms().get<FormSelectFile>();
    // The main window hides while the selection window is up.
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(select.isVisible());
    EXPECT_EQ(crLfText(select.Text1), u8("C:\\絵本\\赤.png\r\nC:\\絵本\\青.bmp"));
}

TEST_F(MainButtonsTest, ListButtonWithoutKeptTextLeavesTheListTextAsItWas)
{
    // No SelectFile.txt is written here, so the text placed beforehand must survive and no message
    // appears.
    FormSelectFile& select = forms().get<FormSelectFile>();
    setCrLfText(select.Text1, u8("C:\\before.png"));
    handlers(main).CommandMakeList_Click();
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(select.isVisible());
    EXPECT_EQ(crLfText(select.Text1), u8("C:\\before.png"));
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

TEST_F(MainButtonsTest, LeavingTheSelectionWindowBringsTheMainWindowBack)
{
    // The ASSERT stops the test if main never hid, since the later visibility check would then
    // prove nothing.
    handlers(main).CommandMakeList_Click();
    ASSERT_FALSE(main.isVisible());
    // Closing the selection window shows the main window again and unloads the form.
    forms().get<FormSelectFile>().close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormSelectFile")));
}

// ---- the 3D-view box ------------------------------------------------------------------------

struct PrismcastCase {
    const char* name;
    bool tickedBefore;
    bool tickedAfter;
    std::uint32_t colourBefore;
    std::uint32_t colourAfter;
};

class PrismcastTest : public MainButtonsTest, public ::testing::WithParamInterface<PrismcastCase> {};

TEST_P(PrismcastTest, TickingTurnsGreyClearingChangesNothing)
{
    const PrismcastCase& c = GetParam();
    {
        // The blocker keeps the handler from running while the starting state is set; its scope
        // ends at the brace.
        const QSignalBlocker quiet(ui(main).CheckUsePrismcast);
        ui(main).CheckUsePrismcast->setChecked(c.tickedBefore);
    }
    setBackColor(ui(main).CheckUsePrismcast, c.colourBefore);
    // With signals live, the change reaches the handler. Ticking turns the box grey; clearing
    // leaves whatever colour it had.
    ui(main).CheckUsePrismcast->setChecked(c.tickedAfter);
    EXPECT_EQ(backColor(ui(main).CheckUsePrismcast), c.colourAfter);
}

INSTANTIATE_TEST_SUITE_P(Values, PrismcastTest,
                         ::testing::Values(PrismcastCase{"TickedFromYellow", false, true, kYellow, kGrey},
                                           PrismcastCase{"ClearedKeepsYellow", true, false, kYellow, kYellow},
                                           PrismcastCase{"ClearedKeepsGrey", true, false, kGrey, kGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainButtonsTest, UserClickOnThe3DBoxRunsTheSameHandler)
{
    setBackColor(ui(main).CheckUsePrismcast, kYellow);
    // click() toggles the box and emits the same signals as setChecked, so the same handler turns
    // it grey.
    ui(main).CheckUsePrismcast->click();
    EXPECT_TRUE(ui(main).CheckUsePrismcast->isChecked());
    EXPECT_EQ(backColor(ui(main).CheckUsePrismcast), kGrey);
}

// ---- the end of a medium ------------------------------------------------------------------------

TEST_F(MainButtonsTest, EitherPlayersEndOfStreamSetsMediaEnded)
{
    // Both fake players are driven in turn. MediaEnded is reset before each so every check sees
    // only that player's end.
    ScopedFakeMediaPlayers players;
    for (FakeMediaPlayer* player : {&players.one, &players.two}) {
        setMediaEnded(false);
        player->open(u8(R"(C:\Book\clip.avi)"));
        // Opening a clip must not set MediaEnded; only finishing it does.
        EXPECT_EQ(playState().MediaEnded, False);
        player->finish();
        EXPECT_EQ(playState().MediaEnded, True) << (player == &players.one ? "MediaPlayer1" : "MediaPlayer2");
    }
    setMediaEnded(false);
    // The end-of-stream slots are also called directly, without a player, and give the same
    // result.
    main.MediaPlayer1_EndOfStream();
    EXPECT_EQ(playState().MediaEnded, True);
    setMediaEnded(false);
    main.MediaPlayer2_EndOfStream();
    EXPECT_EQ(playState().MediaEnded, True);
}

} // namespace
} // namespace vt
