#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "core/ExtTypeTable.h"

namespace vt {

// The file patterns of the selection window's file list ("*.JPG;*.BMP"), built from
// the ticked extension boxes, a search word or a typed extension.

using TickedBoxes = std::array<bool, kExtTypeRows>;

// ";*.EXT" for each ticked row, in row order, the first ";" dropped; "" when nothing
// is ticked. A ticked row without an extension still gives "*.".
QString extensionPatternOf(const TickedBoxes& ticked, const ExtTypeTable& table);

// What the file list is given for an extension pattern: "*.999" (in practice no
// file) stands for an empty one.
QString filePatternOrNone(const QString& pattern);

// "*WORD*.EXT" for each ticked row with an extension, joined by ";"; "*WORD*.*" when
// none is.
QString wordPatternOf(const QString& word, const TickedBoxes& ticked, const ExtTypeTable& table);

// "*.EXT" for a typed extension; "*." for none (files without an extension).
QString otherExtensionPattern(const QString& extension);

// The search words of SerchWordList.txt: trimmed lines that are neither empty nor
// comments ("'"), in file order.
QStringList searchWordsOf(const QString& fileText);

// The text of a new SerchWordList.txt, without its last line end.
QString defaultSearchWordText();

// DataDir\SerchWordList.txt
QString searchWordListPath();

} // namespace vt
