#include "fileselect/FormSelectFile.h"

#include <QList>
#include <QPlainTextEdit>

#include "platform/Controls.h"
#include "platform/FileListControls.h"

namespace vt {
namespace {

// The controls that show the editor view: the lists and the list text. The list
// editor's fields and the directory replacement window's boxes join them once those
// windows hold them.
QList<QWidget*> editorViewControls(const FormSelectFile& select)
{
    return {select.Dir1, select.File1, select.Text1};
}

} // namespace

void FormSelectFile::showUnowned()
{
    showOwned(nullptr);
}

void FormSelectFile::activateIfShown()
{
    if (isVisible())
        activateWindow();
}

void FormSelectFile::restyleFont(StyleKind kind, const QString& name, const QString& size)
{
    if (kind != StyleKind::EditText)
        return;
    for (QWidget* control : editorViewControls(*this))
        applyFontTexts(control, name, size);
}

void FormSelectFile::restyleBack(StyleKind kind, std::uint32_t bgr)
{
    if (kind != StyleKind::EditText)
        return;
    for (QWidget* control : editorViewControls(*this))
        setBackColor(control, bgr);
}

void FormSelectFile::restyleFore(StyleKind kind, std::uint32_t bgr)
{
    if (kind != StyleKind::EditText)
        return;
    for (QWidget* control : editorViewControls(*this))
        setForeColor(control, bgr);
}

} // namespace vt
