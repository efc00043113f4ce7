/*
 * Holds one process-wide function that supplies the editor's standard list text; installing a new
 * one replaces the old, and without one the answer is nothing.
 */
#include "listeditor/EditorStandardText.h"

namespace vt {
namespace {

EditorListTextSource& installedSource()
{
    static EditorListTextSource source;
    return source;
}

} // namespace

void setEditorListTextSource(EditorListTextSource source)
{
    installedSource() = std::move(source);
}

std::optional<QString> editorStandardListText()
{
    const EditorListTextSource& source = installedSource();
    if (!source)
        return std::nullopt;
    return source();
}

} // namespace vt
