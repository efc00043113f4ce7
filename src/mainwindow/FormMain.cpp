#include "mainwindow/FormMain.h"

namespace vt {

FormMain::FormMain() : Form(QString::fromLatin1(kFormName))
{
    resize(800, 600);
}

} // namespace vt
