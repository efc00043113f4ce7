#include "listeditor/FormEditText.h"

#include <QLineEdit>

namespace vt {

FormEditText::FormEditText() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("リスト編集"));
    resize(640, 480);
    TextFileName = new QLineEdit(this);
    TextFileName->setObjectName(QStringLiteral("TextFileName"));
    TextFileName->setGeometry(8, 8, 624, 24);
}

void FormEditText::CommandUpdate_Click()
{
    // The aligned view comes with the list editor.
}

} // namespace vt
