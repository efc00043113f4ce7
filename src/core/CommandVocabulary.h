#pragma once

#include <array>
#include <optional>
#include <span>

#include <QString>
#include <QStringList>

namespace vt {

// The 34 command words of list blocks and option commands. Each slot holds either
// the English word or the user's alias for it from CommandList.txt; the slot
// numbers never change, and every reader compares against the slots as they are
// now (nothing remembers which form is loaded).
constexpr int kCommandWordCount = 34;

// Slot 0 is never used.
using CommandWordTable = std::array<QString, kCommandWordCount + 1>;

// Slot numbers of the words that callers name.
enum CommandSlot : int {
    SlotStopSound = 1,
    SlotFormMaximamSize = 2,
    SlotFormNormalSize = 3,
    SlotPictureScroll = 4,
    SlotPutPictureInImage = 5,
    SlotAnimeDefaultSize = 6,
    SlotAnimeFullScreen = 7,
    SlotCommentSet1 = 8,   // to 12
    SlotTextSet1 = 13,     // to 17
    SlotPictBackCol1 = 18, // to 22
    SlotWith = 23,
    SlotEndWith = 24,
    SlotDelay = 25,
    SlotEndDelay = 26,
    SlotComment = 27,
    SlotEndComment = 28,
    SlotFileComment = 29,
    SlotEndFileComment = 30,
    SlotOption = 31,
    SlotEndOption = 32,
    SlotListAutoStartOn = 33,
    SlotListAutoStartOff = 34,
};

// The words in force (kept by the list model). Holds the English words until the
// first SetCommandWords.
CommandWordTable& CommandWord();

// A table of the English words.
CommandWordTable englishCommandWordTable();

// The word of a slot; empty for a slot outside 1 to 34.
QString commandWord(int slot);

// The English word of a slot; empty for a slot outside 1 to 34.
QString englishCommandWord(int slot);

// One alias definition of CommandList.txt.
struct AliasDefinition {
    int slot = 0;
    QString alias;  // upper case
};

// The rule of one line of CommandList.txt: a line with "=" and no "'" anywhere
// names an English word before its first "=" and the alias after it; both are
// stripped of blanks and upper-cased. Nothing when the line defines no alias (a
// comment, an empty side, or a word that is none of the 34).
std::optional<AliasDefinition> parseAliasLine(const QString& line);

// The words with the aliases of CommandList.txt in place of the English words they
// define (the English words where it defines none, or when the file is missing);
// the words in force stay as they are.
CommandWordTable aliasCommandWordTable();
// The same from the lines of CommandList.txt (a later line for the same word wins).
CommandWordTable aliasCommandWordTableFrom(const QStringList& aliasFileLines);

// Puts the English words into slots 1 to 34; when `lang` is exactly "JP" it then
// replaces each word that CommandList.txt defines by its alias (a later line for
// the same word wins). A missing or unreadable file leaves the English words.
void SetCommandWords(const QString& lang);

// Writes the default CommandList.txt when a listing finds none (an existing file is
// never changed), then loads the aliases.
void PutCommandToArray();

// Overwrites CommandList.txt with the default text (the alias editor's reset).
bool WriteDefaultCommandList();

// The 40 lines of the default CommandList.txt joined by CR LF, without a line end
// after the last line (WriteTextFile adds it).
QString defaultCommandListText();

// DataDir\CommandList.txt
QString commandListPath();

} // namespace vt
