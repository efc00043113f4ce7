#pragma once

#include <optional>

#include <QString>

#include "listeditor/EditorStandardText.h"

namespace vt {

class FormSelectFile;

// The selection window's list text as a list: the text itself, or while the list
// editor shows its aligned view there, the editor table's standard text (nothing
// when there is none to give).
std::optional<QString> listTextAsList(const FormSelectFile& select);

// What the user is told when the aligned view cannot be turned back into a list.
QString editorViewNotAListMessage();

} // namespace vt
