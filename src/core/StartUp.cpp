#include "core/StartUp.h"

#include "mainwindow/FormMain.h"

namespace vt {

void Main()
{
    FormMain& main = forms().get<FormMain>();
    main.show();
}

} // namespace vt
