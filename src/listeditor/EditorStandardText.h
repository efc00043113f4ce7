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

} // namespace vt
