#include "engine/MainView.h"

#include "platform/FormRegistry.h"

namespace vt {
namespace {

// The main window is found by its registered name: the engine knows its view, not
// its class.
const QString kMainWindowName = QStringLiteral("FormMain");

} // namespace

MainView* mainView()
{
    return dynamic_cast<MainView*>(forms().find(kMainWindowName));
}

MainViewWatch::MainViewWatch()
{
    Form* window = forms().find(kMainWindowName);
    view_ = dynamic_cast<MainView*>(window);
    if (view_)
        window_ = window;
}

} // namespace vt
