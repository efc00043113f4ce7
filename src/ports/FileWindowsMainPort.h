#pragma once

#include <QString>

class QWidget;

namespace vt {

// What the selection window, its menus and the file operations window need of the
// main window: they hand it a list to open, follow its quick-work box, and while
// the file operations walk the list they move its entry slider.
class FileWindowsMainPort {
public:
    static constexpr const char* kFormName = "FormMain";
    virtual ~FileWindowsMainPort() = default;

    // The main window as a window: to show it when a list goes to it.
    virtual QWidget* widget() = 0;

    // Opens a list file in the main window, as its open button does.
    virtual void openList(const QString& path) = 0;
    // Whether the quick-work box is ticked: a list made or saved then opens at once.
    virtual bool quickWorkTicked() const = 0;
    // Ticks the box that shows 3D formats in the browser view.
    virtual void tickThreeDView() = 0;
    // Goes to the full display, as its [Full] button does.
    virtual void CommandFull_Click() = 0;
    // The number of entries the window shows as the list's total.
    virtual double totalValue() const = 0;
    // Moves the entry slider to the row without showing that row: the caller shows
    // it. A row outside the slider's range leaves the slider as it was.
    virtual void moveSliderQuietly(int row) = 0;
};

} // namespace vt
