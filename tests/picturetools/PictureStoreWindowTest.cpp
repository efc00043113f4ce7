/*
 * Drives the picture store window (FormSaveImage) against a test world whose main window shows a
 * picture in Picture2. The checks cover what each button writes to the numbered store entries, to
 * the shown entry's own file, or to a file picked in a save dialog. Dialogs and message boxes take
 * their answers from lists set in the test environment, which also records each question, message
 * and dialog start for the checks. Written files are checked by reading them back as images or by
 * the format found in their bytes.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/SettingsRecord.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"
#include "PictureToolsWorld.h"

using namespace vt;

namespace {

using test::u8;

// The format the image reader finds in the bytes: "png", "bmp", "jpeg".
QString formatOf(const QByteArray& bytes)
{
    // The reader works on an in-memory copy and finds the format from the content, not from a file
    // name, so a wrong extension cannot fool the check.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QImageReader(&buffer).format());
}

// The world is declared before the store, so the main window and the test environment already
// exist when the store form is first fetched.
class StoreWindowTest : public ::testing::Test {
protected:
    test::PictureToolsWorld w;
    FormSaveImage& store = forms().get<FormSaveImage>();
};

// ---------------------------------------------------------------------------
// The store

TEST_F(StoreWindowTest, APushStoresWhatIsDrawnAndShowsEntryZeroFromItsFile)
{
    // An 8 by 6 white picture; the red pixel goes onto the drawing layer, not the picture, so the
    // push has to take the drawing in with it.
    w.showPicture({8, 6}, Qt::white);
    ui(w.main).Picture2->imageForDrawing().setPixelColor(2, 3, Qt::red);
    // The number field holds 4 beforehand, so the later check shows that the push resets it to 0.
    store.TextKariPicN->setText(QStringLiteral("4"));
    store.SaveKariPic();
    // This is an ASSERT because stored(0) would read nothing without the file.
    ASSERT_TRUE(w.env.exists(storeEntryPath(0)));
    EXPECT_EQ(w.stored(0).pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(store.TextKariPicN->text(), QStringLiteral("0"));
    // The drawing is now the picture itself: clearing the drawings keeps it.
    ui(w.main).Picture2->canvas().clearDrawings();
    EXPECT_EQ(ui(w.main).Picture2->image().pixelColor(2, 3), QColor(Qt::red));
}

TEST_F(StoreWindowTest, AStoreOfThreeKeepsTheThreeNewestPictures)
{
    // With a limit of 3, four pushes overflow by one: the newest is entry 0, older ones move up,
    // and the first (red) drops out.
    store.TextMax->setText(QStringLiteral("3"));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor& c : colours) {
        w.showPicture({4, 4}, c);
        store.SaveKariPic();
    }
    // The scroll bar runs from 0 to 2, one position for each kept entry.
    EXPECT_EQ(store.HScroll1->maximum(), 2);
    EXPECT_EQ(w.stored(0).pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(w.stored(1).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(w.stored(2).pixelColor(0, 0), QColor(Qt::green));
    // Entry 3 would hold the red picture if the store were not trimmed.
    EXPECT_FALSE(w.env.exists(storeEntryPath(3)));
}

TEST_F(StoreWindowTest, AHugeStoreSizeIsKeptToTheScrollBarsRangeAndEmptyingEnds)
{
    // One billion is far past the scroll bar's range, so setting the size keeps the maximum at
    // 32767.
    store.TextMax->setText(QStringLiteral("1000000000"));
    store.CommandSetMax_Click();
    EXPECT_EQ(store.HScroll1->maximum(), 32767);
    w.showPicture({4, 4}, Qt::red);
    store.SaveKariPic();
    // This runs with the size at 32767, so emptying has to finish even with that many possible
    // entries.
    store.CommandDelAllKari_Click();
    // Emptying ends with one blank entry.
    EXPECT_EQ(w.stored(0).pixelColor(0, 0), QColor(Qt::white));
    EXPECT_FALSE(w.env.exists(storeEntryPath(1)));
}

TEST_F(StoreWindowTest, BrowsingShowsStoredEntriesAndIgnoresMissingOnes)
{
    // Two pushes: blue ends as entry 0 and red as entry 1, because the newest comes first.
    w.showPicture({4, 4}, Qt::red);
    store.SaveKariPic();
    w.showPicture({4, 4}, Qt::blue);
    store.SaveKariPic();
    // Moving the scroll bar alone shows that entry and writes its number into the field.
    store.HScroll1->setValue(1);
    EXPECT_EQ(store.TextKariPicN->text(), QStringLiteral("1"));
    EXPECT_EQ(ui(w.main).Picture2->picture().pixelColor(0, 0), QColor(Qt::red));
    // The left end (-1) shows entry 0.
    store.HScroll1->setValue(-1);
    EXPECT_EQ(store.HScroll1->value(), 0);
    EXPECT_EQ(ui(w.main).Picture2->picture().pixelColor(0, 0), QColor(Qt::blue));
    // Entry 7 does not exist and "x" is not a number, so neither press changes the picture, which
    // stays blue from the last browse.
    store.TextKariPicN->setText(QStringLiteral("7"));
    store.CommandDisp_Click();
    store.TextKariPicN->setText(QStringLiteral("x"));
    store.CommandDisp_Click();
    EXPECT_EQ(ui(w.main).Picture2->picture().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(StoreWindowTest, ABlankPictureIsWhiteOfTheTypedSizeAndBecomesEntryZero)
{
    store.TextBX->setText(QStringLiteral("40"));
    store.TextBy->setText(QStringLiteral("30"));
    store.CommandMakeBlank_Click();
    // The blank goes to Blank.bmp in the shared data folder, is pushed as entry 0 and is shown at
    // its own size.
    const QImage blank = w.readPicture(shared().DataDir + QStringLiteral("\\Blank.bmp"));
    EXPECT_EQ(blank.size(), QSize(40, 30));
    EXPECT_EQ(blank.pixelColor(39, 29), QColor(Qt::white));
    EXPECT_EQ(w.stored(0).size(), QSize(40, 30));
    EXPECT_EQ(ui(w.main).Picture2->size(), QSize(40, 30));
    EXPECT_FALSE(ui(w.main).Picture2->isHidden());
}

TEST_F(StoreWindowTest, ABlankSizeOfNothingGivesOnePixel)
{
    // A zero and a non-number each fall back to one pixel on that side.
    store.TextBX->setText(QStringLiteral("0"));
    store.TextBy->setText(QStringLiteral("abc"));
    store.CommandMakeBlank_Click();
    EXPECT_EQ(w.stored(0).size(), QSize(1, 1));
}

TEST_F(StoreWindowTest, AnOpenedPictureFileIsPushedAndLeftAsItWas)
{
    const QString file = QStringLiteral("C:\\Pictures\\red.png");
    // A 5 by 5 red PNG is encoded in memory so that the file's exact bytes can be compared after
    // opening.
    QImage red(5, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    w.env.writeBytes(file, bytes);
    w.env.dialogs.paths = {file};
    store.CommandOpen_Click();
    EXPECT_EQ(w.stored(0).pixelColor(4, 4), QColor(Qt::red));
    // Opening leaves the source file's bytes as they were.
    EXPECT_EQ(w.env.readBytes(file), bytes);
    EXPECT_EQ(ui(w.main).Picture2->canvas().scaleUnit, ScaleUnit::Pixels);

    // A cancel changes nothing.
    w.env.dialogs.paths = {QString()};
    // The picture is cleared first, so the check can see that a cancelled open loads nothing.
    ui(w.main).Picture2->setPicture(QImage());
    store.CommandOpen_Click();
    EXPECT_TRUE(ui(w.main).Picture2->picture().isNull());
}

TEST_F(StoreWindowTest, ClosingTheWindowStoresThePictureAndItsSettings)
{
    w.showPicture({4, 4}, Qt::green);
    store.TextBX->setText(QStringLiteral("640"));
    store.TextBy->setText(QStringLiteral("480"));
    store.TextMax->setText(QStringLiteral("5"));
    // Unloading the form does the saving: the current picture goes to entry 0, and the typed blank
    // size and store size go into DirecData.
    forms().unload<FormSaveImage>();
    EXPECT_EQ(w.stored(0).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(DirecData().BlankWidth, 640);
    EXPECT_EQ(DirecData().BlankHeight, 480);
    EXPECT_EQ(DirecData().TempPicMax, 5);
    // Closing also turns the main window's store button back to grey.
    EXPECT_EQ(backColor(ui(w.main).CommandSaveImage), kGrey);
}

// ---------------------------------------------------------------------------
// Overwriting the entry's file

struct OverwriteCase {
    const char* name;
    const char* entry;   // "" for no entry shown
    // Whether one yes/no question is expected before any write.
    bool asked;
    // The queued answer to that question.
    bool answer;
    const char* format;  // what the file holds afterwards: "" unchanged
};

class OverwriteCases : public ::testing::TestWithParam<OverwriteCase> {};

// Each case builds its own world instead of using the fixture. When an entry is given it is shown,
// with "old" in its file. Then a 6 by 4 blue picture is shown and overwrite is pressed.
TEST_P(OverwriteCases, WriteOnlyAPictureFileByItsExtensionAfterAYes)
{
    const OverwriteCase& c = GetParam();
    test::PictureToolsWorld w;
    FormSaveImage& store = forms().get<FormSaveImage>();
    const QString entry = QString::fromLatin1(c.entry);
    if (!entry.isEmpty()) {
        // Three bytes that are no image, so an untouched file is easy to spot.
        w.env.writeBytes(entry, "old");
        w.showEntry(entry);
    }
    w.showPicture({6, 4}, Qt::blue);
    w.env.messages.answers = {c.answer};
    store.CommandUwagaki_Click();

    // Either one question that names the entry, or no question and only the message that a picture
    // file is needed.
    EXPECT_EQ(w.env.messages.questions.size(), c.asked ? 1 : 0);
    if (c.asked)
        EXPECT_TRUE(w.env.messages.questions.front().contains(entry));
    else
        EXPECT_EQ(w.env.messages.shown, QStringList{kOverwriteNeedsFile});
    if (entry.isEmpty())
        return;
    const QByteArray bytes = w.env.readBytes(entry);
    const QString format = QString::fromLatin1(c.format);
    if (format.isEmpty()) {
        EXPECT_EQ(bytes, QByteArray("old"));
        return;
    }
    // The written format follows the extension, whatever its case: .PNG gives png and .jpg gives
    // jpeg. The 240 limit on blue leaves room for lossy JPEG colours.
    EXPECT_EQ(formatOf(bytes), format);
    EXPECT_GT(w.readPicture(entry).pixelColor(0, 0).blue(), 240);
    // After a write the overwrite button takes on a set back colour.
    EXPECT_EQ(backColor(store.CommandUwagaki), 0x8080FFu);
}

// Each test is named from its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Entries, OverwriteCases,
    ::testing::Values(OverwriteCase{"NoEntry", "", false, true, ""},
                      OverwriteCase{"PngAfterYes", "C:\\Book\\cat.PNG", true, true, "png"},
                      OverwriteCase{"BmpAfterYes", "C:\\Book\\cat.bmp", true, true, "bmp"},
                      OverwriteCase{"JpgAfterYes", "C:\\Book\\cat.jpg", true, true, "jpeg"},
                      OverwriteCase{"NoKeepsTheFile", "C:\\Book\\cat.png", true, false, ""},
                      // A picture extension inside the path does not make a picture file.
                      OverwriteCase{"PngFolderAviFile", "C:\\shots.png\\clip.avi", false, true, ""},
                      OverwriteCase{"TextFile", "C:\\Book\\notes.txt", false, true, ""}),
    [](const ::testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Saving under a new name

TEST_F(StoreWindowTest, SavingAPictureNotAtItsOwnSizeAsksForItAndSavesNothing)
{
    // An entry is shown but the original-size box is off, so saving shows the message, ticks the
    // box and opens no save dialog.
    w.showEntry(QStringLiteral("C:\\Book\\cat.jpg"));
    ui(w.main).CheckOriginalSize->setChecked(false);
    w.showPicture({6, 4}, Qt::blue);
    store.CommandSavePicPNG_Click();
    EXPECT_EQ(w.env.messages.shown, QStringList{u8("画像を元サイズにして再実行してください。")});
    EXPECT_TRUE(ui(w.main).CheckOriginalSize->isChecked());
    EXPECT_TRUE(w.env.dialogs.saveStarts.isEmpty());
}

TEST_F(StoreWindowTest, SaveAsProposesTheEntrysNameAndAsksAgainUntilTheExtensionFits)
{
    // The entry's folder has a dot in its name, so the proposed name must take its extension from
    // the file name only: cat.jpg becomes cat_mod.BMP.
    w.env.writeBytes(QStringLiteral("C:\\p.d\\cat.jpg"), "jpeg");
    w.showEntry(QStringLiteral("C:\\p.d\\cat.jpg"));
    ui(w.main).CheckOriginalSize->setChecked(true);
    w.showPicture({6, 4}, Qt::red);
    // Makes the output folder exist by putting a file in it.
    w.env.writeBytes(QStringLiteral("C:\\out\\other.txt"), "");
    // The dialog is answered three times: no extension, then .png as the last extension even with
    // .bmp inside, then .BMP, which fits whatever its case. Each rejected answer becomes the start
    // of the next dialog.
    w.env.dialogs.paths = {QStringLiteral("C:\\out\\shot"), QStringLiteral("C:\\out\\shot.bmp.png"),
                           QStringLiteral("C:\\out\\shot.BMP")};
    store.CommandSavePicBMP_Click();
    EXPECT_EQ(w.env.dialogs.saveStarts,
              (QStringList{"C:\\p.d\\cat_mod.BMP", "C:\\out\\shot", "C:\\out\\shot.bmp.png"}));
    // The first filter offered is the .bmp one.
    EXPECT_TRUE(w.env.dialogs.saveFilters.front().startsWith(QStringLiteral("(*.bmp)")));
    // A BMP file begins with "BM".
    EXPECT_TRUE(w.env.readBytes(QStringLiteral("C:\\out\\shot.BMP")).startsWith("BM"));
    // The rejected name with no extension was never written.
    EXPECT_FALSE(w.env.exists(QStringLiteral("C:\\out\\shot")));
    EXPECT_EQ(backColor(store.CommandSavePicBMP), 0x80C0FFu);
}

TEST_F(StoreWindowTest, SaveAsReplacesAnExistingFileOnlyAfterAYes)
{
    ui(w.main).CheckOriginalSize->setChecked(true);
    w.showPicture({6, 4}, Qt::red);
    const QString target = QStringLiteral("C:\\out\\old.jpg");
    w.env.writeBytes(target, "old");
    w.env.dialogs.paths = {target};
    // The first try answers no to replacing the file, so the old bytes stay.
    w.env.messages.answers = {false};
    store.CommandSavePicJPG_Click();
    EXPECT_EQ(w.env.readBytes(target), QByteArray("old"));
    // No entry shown: the dialog keeps the name it had.
    w.env.dialogs.paths = {target};
    w.env.messages.answers = {true};
    store.CommandSavePicJPG_Click();
    EXPECT_EQ(w.env.dialogs.saveStarts.back(), target);
    // After the yes, the target holds the new JPEG instead of "old".
    EXPECT_TRUE(w.env.readBytes(target).startsWith("\xFF\xD8"));
}

TEST_F(StoreWindowTest, AFailingSaveSaysSo)
{
    ui(w.main).CheckOriginalSize->setChecked(true);
    w.showPicture({6, 4}, Qt::red);
    // A file stands where the save folder should be, so the write fails and exactly one message
    // reports it.
    w.env.writeBytes(QStringLiteral("C:\\blocked"), "a file where a folder should be");
    w.env.dialogs.paths = {QStringLiteral("C:\\blocked\\shot.png")};
    store.CommandSavePicPNG_Click();
    EXPECT_EQ(w.env.messages.shown.size(), 1);
}

} // namespace
