#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace vt {

// While the list editor is open the selection window's list text shows the
// editor's aligned view, which is no list text. Whatever hands that text on as a
// list asks here for the editor table's standard list text instead.
//
// The list editor installs the source when it takes over the list text; without
// one there is no standard text to give (nothing).
using EditorListTextSource = std::function<std::optional<QString>()>;
void setEditorListTextSource(EditorListTextSource source);
std::optional<QString> editorStandardListText();

class FormSelectFile;

// The selection window's list text as a list: the text itself, or while the list
// editor shows its aligned view there, the editor table's standard text (nothing
// when there is none to give).
std::optional<QString> listTextAsList(const FormSelectFile& select);

// What the user is told when the aligned view cannot be turned back into a list.
QString editorViewNotAListMessage();

} // namespace vt
