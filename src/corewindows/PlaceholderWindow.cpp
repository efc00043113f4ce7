/*
 * Builds a tool window that shows only its caption as a label, sized to that label with a 12-pixel
 * margin on every side.
 */
#include "corewindows/PlaceholderWindow.h"

#include <QLabel>

namespace vt {

PlaceholderWindow::PlaceholderWindow(const char* formName, const QString& caption)
    : Form(QString::fromLatin1(formName))
{
    setWindowFlag(Qt::Tool);
    setWindowTitle(caption);
    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(12, 12);
    Label1->adjustSize();
    resize(Label1->width() + 24, Label1->height() + 24);
}

} // namespace vt
