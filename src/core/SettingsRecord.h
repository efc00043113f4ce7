#pragma once

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "platform/Values.h"

namespace vt {

// DirecData.ran holds one record of exactly 1547 bytes: fields packed in a fixed
// order without gaps, texts as fixed-width CP932 fields, integers as 16-bit
// little-endian values. The layout is shared with files written by earlier
// installations, so it never changes.
inline constexpr int kSettingsRecordLength = 1547;

// Widths in bytes of the text fields on disk.
inline constexpr int kPathFieldWidth = 100;  // program paths and LastListFile
inline constexpr int kStyleFieldWidth = 15;  // font names, sizes, colours
inline constexpr int kSwatchCount = 18;

// The in-memory text of a field that was never assigned: `width` NUL characters.
// It is written as zero bytes, unlike an assigned empty text, which is written as
// blanks.
inline QString unsetText(int width) { return QString(width, QChar(0)); }

inline std::array<QString, kSwatchCount> unsetSwatches()
{
    std::array<QString, kSwatchCount> swatches;
    swatches.fill(unsetText(kStyleFieldWidth));
    return swatches;
}

// The settings record. Every window reads the fields it needs and changes them in
// memory; the record reaches the disk only when it is written whole.
//
// A text field holds its raw fixed-width text: the value followed by the blanks or
// NUL characters that fill the field. Read a value through TrimFixStr(); assign
// through fixedText() to keep at most the field's width in characters, as a write
// would. Flags hold True (-1) or False (0); only -1 counts as set.
struct SettingsRecord {
    // Programs that the item editor and the application panel start.
    QString PictureDirectry = unsetText(kPathFieldWidth);    // picture editor
    QString CommentDirectry = unsetText(kPathFieldWidth);    // comment editor
    QString SoundDirectry = unsetText(kPathFieldWidth);      // sound recorder and player
    QString TextDirectry = unsetText(kPathFieldWidth);       // text editor
    QString WrlDirectry = unsetText(kPathFieldWidth);        // WRL (VRML) 3D viewer
    QString PrismcastDirectry = unsetText(kPathFieldWidth);  // NFF 3D viewer
    QString AnimationDirectry = unsetText(kPathFieldWidth);  // media player for animations and video
    QString MidiDirectry = unsetText(kPathFieldWidth);       // MIDI player
    QString IntExpDirectry = unsetText(kPathFieldWidth);     // web browser

    // Comment window style. An empty font name means the program was never set up.
    QString CommentFontName = unsetText(kStyleFieldWidth);
    QString CommentFontSize = unsetText(kStyleFieldWidth);
    QString CommentBackColor = unsetText(kStyleFieldWidth);
    QString CommentForeColor = unsetText(kStyleFieldWidth);

    // Text view style.
    QString TextFontName = unsetText(kStyleFieldWidth);
    QString TextFontSize = unsetText(kStyleFieldWidth);
    QString TextBackColor = unsetText(kStyleFieldWidth);
    QString TextForeColor = unsetText(kStyleFieldWidth);

    // General font (list text, list editor, most dialogs) and the editor colours.
    QString EditTextFontName = unsetText(kStyleFieldWidth);
    QString EditTextFontSize = unsetText(kStyleFieldWidth);
    QString EditTextBackColor = unsetText(kStyleFieldWidth);
    QString EditTextForeColor = unsetText(kStyleFieldWidth);

    QString PictBackColor = unsetText(kStyleFieldWidth);

    std::int16_t AutoPageInterval = 0;  // seconds between pages of automatic paging

    // Main window rectangle in normal display, kept while the full display is on (twips).
    std::int16_t NormalLeft = 0;
    std::int16_t NormalTop = 0;
    std::int16_t NormalWidth = 0;
    std::int16_t NormalHeight = 0;

    // Main window rectangle in full display (twips).
    std::int16_t FullLeft = 0;
    std::int16_t FullTop = 0;
    std::int16_t FullWidth = 0;
    std::int16_t FullHeight = 0;

    std::int16_t OriginalSizeChecked = 0;   // flag: pictures at their own size
    std::int16_t Use3DViewChecked = 0;      // flag: "3DView" box of the main window
    std::int16_t DelHTMLFolderChecked = 0;  // flag: HTML export recreates its folders

    // Picture store window.
    std::int16_t SaveImageLeft = 0;
    std::int16_t SaveImageTop = 0;
    std::int16_t BlankWidth = 0;   // pixels
    std::int16_t BlankHeight = 0;  // pixels
    std::int16_t TempPicMax = 0;

    // Drawing window.
    std::int16_t ModPicLeft = 0;
    std::int16_t ModPicTop = 0;
    QString ModPicLineColor = unsetText(kStyleFieldWidth);  // decimal colour
    QString ModPicFillColor = unsetText(kStyleFieldWidth);  // decimal colour
    std::int16_t ModPicCurveRound = 0;
    std::int16_t ModPicLineWidth = 0;

    // Comment stamping window.
    std::int16_t PastCommentLeft = 0;
    std::int16_t PastCommentTop = 0;
    std::int16_t PastCommentWidth = 0;
    std::int16_t PastCommentHeight = 0;

    // The drawing window's palette, decimal colours.
    std::array<QString, kSwatchCount> SwatchColor = unsetSwatches();

    QString LastListFile = unsetText(kPathFieldWidth);  // path last handed to the list reader
    std::int16_t ListAutoStart = 0;                     // flag: reopen LastListFile at start

    // Not a field: the bytes this record was decoded from (empty for a record never
    // read). A text field that still holds the text decoded from them is written
    // back with exactly those bytes, so a record read and written unchanged keeps
    // every byte, even ones that are no valid CP932.
    QByteArray bytesAsRead;
};

// The record's bytes, exactly kSettingsRecordLength of them. A text field is its
// value in CP932, cut without splitting a two-byte character and filled with
// blanks; a text CP932 cannot hold is stored as UTF-8 after a byte-order mark so
// that it survives; a never-assigned field is zero bytes.
QByteArray encodeSettingsRecord(const SettingsRecord& record);

// The record held by `bytes`. Bytes missing at the end read as zero bytes; bytes
// past the record's length are ignored. Nothing is validated.
SettingsRecord decodeSettingsRecord(const QByteArray& bytes);

// The in-memory form of a value assigned to a text field of `width`: its first
// `width` characters, filled with blanks to the full width.
QString fixedText(const QString& value, int width);

// True for a field that was never assigned (it is stored as zero bytes); false for
// one that holds blanks or a value.
bool isNeverSet(const QString& field);

// A flag field counts as set only when it holds True (-1) exactly.
inline bool flagIsSet(std::int16_t flag) { return flag == True; }

// The program has never been set up when the comment font name is empty (blanks
// and NUL characters alike): the first-run setup is shown instead of the main
// window.
bool needsFirstRunSetup(const SettingsRecord& record);

// The settings record of the running program.
SettingsRecord& DirecData();

// Back to a never-assigned record (the state at the start of a process), which may
// be written again.
void resetDirecData();

// The settings files were deleted for a fresh start: from then on the record is
// never written again in this run, so that the next start really is a first run.
void markSettingsCleared();
bool settingsCleared();

// DataDir & "\DirecData.ran".
QString DirecDataPath();

// Reads the record from DirecData.ran over DirecData(). A missing file is created
// empty. A missing or empty file leaves DirecData() as it is (all empty at the
// first read of a process); a short
// file reads as zero bytes past its end. Returns whether a record was read;
// failures are otherwise silent.
bool ReadDirecData();

// Writes DirecData() whole as the file's only record. The new file replaces the old
// one only once it is complete, so a failed write leaves the old record whole.
// Returns whether the file was written; failures are otherwise silent. Writes
// nothing once the settings files were cleared for a fresh start.
bool WriteDirecData();

} // namespace vt
