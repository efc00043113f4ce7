#pragma once

#include <cstdint>
#include <optional>

#include <QSize>
#include <QString>

namespace vt {

// The store of temporary pictures: "LastPic0.png" (the newest) ... "LastPic<N-1>.png"
// in the data folder. Which entries exist is found by their names alone.

// "LastPic" + k + ".png" in the data folder; k in decimal without blanks.
QString storeEntryPath(int k);

// The largest entry index for a store size text: its number less one, rounded
// (halves to even) and kept within -1 ... 32767, the range of the store's scroll bar,
// so that a huge size cannot make a push or an emptying walk for ever.
int storeLastIndex(const QString& storeSizeText);

// Makes room for a new entry 0 in a store whose largest index is `lastIndex`: the
// oldest entry drops out and every other one moves one place up, oldest first, so
// that no entry is written over before it has moved.
void rotateStore(int lastIndex);

// Deletes entries 0 ... lastIndex.
void emptyStore(int lastIndex);

// The size of a blank picture from the two size texts: each side rounded and kept
// within 1 ... 10,000 pixels.
QSize blankPictureSize(const QString& widthText, const QString& heightText);
constexpr int kBlankSideMax = 10000;

// The three picture file formats the store window writes.
enum class PictureFormat { Bmp, Png, Jpg };

struct PictureFormatInfo {
    const char* qtFormat;   // the image writer's format name
    QString extension;      // ".BMP", ".PNG", ".JPG": compared without regard to case
    QString suffix;         // what a proposed name ends in: "_mod.BMP" ...
    QString wildcard;       // the proposal without a picture entry: "*.bmp" ...
    QString filter;         // the save dialog's filter, in the windows' form ("(*.bmp)|*.bmp|...")
};
const PictureFormatInfo& pictureFormatInfo(PictureFormat format);

// The format a path is written in: that of its final extension (.bmp, .png or
// .jpg in any case); none for any other path, so that a picture is never written
// into a file of another kind whose path merely contains such a text.
std::optional<PictureFormat> pictureFormatOfPath(const QString& path);

// The name the save dialog proposes for the shown entry's file: the path without
// its extension and with the format's suffix when the entry is a picture file,
// otherwise the format's wildcard.
QString proposedSaveName(const QString& entryPath, PictureFormat format);

// The position a window takes on one axis from its stored position: 0 when the
// stored value is negative or beyond 80 % of the screen's extent on that axis.
int storedWindowPosition(int stored, int screenExtent);

} // namespace vt
