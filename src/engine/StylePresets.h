#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace vt {

// Style presets: one-line files in the data folder that the style window saves
// (font name, font size, back colour, fore colour, separated by commas) and that
// option words and the command window load onto the comment window, the main
// window's text view or the picture frame. Loading changes only the controls; the
// settings record is neither changed nor saved.

// The four fields of a preset's first line, as written: a field may be enclosed in
// double quotes, blanks around an unquoted field are dropped. A line with fewer
// fields gives fewer entries.
QStringList presetLineFields(const QString& line);

// The name as the loaders use it: blanks at both ends removed, upper case. The file
// is found whatever the case of its name on disk.
QString presetFileName(const QString& name);

// A preset name becomes a file of the data folder only when it is a plain name:
// no folder separators, no drive and no "..", so that a typed or listed word can
// never reach a file outside the data folder.
bool isPlainPresetName(const QString& name);

// The fields of the preset's first line; nothing when the name is not plain or
// the file is missing or unreadable. Creates the data folder first when a listing
// of it finds no file.
std::optional<QStringList> readPresetFields(const QString& name);

// Each does nothing while the main window is not loaded.
// Comment window: the label's font name and size, the window's back colour and
// the label's text colour. Loads the comment window (unshown) when needed.
// Each returns the name in the form it was looked up with.
QString loadCommentPreset(const QString& name);
// The main window's text view: font name and size, back and text colour.
QString loadTextPreset(const QString& name);
// The picture frame's back colour (third field; the others are not used).
QString loadPictureBackPreset(const QString& name);

} // namespace vt
