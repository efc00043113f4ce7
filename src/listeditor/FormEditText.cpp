#include "listeditor/FormEditText.h"

namespace vt {

FormEditText::FormEditText() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("リスト編集"));
    resize(640, 480);
}

void FormEditText::CommandUpdate_Click()
{
    // The aligned view comes with the list editor.
}

} // namespace vt
