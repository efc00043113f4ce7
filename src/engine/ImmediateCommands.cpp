/*
 * Matches a typed word against the action words of the command vocabulary and carries out that
 * slot's effect at once. immediateCommandSlot normalises the text and scans kActionSlots in order;
 * executeImmediateCommand switches on the slot it returns, reaching the main window through
 * mainView() and the settings record through DirecData().
 */
#include "engine/ImmediateCommands.h"

#include "core/CommandVocabulary.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "engine/MainView.h"
#include "engine/MediaDisplay.h"
#include "engine/StylePresets.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The action words and then the two auto-start words; the block keywords between
// them are never commands.
constexpr int kActionSlots[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 33, 34};

void setOriginalSize(bool checked)
{
    // With no main window loaded the request is dropped silently.
    if (MainView* main = mainView())
        main->setOriginalSize(checked);
}

} // namespace

int immediateCommandSlot(const QString& typed)
{
    // Upper-casing and then stripping makes the match blind to case and to outer blanks: " abc "
    // is compared as "ABC".
    const QString word = stripBlanks(typed.toUpper());
    if (word.isEmpty())
        return 0;
    const CommandWordTable& words = CommandWord();
    // The scan stops at the first equal word, so when two slots load the same word the one earlier
    // in kActionSlots acts.
    for (int slot : kActionSlots) {
        if (word == words[static_cast<std::size_t>(slot)])
            return slot;
    }
    return 0;
}

int executeImmediateCommand(const QString& typed)
{
    // The preset file is named from the typed text, not from the matched word: typed " x " gives
    // "x.dat", keeping its case.
    const QString presetName = stripBlanks(typed) + QStringLiteral(".dat");
    const int slot = immediateCommandSlot(typed);
    switch (slot) {
    case SlotFormMaximamSize:
        CommandFull_Click();
        break;
    case SlotFormNormalSize:
        FORMNORMALSIZE();
        break;
    case SlotPictureScroll:
        setOriginalSize(true);
        break;
    case SlotPutPictureInImage:
        setOriginalSize(false);
        break;
    case SlotAnimeDefaultSize:
        setAnimeDisplaySize(0);
        break;
    case SlotAnimeFullScreen:
        setAnimeDisplaySize(3);
        break;
    case SlotListAutoStartOn:
        DirecData().ListAutoStart = True;
        break;
    case SlotListAutoStartOff:
        DirecData().ListAutoStart = False;
        break;
    default:
        // Each preset family covers five slots from its first one; only those of its slots listed
        // in kActionSlots can reach these loaders.
        if (slot >= SlotCommentSet1 && slot < SlotCommentSet1 + 5)
            loadCommentPreset(presetName);
        else if (slot >= SlotTextSet1 && slot < SlotTextSet1 + 5)
            loadTextPreset(presetName);
        else if (slot >= SlotPictBackCol1 && slot < SlotPictBackCol1 + 5)
            loadPictureBackPreset(presetName);
        // STOPSOUND and words that match no slot do nothing.
        break;
    }
    // Any matched slot is returned, including ones the switch gives no effect.
    return slot;
}

} // namespace vt
