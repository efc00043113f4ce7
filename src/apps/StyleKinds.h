#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>

#include "ports/StyledWindows.h"

namespace vt {

struct SettingsRecord;

// The kind a kind word names. The word is upper-cased and trimmed and compared with
// the comment keyword of the vocabulary in force, then "TEXT", "EDITTEXT" and
// "PICTBACKCOL", so a comment kind set under the other vocabulary matches nothing.
StyleKind styleKindOf(const QString& kindWord);

// The kind word that the window's openers put into PresetKind.
QString styleKindWord(StyleKind kind);

// The settings record's fields of a kind; null where the kind has no such field
// (the picture background has a back colour only).
struct StyleFields {
    QString* fontName = nullptr;
    QString* fontSize = nullptr;
    QString* backColour = nullptr;
    QString* foreColour = nullptr;
};
StyleFields styleFields(SettingsRecord& record, StyleKind kind);

// A kind's values as texts.
struct StyleValues {
    QString fontName;
    QString fontSize;
    QString backColour;
    QString foreColour;
};

// The values a reset writes for a kind; empty texts where the kind has no field.
StyleValues builtInStyle(StyleKind kind);

// The kind's values as the record holds them, trimmed of blanks, CR, LF and NUL.
StyleValues recordStyle(const SettingsRecord& record, StyleKind kind);

// Stores values into the kind's fields: each cut to the field's width and padded
// with blanks. A value for a field the kind lacks is dropped.
void storeStyle(SettingsRecord& record, StyleKind kind, const StyleValues& values);

// The command-word slots of a kind's five presets (the first of five in a row);
// nothing for the editor view, which has no presets.
std::optional<int> firstPresetSlot(StyleKind kind);

// A font size as stored: the point size as a single-precision number in its
// shortest text ("9", "10.5").
QString fontSizeText(double points);

// The one line of a preset file: font name, font size, back colour and text
// colour joined by commas, ended by CR LF. The picture background keeps only its
// back colour, with "Non" in the font fields and "Non " (one blank) as text colour;
// no kind gives three commas. The kind's fields are trimmed in the record too.
QString presetLine(SettingsRecord& record, StyleKind kind);

// Why a typed preset name cannot be used, as the message to show; nothing when it
// is a plain name. A preset is a file of the data folder, so the name may not hold
// a folder, a drive or "..", may not be empty, and may not be the name of one of
// the program's own files there.
std::optional<QString> presetNameProblem(const QString& name);

// Writes a preset line as DataDir\<name>.dat (CP932, or UTF-8 with a byte-order
// mark for a name or value CP932 cannot hold). The line goes to a temporary file
// first, which replaces an older preset only when complete. False when the file
// could not be written; the name must have passed presetNameProblem.
bool writePresetFile(const QString& name, const QString& line);

} // namespace vt
