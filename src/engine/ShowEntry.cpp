#include "engine/ShowEntry.h"

#include <cstdint>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/AutoStart.h"
#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/EntryNavigator.h"
#include "engine/MainView.h"
#include "engine/MediaDisplay.h"
#include "engine/MediaKinds.h"
#include "engine/PictureDisplay.h"
#include "engine/ShowingState.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {
namespace {

const QString kMissingFileCaption = QStringLiteral("File Niot Found ");
const QString kLargePictureCaption = QStringLiteral("Lerge picture");

// Counts the showings begun, so that a showing can tell that a newer one started
// while it ran the event pump.
std::uint64_t& showingsBegun()
{
    static std::uint64_t count = 0;
    return count;
}

// The current row, or nothing when no entry is current (no list, or a shorter list
// opened while the pump ran).
const ListEntry* currentRow()
{
    return listModel().currentEntry();
}

// One column of the current row; empty when the row is gone.
QString column(int index)
{
    const ListEntry* row = currentRow();
    return row ? row->at(static_cast<std::size_t>(index)) : QString();
}

// A showing in progress. After every step that may run the event pump it asks
// whether it may go on: not when the main window went, when a newer showing began
// (that one has shown its entry and must stay on screen), or when its row is gone.
class Showing {
public:
    Showing() : number_(++showingsBegun()) {}

    bool goesOn() const { return main_ && showingsBegun() == number_ && currentRow(); }
    MainView& main() const { return *main_; }

private:
    MainViewWatch main_;
    std::uint64_t number_;
};

void showCommentWindow(MainView& main)
{
    if (listModel().HasComment != True)
        return;
    main.showCommentWindow();
}

// The preset files keep their English names whichever vocabulary is loaded: an
// alias of COMMENTSET1 loads COMMENTSET1.DAT.
QString presetName(const char* stem, int number)
{
    return QString::fromLatin1(stem) + QString::number(number) + QStringLiteral(".DAT");
}

// Runs the action of an option word. The word is compared exactly (letter case
// counts) with the action words and the two auto-start words in slot order; the
// first equal slot acts. A block keyword or any other text does nothing.
void runOptionWord(MainView& main, const QString& optionWord)
{
    const QString word = stripBlanks(optionWord);
    if (word.isEmpty())
        return;
    const CommandWordTable& words = CommandWord();
    int slot = 0;
    for (int candidate : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                          14, 15, 16, 17, 18, 19, 20, 21, 22, 33, 34}) {
        if (word == words[static_cast<std::size_t>(candidate)]) {
            slot = candidate;
            break;
        }
    }
    if (slot == SlotFormMaximamSize) {
        if (showingState().FullModePending != True)
            CommandFull_Click();
    } else if (slot == SlotFormNormalSize) {
        if (showingState().ListOpenPending != True)
            FORMNORMALSIZE();
    } else if (slot == SlotPictureScroll) {
        main.setOriginalSize(true);
    } else if (slot == SlotPutPictureInImage) {
        main.setOriginalSize(false);
    } else if (slot == SlotAnimeDefaultSize) {
        setAnimeDisplaySize(0);
    } else if (slot == SlotAnimeFullScreen) {
        setAnimeDisplaySize(3);
    } else if (slot >= SlotCommentSet1 && slot < SlotCommentSet1 + 5) {
        CallCommentSetting(presetName("COMMENTSET", slot - SlotCommentSet1 + 1));
    } else if (slot >= SlotTextSet1 && slot < SlotTextSet1 + 5) {
        CallTextSetting(presetName("TEXTSET", slot - SlotTextSet1 + 1));
    } else if (slot >= SlotPictBackCol1 && slot < SlotPictBackCol1 + 5) {
        CallPictureBackColor(presetName("PICTBACKCOL", slot - SlotPictBackCol1 + 1));
    } else if (slot == SlotListAutoStartOn) {
        DirecData().ListAutoStart = True;
    } else if (slot == SlotListAutoStartOff) {
        DirecData().ListAutoStart = False;
    }
}

// Fills the comment window or closes it. Reading a comment file runs the event
// pump; false when the showing must end after it.
bool fillComment(const Showing& showing)
{
    MainView& main = showing.main();
    const QString comment = column(3);
    if (comment.isEmpty() || showingState().CommentHidden == True) {
        listModel().HasComment = False;
        main.closeCommentWindow();
        return true;
    }
    listModel().HasComment = True;
    // An inline comment begins with the marker (a few blanks may stand before it);
    // the marker and the line break after it are not part of the text. Anything
    // else names a comment file.
    QString text;
    if (isInlineComment(comment)) {
        text = inlineCommentText(comment);
    } else {
        text = ReadTextFile(comment);
        if (!showing.goesOn())
            return false;
    }
    main.setCommentText(text);
    return true;
}

// Runs one display routine with the main file's kinds in force, as the routine
// reads them; false when the showing must end after it.
bool display(const Showing& showing, const KindFlags& kinds, void (*routine)())
{
    showingState().Kinds = kinds;
    routine();
    return showing.goesOn();
}

} // namespace

void takeHideFlagsFromCheckBoxes(MainView& main)
{
    const HideBoxes boxes = main.hideBoxes();
    showingState().TextHidden = truth(boxes.text);
    showingState().CommentHidden = truth(boxes.comment);
    showingState().WaveHidden = truth(boxes.wave);
}

void TakeMainAction(std::int32_t row)
{
    if (!mainView())
        return;
    stepCurrentEntry(row);
    const Showing showing;
    MainView& main = showing.main();

    takeHideFlagsFromCheckBoxes(main);

    // A placeholder drive may still need a drive from the user, who is asked in the
    // drive window; it shows the entry again once a drive is chosen.
    if (!applyDriveStep() || !showing.goesOn())
        return;

    const QString mainPath = column(0);
    if (FileExists(mainPath) != True) {
        main.setCaption(kMissingFileCaption + mainPath.trimmed());
        main.picture2()->setPicture(QImage());
        return;
    }

    main.setCaption(QString());
    showingState().LargePicture = False;

    main.setFileNameColour(kGrey);
    announceCurrentEntry();
    main.setFileNameText(mainPath);
    if (!showing.goesOn())
        return;

    // The word in force for this showing only: the first showing after a list was
    // opened or the full display was switched on takes the word of that change in
    // place of the entry's own, and the list table keeps the entry's word.
    QString optionWord = column(4);
    if (showingState().FullModePending == True)
        optionWord = CommandWord()[SlotFormMaximamSize];
    if (showingState().ListOpenPending == True)
        optionWord = CommandWord()[SlotFormNormalSize];
    runOptionWord(main, optionWord);
    if (!showing.goesOn())
        return;

    listModel().HasWith = truth(!column(1).isEmpty());

    if (!fillComment(showing))
        return;

    main.hideEndPreviewButton();

    CheckAutoWith(column(0));

    // The main file alone decides the viewer. The companion is classified by the
    // display routines for its sound or music only, into flags of their own, so
    // that what they leave behind never starts a viewer or a program here.
    const MediaKind kind = classifyMainFile(column(0));
    showingState().Kinds = kind.flags;
    showingState().RiffVideo = truth(kind.riffVideo);
    const KindFlags kinds = kind.flags;

    if (kinds.isPicture()) {
        KindFlags companionKinds = kinds;
        DisplayPicture(main, companionKinds);
        if (!showing.goesOn())
            return;
        const bool large = showingState().LargePicture == True;
        if (main.windowMaximized())
            main.setCaption(column(0) + (large ? QStringLiteral("  ") + kLargePictureCaption : QString()));
        else
            main.setCaption(large ? kLargePictureCaption : QString());
    } else {
        main.setCaption(main.windowMaximized() ? column(0) : QString());
    }

    if (kinds.KindAnime == True && !display(showing, kinds, ShowAnime))
        return;
    if (kinds.KindText == True && !display(showing, kinds, ShowText))
        return;
    if (kinds.KindWrl == True && !display(showing, kinds, ShowVRML))
        return;
    if (kinds.KindNff == True && !display(showing, kinds, ShowNFF))
        return;
    if (kinds.KindMidi == True && !display(showing, kinds, ShowMidi))
        return;
    if (kinds.KindWave == True) {
        // The medium shown before stays on screen while the sound plays.
        showCommentWindow(main);
        if (!display(showing, kinds, PlayWaveEntry))
            return;
    }
    if (kinds.KindInternet == True) {
        showCommentWindow(main);
        if (!display(showing, kinds, ShowInternet))
            return;
    }
    if (kinds.KindExe == True) {
        main.textView()->hide();
        if (!display(showing, kinds, RunExeFile))
            return;
    }
    if (kinds.KindCdMusic == True) {
        showCommentWindow(main);
        if (!display(showing, kinds, ShowCDMusic))
            return;
    }

    // The hide flags stay: they mirror the check boxes, and a later re-display of
    // this entry reads them.
    showingState().Kinds.clear();
    showingState().FullModePending = False;
    showingState().ListOpenPending = False;
}

} // namespace vt
