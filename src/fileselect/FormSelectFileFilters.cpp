// The selection window's file filters: the extension boxes, the search word and the
// other extension, which decide what the file list shows and so what every way of
// adding files takes.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "core/ExtTypeTable.h"
#include "core/SettingsFiles.h"
#include "corewindows/HoverHelp.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FilePatterns.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The file that keeps the other extension between sessions: CommandExtSelect_Click writes it, and
// CommandKeyInFilter_Click reads it back as the box's starting text.
QString otherExtPath()
{
    return dataFilePath(u"OtherExtType.dat");
}

} // namespace

void FormSelectFile::createFilterControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    moveTwips(Frame1, 7680, 120, 4080, 3030);
    // Box i sits in column i % 3 and row i / 3. For example, box 16 is at column 1, row 5 (left 60
    // + 1320 = 1380, top 60 + 5 * 330 = 1710), which leaves column 2 of row 5 free for CheckANY.
    for (int i = 0; i < kExtensionBoxes; ++i) {
        auto* box = new QCheckBox(Frame1);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        moveTwips(box, 60 + (i % 3) * 1320, 60 + (i / 3) * 330, 1290, 300);
        // A move over a box shows its hint (eventFilter).
        box->setMouseTracking(true);
        box->installEventFilter(this);
        Check1[static_cast<std::size_t>(i)] = box;
    }
    CheckANY = new QCheckBox(QStringLiteral("全て"), Frame1);
    CheckANY->setObjectName(QStringLiteral("CheckANY"));
    moveTwips(CheckANY, 60 + 2 * 1320, 60 + 5 * 330, 1290, 300);
    auto frameButton = [this](QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        moveTwips(b, left, top, width, 330);
        return b;
    };
    // The three buttons sit at top 2100, under the last row of boxes, which ends at 1710 + 300 =
    // 2010.
    CommandSerch = frameButton(Frame1, "CommandSerch", QStringLiteral("ﾜｰﾄﾞ検出"), 60, 2100, 1290);
    CommandKeyInFilter = frameButton(Frame1, "CommandKeyInFilter", QStringLiteral("其他拡張子検出"), 1380, 2100, 1650);
    CommandExtSet = frameButton(Frame1, "CommandExtSet", QStringLiteral("設定"), 3060, 2100, 900);

    // The word and other-extension frames open over the extension boxes.
    auto hiddenFrame = [this](const char* name, int left, int width, int height) {
        // These frames are children of the window rather than of Frame1, so they can cover the
        // boxes. Auto-filled backgrounds keep the boxes beneath from showing through.
        auto* frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::Box);
        frame->setAutoFillBackground(true);
        moveTwips(frame, left, 2220, width, height);
        frame->hide();
        return frame;
    };
    FrameByWord = hiddenFrame("FrameByWord", 7680, 2265, 1335);
    // Lets eventFilter see the word frame's mouse events.
    FrameByWord->installEventFilter(this);
    ComboWordSerch = new QComboBox(FrameByWord);
    ComboWordSerch->setObjectName(QStringLiteral("ComboWordSerch"));
    ComboWordSerch->setEditable(true);
    moveTwips(ComboWordSerch, 60, 60, 2145, 330);
    CheckExtWork = new QCheckBox(QStringLiteral("拡張子有効"), FrameByWord);
    CheckExtWork->setObjectName(QStringLiteral("CheckExtWork"));
    moveTwips(CheckExtWork, 60, 450, 2145, 300);
    CommandSerc = frameButton(FrameByWord, "CommandSerc", QStringLiteral("検出"), 60, 870, 690);
    CommandEnd = frameButton(FrameByWord, "CommandEnd", QStringLiteral("終了"), 780, 870, 690);
    CommandWordSet = frameButton(FrameByWord, "CommandWordSet", QStringLiteral("設定"), 1500, 870, 705);

    FrameExtSerch = hiddenFrame("FrameExtSerch", 9990, 1770, 900);
    TextSerchEXT = new QLineEdit(FrameExtSerch);
    TextSerchEXT->setObjectName(QStringLiteral("TextSerchEXT"));
    moveTwips(TextSerchEXT, 60, 60, 1650, 330);
    CommandExtSelect = frameButton(FrameExtSerch, "CommandExtSelect", QStringLiteral("検出"), 60, 450, 810);
    Command2 = frameButton(FrameExtSerch, "Command2", QStringLiteral("終了"), 900, 450, 810);
}

void FormSelectFile::MakeExtPattern()
{
    SelectFileState& state = selectFileState();
    TickedBoxes ticked{};
    for (int i = 0; i < kExtensionBoxes; ++i) {
        ticked[static_cast<std::size_t>(i)] = Check1[static_cast<std::size_t>(i)]->isChecked();
        // Ticking a box clears "all" unless "all" was just clicked, which undoes the
        // box instead (below).
        if (ticked[static_cast<std::size_t>(i)] && !state.AnyClicked)
            setChecked(CheckANY, false);
    }
    // The pattern comes from the ticked boxes and the extension table that ExtType() returns.
    QString pattern = extensionPatternOf(ticked, ExtType());
    // "All" wins. Right after a click on "all", ticking box 3 leaves "all" ticked, so box 3 is
    // cleared again and the pattern becomes *.*. AnyClicked then drops, so the next tick clears
    // "all" instead.
    if (CheckANY->isChecked()) {
        for (QCheckBox* box : Check1)
            setChecked(box, false);
        pattern = QStringLiteral("*.*");
        state.AnyClicked = false;
    }
    PatternText = pattern;
    File1->setPattern(filePatternOrNone(PatternText));
}

void FormSelectFile::Check1_Click(int index)
{
    Q_UNUSED(index);
    MakeExtPattern();
}

void FormSelectFile::CheckANY_Click()
{
    // AnyClicked is set only after the pattern is built, so it governs the next box click, not
    // this one.
    MakeExtPattern();
    selectFileState().AnyClicked = true;
}

void FormSelectFile::Check1_MouseMove(int index)
{
    Q_UNUSED(index);
    // Stays silent while select-all adds files.
    if (selectFileState().SelectAllBusy)
        return;
    const QRect frame = Frame1->geometry();
    // The hint is placed in screen twips, 2000 twips left of the frame's left edge and just below
    // its bottom.
    const int left = static_cast<int>((x() + frame.x()) * kTwipsPerPixel) - 2000;
    const int top = static_cast<int>((y() + frame.y() + frame.height()) * kTwipsPerPixel);
    ShowMouseMessage(left, top, QStringLiteral(" 表示されるｴｸｽﾃﾝｼｮﾝの種類は[設定]で変更できます　"));
}

// Unlike MakeExtPattern, this leaves "all" and the boxes as they are and hands PatternText to the
// list unchanged.
void FormSelectFile::MakeWordPattern()
{
    TickedBoxes ticked{};
    for (int i = 0; i < kExtensionBoxes; ++i)
        ticked[static_cast<std::size_t>(i)] = Check1[static_cast<std::size_t>(i)]->isChecked();
    PatternText = wordPatternOf(ComboWordSerch->currentText(), ticked, ExtType());
    File1->setPattern(PatternText);
}

void FormSelectFile::CommandSerc_Click()
{
    const QString word = ComboWordSerch->currentText().trimmed();
    // There are three cases. With the extension off, the word "abc" gives *abc*. With the
    // other-extension frame open, it gives *abc*.HTM, after the boxes are cleared and the
    // extension saved. Otherwise the word is combined with the ticked boxes. Only the last case
    // updates PatternText.
    if (!CheckExtWork->isChecked()) {
        File1->setPattern(u'*' + word + u'*');
    } else if (!FrameExtSerch->isHidden()) {
        CommandExtSelect_Click();
        // This pattern replaces the one CommandExtSelect_Click has just set.
        File1->setPattern(u'*' + word + QStringLiteral("*.") + TextSerchEXT->text().trimmed());
    } else {
        MakeWordPattern();
    }
    // The new pattern takes effect in the list only after this refresh.
    File1->refresh();
}

void FormSelectFile::CommandExtSelect_Click()
{
    SelectFileState& state = selectFileState();
    const QString extension = TextSerchEXT->text().trimmed();
    // AnyClicked is held set only while "all" and the boxes are cleared, and it is false again
    // before the pattern is set.
    state.AnyClicked = true;
    setChecked(CheckANY, false);
    for (QCheckBox* box : Check1)
        setChecked(box, false);
    state.AnyClicked = false;
    File1->setPattern(otherExtensionPattern(extension));
    // The extension is saved so that the next opening of the frame starts with it. The pattern is
    // not recorded in PatternText.
    WriteTextFile(extension, otherExtPath());
}

void FormSelectFile::CommandSerch_Click()
{
    const QString path = searchWordListPath();
    // On first use the word list is created with its default text.
    if (FileExists(path) != True)
        WriteTextFile(defaultSearchWordText(), path);
    const QString kept = ComboWordSerch->currentText();
    ComboWordSerch->clear();
    // The word list is reloaded from the file each time, and the text already typed is put back
    // afterwards.
    ComboWordSerch->addItems(searchWordsOf(ReadTextFile(path)));
    ComboWordSerch->setEditText(kept);
    // The frame opens at the height of the button row, measured in window coordinates.
    FrameByWord->move(FrameByWord->x(), Frame1->y() + CommandSerch->y());
    FrameByWord->show();
    FrameByWord->raise();
}

void FormSelectFile::CommandKeyInFilter_Click()
{
    FrameExtSerch->move(FrameExtSerch->x(), Frame1->y() + CommandSerch->y());
    FrameExtSerch->show();
    FrameExtSerch->raise();
    const QString path = otherExtPath();
    // When no extension has been saved yet, the box starts with HTM.
    TextSerchEXT->setText(FileExists(path) == True ? ReadTextFile(path) : QStringLiteral("HTM"));
}

void FormSelectFile::CommandEnd_Click()
{
    // Only the frame is hidden; the file list keeps the pattern the word search set.
    FrameByWord->hide();
}

void FormSelectFile::Command2_Click()
{
    FrameExtSerch->hide();
}

} // namespace vt
