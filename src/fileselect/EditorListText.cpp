/*
 * Gives the selection window's list text as a list, taking the list editor's standard text instead
 * while editor text mode is on.
 */
#include "fileselect/EditorListText.h"

#include "core/Shared.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"

namespace vt {

std::optional<QString> listTextAsList(const FormSelectFile& select)
{
    if (shared().EditorTextMode)
        return editorStandardListText();
    return crLfText(select.Text1);
}

QString editorViewNotAListMessage()
{
    return QStringLiteral("リストエディターの表示をリストに戻せないため、リストとして使えません。");
}

} // namespace vt
