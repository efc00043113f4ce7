/*
 * Exercises the file-selection window (FormSelectFile) over a test drive. The tests cover opening
 * on the folder recorded in AccessPass.dat, adding clicked file paths to the list text, and
 * filtering the file list by ticked extension boxes, a word or a typed extension. They also cover
 * select-all and folder walks that a stop can cut short, tree search through FormRClick2, and
 * saving, opening and locking list files. The fixture resets SelectFileState, writes the extension
 * table, puts a few files into C:\pics and records C:\pics as the access folder. Only then does it
 * load the window, which opens on that folder. Tests that close the window reload it into select
 * so the teardown has a window to unload.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "core/CommandVocabulary.h"
#include "core/ExtTypeTable.h"
#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "corewindows/FormStop.h"
#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "fileselect/AccessLock.h"
#include "fileselect/DroppedPaths.h"
#include "fileselect/FilePatterns.h"
#include "fileselect/FolderWalk.h"
#include "fileselect/FormRClick2.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

using test::u8;

const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");

// Returns the file list's names in the order they are shown.
QStringList listed(const FileListBox& box)
{
    QStringList names;
    for (int i = 0; i < box.count(); ++i)
        names << box.item(i)->text();
    return names;
}

// The selection window over a small folder; the main window is loaded (hidden) as
// in the program, so that quick mode and see-now have somewhere to show lists.
class SelectFileTest : public ::testing::Test {
protected:
    SelectFileTest()
    {
        selectFileState() = SelectFileState{};
        QDir().mkpath(world.env.host(kData));
        WriteTextFile(defaultExtTypeText(), extTypePath());
        // The names mix case and extensions so filters can be checked for case: a.BMP upper,
        // ZIGdoc.txt with an upper word part, and noext with no extension.
        for (const char* name : {"C:\\pics\\a.BMP", "C:\\pics\\b.jpg", "C:\\pics\\zig1.jpg", "C:\\pics\\ZIGdoc.txt",
                                 "C:\\pics\\page.htm", "C:\\pics\\noext"})
            world.put(name, "x");
        world.put("C:\\pics\\red.png", test::fixture(QStringLiteral("red-page.png")));
        // The window opens on the folder written here.
        WriteTextFile(QStringLiteral("C:\\pics"), kData + QStringLiteral("\\AccessPass.dat"));
        select = &forms().get<FormSelectFile>();
    }

    ~SelectFileTest() override { forms().unload<FormSelectFile>(); }

    // Reads the list text with CR LF line ends, the form in which every list-text expectation
    // below is written.
    QString listText() const { return crLfText(select->Text1); }

    void clickFile(const QString& name)
    {
        // Exactly one match is required. A missing name fails here, with the name in the message.
        const auto found = select->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        select->File1->setCurrentItem(found.first());
        select->File1_Click();
    }

    // Decodes a written file with the program's text codec so it can be compared as a QString.
    QString fileText(const QString& path) const { return textcodec::decodeFile(world.env.readBytes(path)); }

    test::ShowingWorld world;
    FormSelectFile* select = nullptr;
};

// ---- start, folders and file clicks --------------------------------------------------

TEST_F(SelectFileTest, OpensOnTheAccessFolderWithEveryFileInNameOrder)
{
    EXPECT_EQ(select->Dir1->path(), QStringLiteral("C:\\pics"));
    EXPECT_EQ(select->File1->pattern(), QStringLiteral("*.*"));
    EXPECT_EQ(listed(*select->File1), (QStringList{QStringLiteral("a.BMP"), QStringLiteral("b.jpg"),
                                                   QStringLiteral("noext"), QStringLiteral("page.htm"),
                                                   QStringLiteral("red.png"), QStringLiteral("zig1.jpg"),
                                                   QStringLiteral("ZIGdoc.txt")}));
    // Box labels come from the default extension table: box 0 is BMP and box 16 is LST.
    EXPECT_EQ(select->Check1[0]->text(), QStringLiteral("BMP"));
    EXPECT_EQ(select->Check1[16]->text(), QStringLiteral("LST"));
    EXPECT_EQ(selectFileState().ListViewSize, 1);
}

TEST_F(SelectFileTest, FolderChangeRecordsTheAccessFolder)
{
    world.put("C:\\other\\c.jpg", "x");
    select->Dir1->setPath(QStringLiteral("C:\\other"));
    EXPECT_EQ(select->File1->path(), QStringLiteral("C:\\other"));
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\other"));
    // Each folder change rewrites AccessPass.dat with the folder and a CR LF.
    EXPECT_EQ(fileText(kData + QStringLiteral("\\AccessPass.dat")), QStringLiteral("C:\\other\r\n"));
}

TEST_F(SelectFileTest, FileClicksAddPathsAndARepeatedClickAddsNothing)
{
    select->CheckAddToList->setChecked(true);
    clickFile(QStringLiteral("b.jpg"));
    // The second click on the same file adds nothing.
    clickFile(QStringLiteral("b.jpg"));
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\b.jpg\r\n"));
    EXPECT_EQ(world.env.beeper.beeps, 1);
    clickFile(QStringLiteral("a.BMP"));
    // After a.BMP, the same b.jpg is added again: only a click that directly repeats the last one
    // is skipped.
    clickFile(QStringLiteral("b.jpg"));
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\b.jpg\r\nC:\\pics\\a.BMP\r\nC:\\pics\\b.jpg\r\n"));
    // The cursor ends after the last added line.
    EXPECT_EQ(select->Text1->textCursor().position(), select->Text1->toPlainText().size());
}

TEST_F(SelectFileTest, AFileInADriveRootHasOneSeparator)
{
    world.put("C:\\top.jpg", "x");
    select->CheckAddToList->setChecked(true);
    select->Dir1->setPath(QStringLiteral("C:\\"));
    clickFile(QStringLiteral("top.jpg"));
    EXPECT_EQ(shared().SelectedFileName, QStringLiteral("C:\\top.jpg"));
    // The root path already ends in a separator, so none is added between it and the name.
    EXPECT_EQ(listText(), QStringLiteral("C:\\top.jpg\r\n"));
}

TEST_F(SelectFileTest, UntickedAddBoxRemembersButAddsNothing)
{
    select->Text1->setPlainText(QStringLiteral("kept"));
    clickFile(QStringLiteral("b.jpg"));
    EXPECT_EQ(listText(), QStringLiteral("kept"));
    // The click still records the box's text in TextBeforeAdd.
    EXPECT_EQ(selectFileState().TextBeforeAdd, QStringLiteral("kept"));
    EXPECT_EQ(world.env.beeper.beeps, 0);
}

TEST_F(SelectFileTest, ShiftArmsTheAddBoxAndOtherKeysDisarmIt)
{
    // Key 40 with shift state 1 ticks the add box and sets shift browsing; the same key without
    // shift clears both.
    select->File1_KeyDown(40, 1);
    EXPECT_TRUE(select->CheckAddToList->isChecked());
    EXPECT_TRUE(selectFileState().ShiftBrowsing);
    EXPECT_EQ(backColor(select->ShapeAddToList), 0xFFFFu);
    select->File1_KeyDown(40, 0);
    EXPECT_FALSE(select->CheckAddToList->isChecked());
    EXPECT_FALSE(selectFileState().ShiftBrowsing);
    EXPECT_EQ(backColor(select->ShapeAddToList), 0xC0C0u);
}

TEST_F(SelectFileTest, PreviewFitsThePictureAndSkipsAnEmptyBox)
{
    clickFile(QStringLiteral("red.png"));
    ASSERT_FALSE(select->Picture2->picture().isNull());
    // The picture shown is scaled to the preview box's own size.
    EXPECT_EQ(select->Picture2->picture().size(), select->Picture2->size());

    // A preview box without size, or no picture to scale, draws nothing and does
    // not divide by zero.
    select->Picture2->resize(0, 0);
    select->Picture1->setPicture(QImage());
    clickFile(QStringLiteral("b.jpg"));
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

// A photograph far larger than the preview is decoded at the preview's size, once:
// the picture held for the preview is no larger than the preview box, in its
// proportions, and the preview shows it fitted.
TEST_F(SelectFileTest, ALargePictureIsDecodedAtThePreviewsSize)
{
    QImage photo(2400, 1600, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    for (const char* format : {"jpg", "png"}) {
        ASSERT_TRUE(photo.save(world.env.host(QStringLiteral("C:\\pics\\large.") + QLatin1String(format)), format));
    }
    // Leaving the folder and returning makes the file list show the two new files so they can be
    // clicked.
    select->Dir1->setPath(QStringLiteral("C:\\Vellumtroves"));
    select->Dir1->setPath(QStringLiteral("C:\\pics"));
    const QSize box = select->Picture2->size();
    ASSERT_FALSE(box.isEmpty());
    for (const char* name : {"large.jpg", "large.png"}) {
        // Clearing the held picture first makes each check see the picture that this click
        // decoded.
        select->Picture1->setPicture(QImage());
        clickFile(QString::fromLatin1(name));
        const QSize held = select->Picture1->picture().size();
        EXPECT_TRUE(held.width() <= box.width() && held.height() <= box.height())
            << name << " " << held.width() << "x" << held.height();
        // held is 2400 x 1600 scaled into the box with its 3:2 proportion kept, so it never
        // exceeds either side of the box.
        EXPECT_EQ(held, QSize(2400, 1600).scaled(box, Qt::KeepAspectRatio)) << name;
        EXPECT_EQ(select->Picture2->picture().size(), box) << name;
    }
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

TEST_F(SelectFileTest, UnloadKeepsTheListTextInSelectFileTxt)
{
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\a.BMP\nC:\\pics\\b.jpg\n"));
    forms().unload<FormSelectFile>();
    // Line feeds are written as CR LF, and one further CR LF follows the last line.
    EXPECT_EQ(world.env.readBytes(kData + QStringLiteral("\\SelectFile.txt")),
              QByteArray("C:\\pics\\a.BMP\r\nC:\\pics\\b.jpg\r\n\r\n"));
    select = &forms().get<FormSelectFile>();
}

// A window the user has seen keeps what its box holds, even nothing: emptying the
// box and closing the window empties the kept text.
TEST_F(SelectFileTest, UnloadOfAWindowOnceShownKeepsEvenAnEmptyListText)
{
    world.env.writeBytes(kData + QStringLiteral("\\SelectFile.txt"), "C:\\pics\\old.jpg\r\n");
    select->show();
    // Showing and hiding once marks the window as seen by the user.
    select->hide();
    select->Text1->clear();
    forms().unload<FormSelectFile>();
    // Only a line end remains, and the old content is gone.
    EXPECT_EQ(world.env.readBytes(kData + QStringLiteral("\\SelectFile.txt")), QByteArray("\r\n"));
    select = &forms().get<FormSelectFile>();
}

// ---- filters ------------------------------------------------------------------------

struct FilterCase {
    const char* name;
    std::function<void(FormSelectFile&)> apply;
    QStringList shown;
};

// Lets gtest print a case by its name instead of the raw bytes of its members.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

void tick(FormSelectFile& w, std::initializer_list<int> boxes)
{
    for (int i : boxes)
        w.Check1[static_cast<std::size_t>(i)]->setChecked(true);
}

// Opens the word frame, fills in the word and the with-extensions box, then runs the search.
void searchWord(FormSelectFile& w, const QString& word, bool withExtensions)
{
    w.CommandSerch_Click();
    w.ComboWordSerch->setEditText(word);
    w.CheckExtWork->setChecked(withExtensions);
    w.CommandSerc_Click();
}

// Opens the typed-extension entry, sets the extension and applies it.
void otherExtension(FormSelectFile& w, const QString& extension)
{
    w.CommandKeyInFilter_Click();
    w.TextSerchEXT->setText(extension);
    w.CommandExtSelect_Click();
}

// Box 1 is JPG and box 0 is BMP. Lowercase .jpg files pass a ticked JPG box, and with no box
// ticked no file is shown. A word matches in any case. With extensions on but none ticked, the
// word acts alone. An empty typed extension shows only files without an extension.
const FilterCase kFilterCases[] = {
    {"OneExtensionAnyCase", [](FormSelectFile& w) { tick(w, {1}); }, {"b.jpg", "zig1.jpg"}},
    {"TwoExtensions", [](FormSelectFile& w) { tick(w, {1, 0}); }, {"a.BMP", "b.jpg", "zig1.jpg"}},
    {"NothingTickedShowsNothing", [](FormSelectFile& w) { tick(w, {1}); w.Check1[1]->setChecked(false); }, {}},
    {"AllBox",
     [](FormSelectFile& w) { w.CheckANY->setChecked(true); },
     {"a.BMP", "b.jpg", "noext", "page.htm", "red.png", "zig1.jpg", "ZIGdoc.txt"}},
    {"WordAloneAnyCase", [](FormSelectFile& w) { searchWord(w, QStringLiteral("zig"), false); },
     {"zig1.jpg", "ZIGdoc.txt"}},
    {"WordWithTickedExtension",
     [](FormSelectFile& w) {
         tick(w, {1});
         searchWord(w, QStringLiteral("ZIG"), true);
     },
     {"zig1.jpg"}},
    {"WordWithExtensionsButNoneTicked", [](FormSelectFile& w) { searchWord(w, QStringLiteral("zig"), true); },
     {"zig1.jpg", "ZIGdoc.txt"}},
    {"WordWithOtherExtension",
     [](FormSelectFile& w) {
         otherExtension(w, QStringLiteral("txt"));
         searchWord(w, QStringLiteral("zig"), true);
     },
     {"ZIGdoc.txt"}},
    {"OtherExtension", [](FormSelectFile& w) { otherExtension(w, QStringLiteral("HTM")); }, {"page.htm"}},
    {"EmptyOtherExtensionShowsFilesWithoutOne", [](FormSelectFile& w) { otherExtension(w, QString()); }, {"noext"}},
};

class SelectFileFilters : public SelectFileTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SelectFileFilters, FileListShowsWhatTheFilterTakes)
{
    const FilterCase& c = GetParam();
    c.apply(*select);
    QStringList expected;
    for (const QString& name : c.shown)
        expected << name;
    EXPECT_EQ(listed(*select->File1), expected);
}

INSTANTIATE_TEST_SUITE_P(SelectFile, SelectFileFilters, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectFileTest, AllBoxAndExtensionBoxesUndoEachOtherInTurn)
{
    select->CheckANY->setChecked(false);
    selectFileState().AnyClicked = false;
    tick(*select, {1, 0});
    // Ticking box 1 before box 0 still gives the patterns in box order.
    EXPECT_EQ(select->PatternText, QStringLiteral("*.BMP;*.JPG"));
    // While extension boxes are ticked, the first tick of the all box is taken back and only sets
    // AnyClicked; the pattern stays.
    select->CheckANY->setChecked(true);
    EXPECT_FALSE(select->CheckANY->isChecked());
    EXPECT_EQ(select->PatternText, QStringLiteral("*.BMP;*.JPG"));
    EXPECT_TRUE(selectFileState().AnyClicked);

    // The second tick holds, clears the extension boxes and shows every file.
    select->CheckANY->setChecked(true);
    EXPECT_TRUE(select->CheckANY->isChecked());
    EXPECT_FALSE(select->Check1[0]->isChecked());
    EXPECT_EQ(select->File1->pattern(), QStringLiteral("*.*"));

    // The same happens the other way round. The first extension tick while the all box is ticked
    // is taken back and clears AnyClicked. The second one holds and unticks the all box.
    select->Check1[1]->setChecked(true);
    EXPECT_FALSE(select->Check1[1]->isChecked());
    EXPECT_TRUE(select->CheckANY->isChecked());
    EXPECT_FALSE(selectFileState().AnyClicked);

    select->Check1[1]->setChecked(true);
    EXPECT_TRUE(select->Check1[1]->isChecked());
    EXPECT_FALSE(select->CheckANY->isChecked());
    EXPECT_EQ(select->File1->pattern(), QStringLiteral("*.JPG"));
}

// A move of the mouse over an extension box shows the hint below the boxes' frame,
// as the user moves it there, except while a select-all runs.
TEST_F(SelectFileTest, MovingOverAnExtensionBoxShowsItsHint)
{
    select->show();
    select->move(60, 40);
    QCoreApplication::processEvents();
    const auto moveOver = [this](int index) {
        QCheckBox* box = select->Check1[static_cast<std::size_t>(index)];
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), box->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
    };
    const auto balloon = [] {
        FormMessage* form = forms().ifLoaded<FormMessage>();
        return form && form->isVisible() ? form : nullptr;
    };
    setBalloonCount(0);
    // While a select-all runs, moving over a box shows no hint.
    selectFileState().SelectAllBusy = true;
    moveOver(4);
    EXPECT_EQ(balloon(), nullptr);

    selectFileState().SelectAllBusy = false;
    moveOver(4);
    FormMessage* shown = balloon();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LabelMessage1->text(), u8(" 表示されるｴｸｽﾃﾝｼｮﾝの種類は[設定]で変更できます　"));
    const QRect frame = select->Frame1->geometry();
    // The hint stands 2000 twips left of the frame's left edge and just below the frame.
    // QRect::bottom() is the last row inside the frame, hence the + 1.
    EXPECT_EQ(shown->pos(), QPoint(twipsToPixels(pixelsToTwips(select->x() + frame.x()) - 2000),
                                   twipsToPixels(pixelsToTwips(select->y() + frame.bottom() + 1))));
}

TEST_F(SelectFileTest, WordAndOtherExtensionFilesAreKept)
{
    select->CommandSerch_Click();
    // Opening the word frame fills the word box with 9 kept words.
    EXPECT_EQ(select->ComboWordSerch->count(), 9);
    EXPECT_EQ(select->ComboWordSerch->itemText(0), QStringLiteral("ZBFI"));
    EXPECT_FALSE(select->FrameByWord->isHidden());

    select->CommandKeyInFilter_Click();
    // The typed-extension box starts with HTM.
    EXPECT_EQ(select->TextSerchEXT->text(), QStringLiteral("HTM"));
    select->TextSerchEXT->setText(QStringLiteral(" mov "));
    select->CommandExtSelect_Click();
    // The typed extension is stored trimmed, with a CR LF, and is shown again at the next opening.
    EXPECT_EQ(fileText(kData + QStringLiteral("\\OtherExtType.dat")), QStringLiteral("mov\r\n"));
    select->CommandKeyInFilter_Click();
    EXPECT_EQ(select->TextSerchEXT->text(), QStringLiteral("mov"));
}

TEST(FilePatterns, BuildsThePatternsOfTheBoxes)
{
    ExtTypeTable table{};
    table[0][0] = QStringLiteral("BMP");
    table[1][0] = QStringLiteral("JPG");
    TickedBoxes ticked{};
    // With no box ticked, filePatternOrNone gives *.999.
    EXPECT_EQ(filePatternOrNone(extensionPatternOf(ticked, table)), QStringLiteral("*.999"));
    ticked[0] = ticked[1] = true;
    EXPECT_EQ(extensionPatternOf(ticked, table), QStringLiteral("*.BMP;*.JPG"));
    // The word is trimmed and placed before each ticked extension.
    EXPECT_EQ(wordPatternOf(QStringLiteral(" ZIG "), ticked, table), QStringLiteral("*ZIG*.BMP;*ZIG*.JPG"));
    // A row without an extension counts for the boxes but not for the word.
    ticked[2] = true;
    // A ticked row with an empty extension adds *. for the boxes, but the word pattern above
    // leaves that row out.
    EXPECT_EQ(extensionPatternOf(ticked, table), QStringLiteral("*.BMP;*.JPG;*."));
    // With no box ticked, the word stands with any extension.
    EXPECT_EQ(wordPatternOf(QStringLiteral("ZIG"), TickedBoxes{}, table), QStringLiteral("*ZIG*.*"));
}

// ---- building the list text --------------------------------------------------------

TEST_F(SelectFileTest, SelectAllAppendsAndEraseLastGoesBackBeforeTheLastClick)
{
    select->CheckAddToList->setChecked(true);
    tick(*select, {1});
    clickFile(QStringLiteral("b.jpg"));
    // Select-all appends every file the JPG box shows, even b.jpg already in the text, and leaves
    // the last of them as the selected file.
    select->CommandAll_Click();
    EXPECT_EQ(listText(),
              QStringLiteral("C:\\pics\\b.jpg\r\nC:\\pics\\b.jpg\r\nC:\\pics\\zig1.jpg\r\n"));
    EXPECT_EQ(shared().SelectedFileName, QStringLiteral("C:\\pics\\zig1.jpg"));
    EXPECT_EQ(backColor(select->CommandStop), kGrey);
    // After select-all ends, the stop button is grey again and the running flag is cleared.
    EXPECT_FALSE(selectFileState().SelectAllRunning);

    // Erase-last goes back to the text before the last click, which was empty, so select-all's
    // lines go too.
    select->CommandCancelLastPicture_Click();
    EXPECT_EQ(listText(), QString());
    select->Text1->setPlainText(QStringLiteral("x"));
    select->CommandClear_Click();
    EXPECT_EQ(listText(), QString());
}

TEST_F(SelectFileTest, SelectAllOfManyFilesKeepsTheirOrderAcrossSlots)
{
    QStringList expected;
    // Zero-padded names make name order equal number order, so the expected list is in creation
    // order.
    for (int i = 0; i < 31; ++i) {
        const QString path = QStringLiteral("C:\\many\\f%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        world.env.writeBytes(path, "x");
        expected << path;
    }
    select->Dir1->setPath(QStringLiteral("C:\\many"));
    select->CommandAll_Click();
    EXPECT_EQ(listText(), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(SelectFileTest, StopDuringSelectAllKeepsWhatWasAdded)
{
    select->Text1->setPlainText(QStringLiteral("before\n"));
    tick(*select, {1});
    // The clock runs this hook at the second pump from now, part-way through select-all, which
    // then stops after b.jpg.
    world.env.clock.atPump[world.env.clock.pumps + 2] = [this] { select->CommandStop_Click(); };
    select->CommandAll_Click();
    EXPECT_EQ(listText(), QStringLiteral("before\r\nC:\\pics\\b.jpg\r\n"));
    // The stop request is cleared once select-all has stopped.
    EXPECT_FALSE(userStop().requested());
}

TEST_F(SelectFileTest, DropsListFilesFilesAndFolders)
{
    // album.lst's comment line is dropped and its paths are taken. notes.lst, whose first line is
    // not a path, goes in as a file of its own.
    world.put("C:\\drop\\album.lst", "C:\\pics\\a.BMP\r\n' note\r\nC:\\pics\\b.jpg\r\n");
    world.put("C:\\drop\\notes.lst", "just words\r\nC:\\pics\\a.BMP\r\n");
    world.put("C:\\drop\\one.jpg", "x");
    world.put("C:\\tree\\t.jpg", "x");
    world.put("C:\\tree\\sub\\u.jpg", "x");
    // The folder is walked with its own files before its subfolder's, and a name that is not a
    // path is left out.
    select->GetDataAndMakeList({QStringLiteral("C:\\drop\\album.lst"), QStringLiteral("C:\\drop\\notes.lst"),
                                QStringLiteral("C:\\drop\\one.jpg"), QStringLiteral("C:\\tree"),
                                QStringLiteral("no path at all")});
    // The dropped list ends with one extra CR LF after the last path.
    EXPECT_EQ(fileText(droppedListPath()),
              QStringLiteral("C:\\pics\\a.BMP\r\nC:\\pics\\b.jpg\r\nC:\\drop\\notes.lst\r\nC:\\drop\\one.jpg\r\n"
                             "C:\\tree\\t.jpg\r\nC:\\tree\\sub\\u.jpg\r\n\r\n"));
    // The folder's walk also shows in the list text.
    EXPECT_EQ(listText(), QStringLiteral("C:\\tree\\t.jpg\r\nC:\\tree\\sub\\u.jpg\r\n"));
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
}

TEST_F(SelectFileTest, DropInQuickModeShowsTheListAtOnce)
{
    ui(*world.main).CheckQuiCkWork->setChecked(true);
    world.put("C:\\drop\\red.png", test::fixture(QStringLiteral("red-page.png")));
    select->CommandSaveFile_OLEDragDrop({QStringLiteral("C:\\drop\\red.png")});
    // Quick mode shows the dropped picture in the main window and closes the selection window.
    EXPECT_EQ(listModel().itemCount(), 1);
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    select = &forms().get<FormSelectFile>();
}

// ---- the walk through the window ---------------------------------------------------

TEST_F(SelectFileTest, StoppedWalkGivesTheListTextBack)
{
    world.put("C:\\tree\\t.jpg", "x");
    world.put("C:\\tree\\sub\\u.jpg", "x");
    select->CheckAddToList->setChecked(true);
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\a.BMP\n"));
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    // The stop comes at the third pump from now, during the walk.
    world.env.clock.atPump[world.env.clock.pumps + 3] = [this] { select->CommandStop_Click(); };
    // A stopped walk returns an empty string and restores the list text it started with.
    EXPECT_EQ(select->FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR")), QString());
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\a.BMP\r\n"));
    forms().unload<FormSelectFile>();
    EXPECT_EQ(fileText(kData + QStringLiteral("\\SelectFile.txt")), QStringLiteral("C:\\pics\\a.BMP\r\n\r\n"));
    select = &forms().get<FormSelectFile>();
}

TEST_F(SelectFileTest, UnreadableFolderIsWalkedPast)
{
    world.put("C:\\tree\\t.jpg", "x");
    world.put("C:\\tree\\locked\\hidden.jpg", "x");
    world.put("C:\\tree\\open\\u.jpg", "x");
    const QString locked = world.env.host(QStringLiteral("C:\\tree\\locked"));
    // Removing every permission makes the folder unreadable, unless the test runs with rights that
    // read it anyway.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QDir(locked).entryList(QDir::Files).contains(QStringLiteral("hidden.jpg")))
        GTEST_SKIP() << "running with rights that read any folder";
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    const QString result = select->FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
    // Rights are restored as soon as the walk returns, before any check.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, QStringLiteral("C:\\tree\\t.jpg\r\nC:\\tree\\open\\u.jpg\r\n"));
}

TEST_F(SelectFileTest, WalkRecordsTheLastFolderItEnteredAsTheAccessFolderOnce)
{
    // The walk enters C:\tree\a (to read its subfolders), then C:\tree\a\deep and
    // C:\tree\b; the access folder follows it, and its file is written at the end.
    world.put("C:\\tree\\t.jpg", "x");
    world.put("C:\\tree\\a\\u.jpg", "x");
    world.put("C:\\tree\\a\\deep\\v.jpg", "x");
    world.put("C:\\tree\\b\\w.jpg", "x");
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    // Setting the folder already wrote C:\tree before the walk begins.
    ASSERT_EQ(fileText(kData + QStringLiteral("\\AccessPass.dat")), QStringLiteral("C:\\tree\r\n"));
    QStringList fileDuringWalk;
    QStringList folderDuringWalk;
    // Hooks on the next eight pumps record the access file and the access folder while the walk
    // runs.
    for (int pump = 1; pump <= 8; ++pump)
        world.env.clock.atPump[world.env.clock.pumps + pump] = [&] {
            fileDuringWalk << fileText(kData + QStringLiteral("\\AccessPass.dat"));
            folderDuringWalk << accessDir();
        };
    select->FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
    EXPECT_TRUE(folderDuringWalk.contains(QStringLiteral("C:\\tree\\a")));
    // During the walk only the in-memory access folder moves; the file keeps C:\tree until the
    // walk ends.
    EXPECT_EQ(fileDuringWalk.count(QStringLiteral("C:\\tree\r\n")), fileDuringWalk.size());
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\tree\\a\\deep"));
    EXPECT_EQ(fileText(kData + QStringLiteral("\\AccessPass.dat")), QStringLiteral("C:\\tree\\a\\deep\r\n"));
    // The file list is left on C:\tree\a\deep, which holds only v.jpg.
    EXPECT_EQ(listed(*select->File1), QStringList{QStringLiteral("v.jpg")});
}

TEST_F(SelectFileTest, WalkWithAFullListTextAddsToItAndUndoesNothingOfIt)
{
    world.put("C:\\tree\\t.jpg", "x");
    world.put("C:\\tree\\sub\\u.jpg", "x");
    select->CheckAddToList->setChecked(true);
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\a.BMP\n"));
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    // The walk's lines go into the box as a new whole text; the font must stay and no undo step
    // may remain.
    const QFont font = select->Text1->document()->defaultFont();
    select->FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\a.BMP\r\nC:\\tree\\t.jpg\r\nC:\\tree\\sub\\u.jpg\r\n"));
    EXPECT_EQ(select->Text1->document()->defaultFont(), font);
    EXPECT_FALSE(select->Text1->document()->isUndoAvailable());
    // The box goes on as a box: typing and a second walk.
    select->Text1->moveCursor(QTextCursor::End);
    select->Text1->insertPlainText(QStringLiteral("typed\n"));
    // Typing still records undo after the walk.
    EXPECT_TRUE(select->Text1->document()->isUndoAvailable());
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    select->FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
    // The second walk appends after the typed line.
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\a.BMP\r\nC:\\tree\\t.jpg\r\nC:\\tree\\sub\\u.jpg\r\ntyped\r\n"
                                         "C:\\tree\\t.jpg\r\nC:\\tree\\sub\\u.jpg\r\n"));
}

// ---- tree search -------------------------------------------------------------------

class TreeSearchTest : public SelectFileTest {
protected:
    TreeSearchTest()
    {
        // A folder named trip and a file whose name starts with trip let the word match folder
        // names as well as file names.
        world.put("C:\\tree\\trip\\a.jpg", "x");
        world.put("C:\\tree\\home\\trip-map.jpg", "x");
        world.put("C:\\tree\\home\\b.jpg", "x");
        select->Dir1->setPath(QStringLiteral("C:\\tree"));
        search = &forms().get<FormRClick2>();
    }
    ~TreeSearchTest() override { forms().unload<FormRClick2>(); }
    FormRClick2* search = nullptr;
};

TEST_F(TreeSearchTest, WordSearchesFolderNamesToo)
{
    search->TextSerchWord->setText(QStringLiteral("TRIP"));
    search->CommandCheckAndSelect_Click();
    // TRIP matches the lowercase names. Files inside a matching folder and matching files
    // elsewhere are both taken, with home before trip.
    EXPECT_EQ(listText(), QStringLiteral("C:\\tree\\home\\trip-map.jpg\r\nC:\\tree\\trip\\a.jpg\r\n"));
    // The walk leaves the folder list in the last folder it visited.
    select->Dir1->setPath(QStringLiteral("C:\\tree"));
    // Not-include takes only the file that matches neither way.
    search->CheckNotInclude->setChecked(true);
    search->CommandCheckAndSelect_Click();
    EXPECT_EQ(listText(), QStringLiteral("C:\\tree\\home\\b.jpg\r\n"));
}

TEST_F(TreeSearchTest, SeeNowShowsTheFoundFilesInTheMainWindow)
{
    search->TextSerchWord->setText(QStringLiteral("trip"));
    search->CommandCheckAndSee_Click();
    EXPECT_EQ(listModel().itemCount(), 2);
    // See-now also ticks a check box in the main window and closes the selection window.
    EXPECT_TRUE(ui(*world.main).CheckUsePrismcast->isChecked());
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    select = &forms().get<FormSelectFile>();
}

TEST_F(TreeSearchTest, SeeNowFindingNothingStaysWithAnEmptyList)
{
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\a.BMP\n"));
    search->TextSerchWord->setText(QStringLiteral("nowhere"));
    search->CommandCheckAndSee_Click();
    // Finding nothing empties the list text, opens nothing and keeps the selection window.
    EXPECT_EQ(listText(), QString());
    EXPECT_NE(forms().ifLoaded<FormSelectFile>(), nullptr);
    EXPECT_EQ(listModel().itemCount(), 0);
}

TEST_F(TreeSearchTest, StoppedSeeNowOpensNothingAndKeepsTheList)
{
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\a.BMP\n"));
    // Stopped at the second pump, see-now writes no dropped list, shows nothing and gives the old
    // list text back.
    world.env.clock.atPump[world.env.clock.pumps + 2] = [this] { select->CommandStop_Click(); };
    search->CommandSenShow_Click();
    EXPECT_EQ(listModel().itemCount(), 0);
    EXPECT_FALSE(world.env.exists(droppedListPath()));
    EXPECT_EQ(listText(), QStringLiteral("C:\\pics\\a.BMP\r\n"));
}

// ---- list files and the lock ---------------------------------------------------------

TEST_F(SelectFileTest, SavesTheListTextAndQuickModeShowsIt)
{
    ui(*world.main).CheckQuiCkWork->setChecked(true);
    // On save, line feeds become CR LF and the trailing empty line is dropped.
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\red.png\nC:\\pics\\b.jpg\n\n"));
    world.env.dialogs.paths.push_back(QStringLiteral("C:\\lists\\mine.lst"));
    QDir().mkpath(world.env.host(QStringLiteral("C:\\lists")));
    select->CommandSaveFile_Click();
    EXPECT_EQ(world.env.readBytes(QStringLiteral("C:\\lists\\mine.lst")),
              QByteArray("C:\\pics\\red.png\r\nC:\\pics\\b.jpg\r\n"));
    // The saved list's folder becomes the access folder.
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\lists"));
    EXPECT_EQ(listModel().itemCount(), 2);
    EXPECT_TRUE(world.env.exists(kData + QStringLiteral("\\AccessLockDir.dat")));
    select = &forms().get<FormSelectFile>();
}

TEST_F(SelectFileTest, EmptyListTextIsNotSaved)
{
    // A text of only blanks and line ends counts as empty: a message is shown and no save dialog
    // opens.
    select->Text1->setPlainText(QStringLiteral("  \n"));
    select->CommandSaveFile_Click();
    EXPECT_EQ(world.env.messages.shown, QStringList{QStringLiteral("対象となるファイルが選択されていません")});
    EXPECT_TRUE(world.env.dialogs.titles.isEmpty());
}

TEST_F(SelectFileTest, FailedSaveIsReportedAndNothingIsOpened)
{
    ui(*world.main).CheckQuiCkWork->setChecked(true);
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\b.jpg\n"));
    // The folder went away between the dialog and the write.
    world.env.dialogs.paths.push_back(QStringLiteral("C:\\gone\\mine.lst"));
    select->CommandSaveFile_Click();
    ASSERT_EQ(world.env.messages.shown.size(), 1);
    // The message names the path that could not be written.
    EXPECT_TRUE(world.env.messages.shown.first().contains(QStringLiteral("C:\\gone\\mine.lst")));
    EXPECT_FALSE(world.env.exists(QStringLiteral("C:\\gone\\mine.lst")));
    EXPECT_EQ(listModel().itemCount(), 0);
    EXPECT_NE(forms().ifLoaded<FormSelectFile>(), nullptr);
}

TEST_F(SelectFileTest, NamesOutsideCp932AreSavedAsUtf8WithAWarning)
{
    // These characters have no CP932 form, so the file is written as UTF-8 with its byte-order
    // mark, and one warning is shown.
    select->Text1->setPlainText(QStringLiteral("C:\\pics\\\u00e9t\u00e9\u2603.jpg\n"));
    world.env.dialogs.paths.push_back(QStringLiteral("C:\\mine.lst"));
    select->CommandSaveFile_Click();
    EXPECT_EQ(world.env.messages.shown.size(), 1);
    EXPECT_TRUE(world.env.readBytes(QStringLiteral("C:\\mine.lst")).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(fileText(QStringLiteral("C:\\mine.lst")), QStringLiteral("C:\\pics\\\u00e9t\u00e9\u2603.jpg\r\n"));
}

TEST_F(SelectFileTest, OpensAListIntoTheListTextAndPicksItsLanguage)
{
    world.put("C:\\lists\\eng.lst", test::fixture(QStringLiteral("english-blocks.lst")));
    world.env.dialogs.paths.push_back(QStringLiteral("C:\\lists\\eng.lst"));
    select->CommandOpenf_Click();
    EXPECT_EQ(currentListFile(), QStringLiteral("C:\\lists\\eng.lst"));
    EXPECT_EQ(accessDir(), QStringLiteral("C:\\lists"));
    EXPECT_FALSE(listText().trimmed().isEmpty());
    // Opening an English list switches command word 1 to its English form.
    EXPECT_EQ(commandWord(1), englishCommandWord(1));
}

// The count in the refusal carries the blank of its sign's place after the text's
// own blank: two blanks stand before it.
TEST_F(SelectFileTest, AListOfTooManyLinesIsRefusedWithItsCount)
{
    QByteArray list;
    // 32764 lines is one more than the 32763 that the message names as the limit.
    for (int i = 1; i <= 32764; ++i)
        list += "C:\\p\\" + QByteArray::number(i) + ".jpg\r\n";
    world.put("C:\\lists\\long.lst", list);
    world.env.dialogs.paths.push_back(QStringLiteral("C:\\lists\\long.lst"));
    select->Text1->setPlainText(QStringLiteral("kept"));
    select->CommandOpenf_Click();
    EXPECT_EQ(world.env.messages.shown,
              QStringList{u8("選択したファイル数は  32764個で、32763個を超えているため正常に機能しません。")});
    // The refused list leaves the box's text unchanged.
    EXPECT_EQ(listText(), QStringLiteral("kept"));
}

TEST_F(SelectFileTest, CancelledOpenChangesNothing)
{
    select->Text1->setPlainText(QStringLiteral("kept"));
    // An empty path is the dialog's cancel.
    world.env.dialogs.paths.push_back(QString());
    select->CommandOpenf_Click();
    EXPECT_EQ(listText(), QStringLiteral("kept"));
}

TEST_F(SelectFileTest, LockQuestionKeepsTheFolderOnlyOnYes)
{
    const QString lockFile = kData + QStringLiteral("\\AccessLockDir.dat");
    // The first answer is no, so no lock file is written.
    world.env.messages.answers.push_back(false);
    select->CommandDirectrySet_Click();
    EXPECT_FALSE(world.env.exists(lockFile));

    select->CheckDirectryLock->setChecked(true);
    world.env.messages.answers.push_back(true);
    select->CommandDirectrySet_Click();
    EXPECT_EQ(accessLockDir(), QStringLiteral("C:\\pics"));
    // The lock file holds the folder, then a line with a blank and 1.
    EXPECT_EQ(fileText(lockFile), QStringLiteral("C:\\pics\r\n 1\r\n"));
    EXPECT_EQ(backColor(select->CommandDirectrySet), kGrey);

    // The next opening starts in the locked folder, wherever the user went since.
    world.put("C:\\other\\c.jpg", "x");
    select->Dir1->setPath(QStringLiteral("C:\\other"));
    // Exit closes the window; loading it again reads the lock.
    select->CommandExit_Click();
    select = &forms().get<FormSelectFile>();
    EXPECT_TRUE(select->CheckDirectryLock->isChecked());
    EXPECT_EQ(select->Dir1->path(), QStringLiteral("C:\\pics"));
}

TEST_F(SelectFileTest, FileManagerOpensTheShownFolder)
{
    select->CommandExploler_Click();
    ASSERT_EQ(world.env.launcher.calls.size(), 1u);
    // The shown folder is opened with xdg-open on its host path.
    EXPECT_EQ(world.env.launcher.calls[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(world.env.launcher.calls[0].arguments, QStringList{world.env.host(QStringLiteral("C:\\pics"))});
}

TEST_F(SelectFileTest, FileListWidensAndNarrowsWithinItsBounds)
{
    for (int i = 0; i < 5; ++i)
        select->CommandLeft_Click();
    // Five left clicks reach the bound of 3735 twips.
    EXPECT_EQ(select->File1->width(), twipsToPixels(3735));
    for (int i = 0; i < 5; ++i)
        select->CommandRight_Click();
    // Five right clicks keep the file list's right edge inside the window.
    EXPECT_LE(select->File1->x() + select->File1->width(), select->width());
}

} // namespace
} // namespace vt
