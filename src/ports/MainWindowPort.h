#pragma once

class QWidget;

namespace vt {

// What the other windows need of the main window. The main window implements it;
// the others reach it through port<MainWindowPort>() and never see its controls.
class MainWindowPort {
public:
    static constexpr const char* kFormName = "FormMain";
    virtual ~MainWindowPort() = default;

    // The main window as a window: to show it, or to own a window shown over it.
    virtual QWidget* widget() = 0;
};

} // namespace vt
